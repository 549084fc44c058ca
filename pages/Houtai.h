#ifndef HOUTAI_H
#define HOUTAI_H

// The backstage page: precision calibration, relay, display enhancement,
// smoothing and the window tracking block. Operation owner code 6. Its values
// travel in groups (backstagerecord.h): over HART it reads them from the whole
// received frame and writes each changed group whole; over RS-485 it reads nine
// registers and queues the changed writes with their mixed byte orders.

#include "backstagerecord.h"
#include "pagebase.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;

namespace Ui {
class Houtai;
}

class Houtai : public PageBase {
    Q_OBJECT
public:
    explicit Houtai(QWidget *parent = nullptr);
    ~Houtai() override;

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    void Deliver_485_Reply(const QByteArray &baFrame) override;

    void Parse_Read_Reply(QByteArray baFrame);
    void Parse_485_Reply(QByteArray baFrame);
    // Fills the widgets after a HART read.
    void Show_Values();

    static int Reverse_Copy(const unsigned char *pSrc, unsigned char *pDst, int n)
    {
        return ::Reverse_Copy(pSrc, pDst, n);
    }

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen);
    void Set_Value_Signal();
    void Operation_Done_Signal(int nType);

private slots:
    void Get_Value_Slot(unsigned short usComm, unsigned short usLen);
    void Set_Value_Slot();
    void Operation_Done_Slot(int nType);

private:
    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Next_Save() override;
    void Chain_Done(int nType) override;
    RegisterStore Store_Other_Register(
        unsigned short usRegister, const unsigned char *pData, int nCount) override;
    void Build_Save_Frame(unsigned char ucId) override;
    void Other_Save_Acknowledged(unsigned char ucId) override;
    void Show_Record() override;
    void Operation_Failed() override;

    // One value's widget and what it was shown with.
    struct ValueWidget {
        QLineEdit *pEdit = nullptr;
        QComboBox *pCombo = nullptr;
        QString strShown;
        int nShownIndex = -1;
    };

    void Run_Read();
    void Show(bool bHart);
    // The combo index that shows a switch's value on the current road; -1: none.
    static int Switch_Index(int nValue, bool bHart);
    // The number in a line edit, read by the value's kind.
    FieldNumber Field_Value(int nValue, double &dValue) const;
    // What the user entered in place of what was shown: false when the field
    // is empty, has no item or still holds what it was shown with.
    bool Entered(int nValue, double &dEntered) const;
    // Entered and different from the record; dEntered: what was entered.
    bool Changed(int nValue, double &dEntered) const;
    bool Fields_Hold_Numbers();
    bool Read_Complete();
    void Save_Hart();
    void Save_485();

    Ui::Houtai *ui;
    BackstageInfo backstageInfo;
    // The record as the gauge holds it while the write queue runs.
    BackstageInfo m_beforeSave;
    // RS-485: which values (as Backstage_Values()) the gauge sent whole or
    // took from a save. The others are unknown: shown empty, never written.
    QList<bool> m_lstKnown485;
    QList<ValueWidget> m_lstWidgets;
    bool m_bSaving = false;
    // The road (nProtocol) of the last read that ended complete; -1: none.
    int m_nCompleteRoad = -1;
};

#endif
