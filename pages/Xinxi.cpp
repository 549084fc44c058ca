#include "Xinxi.h"
#include "ui_Xinxi.h"

#include "linkstate.h"
#include "valuecodec.h"

#include <QCalendarWidget>
#include <QLocale>

namespace {

constexpr int kPageCode = 4;
// Every text register is asked for seven registers; the page keeps 13 bytes of
// the 14, so a text holds at most 13 characters.
constexpr unsigned short kTextRegisters = 7;
constexpr int kTextBytes = 13;
// The sensor type and the serial number are shown cut to this.
constexpr int kShownCharacters = 10;

} // namespace

Xinxi::Xinxi(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::Xinxi)
{
    ui->setupUi(this);
    ui->Production_Date_Value->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    if (comInfo.nLanguage == 0)
        ui->Production_Date_Value->calendarWidget()->setLocale(
            QLocale(QLocale::English, QLocale::AnyTerritory));
    ui->Sensor_Type_Value->setMaxLength(kShownCharacters);
    ui->Serial_Num_Value->setMaxLength(kShownCharacters);

    m_policy.bUnknownRegisterEndsRead = true;
    m_policy.bFillBeforeClose = false;

    // HART order; RS-485 read order after address and unit. Nothing is written.
    Set_Fields({
        PageField("Sensor_Type_Value")
            .Hart("48 A0 ", HartValue::Text, false)
            .Read485(5, 0x006B, kTextRegisters, RegValue::Text)
            .RegBytes(kTextBytes)
            .ReadLabel("传感器型号"),
        PageField("Serial_Num_Value")
            .Hart("51 00 ", HartValue::Text, false)
            .Read485(2, 0x0026, kTextRegisters, RegValue::Text)
            .RegBytes(kTextBytes)
            .ReadLabel("序列号"),
        PageField("Production_Date_Value")
            .Hart("52 00 ", HartValue::Date, false)
            .Read485(3, 0x0027, kTextRegisters, RegValue::Date)
            .RegBytes(kTextBytes)
            .ReadLabel("生产日期"),
        PageField("SW_Version_Value")
            .Hart("53 00 ", HartValue::Text, false)
            .Read485(6, 0x0028, kTextRegisters, RegValue::Text)
            .RegBytes(kTextBytes)
            .ReadLabel("软件版本"),
        PageField("UI_Version_Value")
            .Hart("47 A0 ", HartValue::Text, false)
            .Read485(4, 0x006A, kTextRegisters, RegValue::Text)
            .RegBytes(kTextBytes)
            .ReadLabel("UI版本"),
        PageField() // reserved: read and kept, shown nowhere
            .Read485(1, 0x0025, kTextRegisters, RegValue::Text)
            .RegBytes(kTextBytes),
    });

    connect(this, &Xinxi::Get_Value_Signal, this, &Xinxi::Get_Value_Slot);
    connect(this, &Xinxi::Operation_Done_Signal, this, &Xinxi::Operation_Done_Slot);

    ui->Sensor_Type_Value->setEnabled(false);
    ui->Serial_Num_Value->setEnabled(false);
}

Xinxi::~Xinxi() { delete ui; }

// The page's fields show what the gauge holds and are never editable.
void Xinxi::Set_Enabled(bool) { }

void Xinxi::Save_Parameters() { }

void Xinxi::Parse_Read_Reply(QString strPayload) { Hart_Table_Reply(strPayload); }

void Xinxi::Parse_485_Reply(QByteArray baFrame) { Rs485_Table_Reply(baFrame); }

void Xinxi::Text_To_Hex_Request(QString cmd, QString text)
{
    emit Write_Data_Signal((cmd + Hart_Text_Data(text, kTextBytes)).toUpper());
}

void Xinxi::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }

void Xinxi::Operation_Done_Slot(int) { Table_Operation_Done(); }

void Xinxi::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

// The page sends no writes: a reply taken for a write's acknowledgement ends the read.
void Xinxi::Next_Save() { emit Operation_Done_Signal(0); }

void Xinxi::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }
