#ifndef FUWU_H
#define FUWU_H

// The service page: distance offset, automatic gain, echo intensity, filling
// and emptying speed, filter curve uplift, echo evaluation and reliability
// thresholds, the relay group; the two resets and the password button.
// Operation owner code 3. Its table reads and writes the fields; by hand it
// adds the registers no field shows (menu language, guide setting, password,
// LCD backlight), the resets, and the password write the dialog mima asks for.

#include "pagebase.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

namespace Ui {
class fuwu;
}

class mima;

class fuwu : public PageBase {
    Q_OBJECT
public:
    explicit fuwu(QWidget *parent = nullptr);
    ~fuwu() override;

    void Set_Enabled(bool bOn) override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    void Deliver_485_Reply(const QByteArray &baFrame) override;

    void Parse_Read_Reply(QString strPayload);
    void Parse_485_Reply(QByteArray baFrame);
    // The range warning of the thresholds and the delay: the field's name as
    // the message language calls it, then its limits. The table's checks show
    // the same text.
    void Show_Range_Error(QString name, int min, int max);

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen);
    void Set_Value_Signal();
    void Operation_Done_Signal(int nType);

private slots:
    void on_BTN_Reset_Basic_clicked();
    void on_BTN_Reset_Fty_clicked();
    void on_BTN_Password_Set_clicked();
    void Password_Switch_Slot(QString str);
    void Get_Value_Slot(unsigned short usComm, unsigned short usLen);
    void Set_Value_Slot();
    void Operation_Done_Slot(int nType);

private:
    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Next_Save() override;
    void Chain_Done(int nType) override;
    RegisterStore Store_Other_Register(
        unsigned short usRegister, const unsigned char *pData, int nCount) override;
    void Hart_Entry_Read(const PageField &field, const QString &strEntry) override;
    void Other_Save_Acknowledged(unsigned char ucId) override;

    // nType 1: back to the basic settings, 2: factory settings. strNotice: the
    // HART road's notice once the gauge took it.
    void Reset(int nType, const QString &strNotice);
    void Reset_Acknowledged();
    // Writes the password record (switch and six characters); true once the
    // gauge acknowledged it.
    bool Write_Password(const QByteArray &baRecord, const QString &strRecord);

    Ui::fuwu *ui;
    QPointer<mima> pMima; // the dialog of the last press
    // Every dialog still open: none may start a write while another operation runs.
    QList<QPointer<mima>> m_lstDialogs;

    // What the gauge reports beside the fields; read, never shown nor written.
    struct {
        int nMenuLanguage = 0;
        int nGuideSetting = 0;
        int nPasswordOn = 0;
        signed char cLcdBacklight = 0;
    } serviceInfo;

    int nResetType = 0;
    // The block of the RS-485 password write in flight, and whether it was acknowledged.
    unsigned char m_ucPasswordBlock[8] = {};
    bool m_bPasswordAcknowledged = false;
};

#endif
