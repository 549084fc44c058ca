#ifndef JIBEN_H
#define JIBEN_H

// The basic settings page: low and high adjustment, blind zone, range,
// damping, sensor tag, echo algorithm, the medium and its eight options.
// Operation owner code 0. It is the model of the page request pattern
// (pagebase.h); it holds only its own tables and checks.

#include "pagebase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;

namespace Ui {
class jiben;
}

class jiben : public PageBase {
    Q_OBJECT
public:
    explicit jiben(QWidget *parent = nullptr);
    ~jiben() override;

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;

    void Parse_Read_Reply(QString strPayload);
    void Parse_485_Reply(QByteArray baFrame);

public slots:
    // Writes one float field over HART: the command and the field's text.
    void Value_To_Hex_Request(QString cmd, QString value);

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen);
    void Set_Value_Signal();
    void Operation_Done_Signal(int nType);

private slots:
    void Get_Value_Slot(unsigned short usComm, unsigned short usLen);
    void Set_Value_Slot();
    void Operation_Done_Slot(int nType);

private:
    // The RS-485 record, lengths in the display unit.
    struct BasicInfo {
        float fMinDist = 0;
        float fMaxDist = 0;
        float fNearBlanking = 0;
        unsigned short usDamping = 0;
        float fRange = 0;
        unsigned char ucOptions[9] = {};
        int nEchoAlg = 0;
        int nRangeOption = 0;
    };

    // Which record values hold what the gauge reported (or was sent): a value
    // never received is shown as nothing and never compared as zero.
    enum Known : unsigned {
        kMinDist = 1u << 0,
        kMaxDist = 1u << 1,
        kNearBlanking = 1u << 2,
        kRange = 1u << 3,
        kDamping = 1u << 4,
        kEchoAlg = 1u << 5,
        kTag = 1u << 6
    };

    // The record as the gauge last had it, kept while a write queue runs so that
    // the entries it did not acknowledge can go back.
    struct Snapshot {
        BasicInfo info;
        unsigned char szTag[16] = {};
        unsigned uKnown = 0;
        int nOptionsKnown = 0;
    };

    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Chain_Done(int nType) override;
    void Show_Record() override;
    void Operation_Failed() override;

    void Clear_Fields();
    void Show_Hart_Values();
    RegisterStore Store_Register();
    void Store_Tag(const unsigned char *pData, int nCount);
    void Save_Hart();
    void Save_485(double dLimit);
    void Build_Save_Frame(unsigned char ucId);
    void Save_Acknowledged(unsigned char ucId);
    // The nine option codes as the combos show them; a combo without an item
    // keeps the code in pKnown (nKnown bytes of it). False when a byte is unknown.
    bool Option_Codes(QByteArray &baCodes, const unsigned char *pKnown, int nKnown) const;
    void Show_Option_Codes(const unsigned char *pCodes, int nCount);

    Ui::jiben *ui;
    QList<QComboBox *> lstComboBox;
    QList<QLineEdit *> lstLineEdit;
    BasicInfo basicInfo;
    unsigned m_uKnown = 0;
    int m_nOptionsKnown = 0;
    bool m_bSaving = false;
    Snapshot m_beforeSave;
};

#endif
