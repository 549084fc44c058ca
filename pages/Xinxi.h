#ifndef XINXI_H
#define XINXI_H

// The information page: sensor type, serial number, production date, software
// and UI versions of the gauge, and the sensor tag. Operation owner code 4.
// It only reads: its table has no writes, its fields are never enabled, and a
// reply taken for a write's acknowledgement ends the read.

#include "pagebase.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class Xinxi;
}

class Xinxi : public PageBase {
    Q_OBJECT
public:
    explicit Xinxi(QWidget *parent = nullptr);
    ~Xinxi() override;

    void Set_Enabled(bool bOn) override;
    void Save_Parameters() override;

    void Parse_Read_Reply(QString strPayload);
    void Parse_485_Reply(QByteArray baFrame);

public slots:
    // Writes a text of up to 13 bytes over HART; nothing calls it yet.
    void Text_To_Hex_Request(QString cmd, QString text);

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen);
    void Operation_Done_Signal(int nType);

private slots:
    void Get_Value_Slot(unsigned short usComm, unsigned short usLen);
    void Operation_Done_Slot(int nType);

private:
    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Next_Save() override;
    void Chain_Done(int nType) override;

    Ui::Xinxi *ui;
};

#endif
