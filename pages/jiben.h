#ifndef JIBEN_H
#define JIBEN_H

// The basic settings page: low and high adjustment, blind zone, range,
// damping, sensor tag, echo algorithm, the medium and its eight options.
// Operation owner code 0. Its table is the example of pagebase.h; by hand it
// adds only the order check of its adjustments and range, and the range limit
// that register 0x0069 selects.

#include "pagebase.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class jiben;
}

class jiben : public PageBase {
    Q_OBJECT
public:
    explicit jiben(QWidget *parent = nullptr);
    ~jiben() override;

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
    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Next_Save() override;
    void Chain_Done(int nType) override;
    bool Check_Save() override;
    RegisterStore Store_Other_Register(
        unsigned short usRegister, const unsigned char *pData, int nCount) override;

    // The limit of the adjustments and the range, in the display unit.
    double Range_Limit() const;

    Ui::jiben *ui;
    // 2 selects the long range; set by a device-type byte below 3, never reset.
    int nRangeOption = 0;
};

#endif
