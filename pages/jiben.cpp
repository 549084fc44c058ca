#include "jiben.h"
#include "ui_jiben.h"

#include "hexconv.h"
#include "linkstate.h"
#include "showmessage.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int kPageCode = 0;
constexpr int kTagBytes = 15;
constexpr int kMaxDamping = 600;
constexpr unsigned short kDeviceTypeRegister = 0x0069;

const char *const kP150
    = "^([0-9]{1,2}\\x2E[0-9]{1,3}|[1]{1}[0-4]{1}[0-9]{1}\\x2E[0-9]{1,3}|[1]{1}[5]{1}[0]{1}\\x2E[0]{1,3})$";
const char *const kP10 = "^([0-9]\\x2E[0-9]{1,3}|[1]{1}[0]{1}\\x2E[0]{1,3})$";
const char *const kPTag = "^([a-zA-Z0-9]+)$";

// The echo algorithm over RS-485: the sixth item is code 9.
const CodeMap kEcho485Codes { [](int nCode) { return nCode == 9 ? 5
                                                  : nCode <= 5  ? nCode
                                                                : -1; },
    [](int nIndex) { return nIndex == 5 ? 9 : nIndex; } };

const QStringList kOptionCombos = { "Medium_Value", "Level_Change_Rate_S_Value", "Large_Angle_Repose_Value",
    "Powder_Dust_Value", "Low_DK_S_Value", "Level_Change_Rate_L_Value", "Agitated_Surface_Value",
    "Foaming_Value", "Low_DK_L_Value" };

} // namespace

jiben::jiben(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::jiben)
{
    ui->setupUi(this);

    const QRegularExpression p150(QString::fromLatin1(kP150));
    const QRegularExpression p10(QString::fromLatin1(kP10));
    ui->Min_Dist_Value->setValidator(new QRegularExpressionValidator(p150, this));
    ui->Max_Dist_Value->setValidator(new QRegularExpressionValidator(p150, this));
    ui->Range_Value->setValidator(new QRegularExpressionValidator(p150, this));
    ui->Near_Blanking_Value->setValidator(new QRegularExpressionValidator(p10, this));
    ui->Damping_Value->setValidator(new QIntValidator(0, kMaxDamping, this));
    ui->Sensor_Tag_Value->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kPTag)), this));
    ui->Sensor_Tag_Value->setMaxLength(kTagBytes);

    const auto rangeLimit = [this] { return Range_Limit(); };
    const auto blindLimit = [] { return Rounding(nUnit == 1 ? 10.0 : 32.8084, -3); };

    // HART order; RS-485 read order after address and unit; RS-485 write queue.
    Set_Fields({
        PageField("Min_Dist_Value")
            .Hart("11 01 ", HartValue::Float)
            .Read485(1, 0x0007, 2, RegValue::Length)
            .Write485(0, 2, 0x0002, RegWrite::Multiple16)
            .Check(Upper_Limit(rangeLimit, QStringLiteral("当前低位调整值超过合理范围! 合理范围为0~%1"),
                QStringLiteral("The current low adjustment value exceeds the reasonable range! reasonable "
                               "range is 0~%1"),
                true)),
        PageField("Max_Dist_Value")
            .Hart("13 01 ", HartValue::Float)
            .Read485(2, 0x0008, 2, RegValue::Length)
            .Write485(1, 4, 0x0003, RegWrite::Multiple16)
            .Check(Upper_Limit(rangeLimit, QStringLiteral("当前高位调整值超过合理范围! 合理范围为0~%1"),
                QStringLiteral("The current high adjustment value exceeds the reasonable range! Reasonable "
                               "range is 0~%1"),
                false)),
        PageField("Near_Blanking_Value")
            .Hart("00 08 ", HartValue::Float)
            .Read485(9, 0x0009, 2, RegValue::Length)
            .Write485(2, 10, 0x0004, RegWrite::Multiple16)
            .Check(Upper_Limit(blindLimit, QStringLiteral("当前盲区值超过合理范围! 合理范围为0~%1"),
                QStringLiteral("The current near blanking value exceeds the reasonable range! Reasonable "
                               "range is 0~%1"),
                true)),
        PageField("Range_Value")
            .Hart("06 00 ", HartValue::Float)
            .Read485(7, 0x0004, 2, RegValue::Length)
            .Write485(3, 7, 0x001F, RegWrite::Multiple16)
            .Check(Upper_Limit(rangeLimit, QStringLiteral("当前量程值超过合理范围! 合理范围为0~%1"),
                QStringLiteral("The current range value exceeds the reasonable range! Reasonable range is "
                               "0~%1"),
                true)),
        PageField("Damping_Value")
            .Hart("09 00 ", HartValue::Unsigned)
            .Read485(6, 0x0024, 1, RegValue::U16)
            .Write485(4, 6, 0x0020, RegWrite::Multiple16)
            .Check(
                Integer_Range(0, kMaxDamping, QStringLiteral("当前阻尼时间值超过合理范围! 合理范围为%1~%2"),
                    QStringLiteral("The current damping time value exceeds the reasonable range! Reasonable "
                                   "range is %1~%2"))),
        PageField("Sensor_Tag_Value")
            .SensorTag()
            .Hart("11 00 ", HartValue::Text)
            .HartBytes(kTagBytes)
            .Read485(3, 0x002A, 6, RegValue::Text)
            .RegBytes(kTagBytes)
            .Write485(5, 11, 0x0013, RegWrite::Multiple16, 8)
            .Check(Text_Length(kTagBytes, QStringLiteral("当前传感器标签个数超过合理范围! 合理范围为0~%1"),
                QStringLiteral("The current number of sensor labels exceeds the reasonable range! "
                               "Reasonable range is 0~%1"))),
        PageField()
            .Block(kOptionCombos, { Codes_From_One(), {}, {}, {}, {}, {}, {}, {}, {} })
            .Hart("30 A0 ", HartValue::Block)
            .Read485(4, 0x0056, 1, RegValue::Block)
            .RegBytes(kOptionCombos.size())
            .Write485(7, 14, 0x0024, RegWrite::Multiple16, 5),
        PageField("Echo_ALG_Value")
            .Hart("31 A0 ", HartValue::Code)
            .Read485(8, 0x0057, 1, RegValue::U8)
            .MaxCode(9)
            .Codes485(kEcho485Codes)
            .Write485(6, 13, 0x0021, RegWrite::Single06),
    });
    Read_Other_Register(5, kDeviceTypeRegister, 1);

    connect(this, &jiben::Get_Value_Signal, this, &jiben::Get_Value_Slot);
    connect(this, &jiben::Set_Value_Signal, this, &jiben::Set_Value_Slot);
    connect(this, &jiben::Operation_Done_Signal, this, &jiben::Operation_Done_Slot);
}

jiben::~jiben() { delete ui; }

void jiben::Parse_Read_Reply(QString strPayload) { Hart_Table_Reply(strPayload); }

void jiben::Parse_485_Reply(QByteArray baFrame) { Rs485_Table_Reply(baFrame); }

void jiben::Value_To_Hex_Request(QString cmd, QString value) { Write_Hart_Float(cmd, value); }

void jiben::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }

void jiben::Set_Value_Slot() { Write_Next_Queued(); }

void jiben::Operation_Done_Slot(int) { Table_Operation_Done(); }

void jiben::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

void jiben::Next_Save() { emit Set_Value_Signal(); }

void jiben::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }

PageBase::RegisterStore jiben::Store_Other_Register(
    unsigned short usRegister, const unsigned char *pData, int nCount)
{
    if (usRegister != kDeviceTypeRegister)
        return RegisterStore::Unknown;
    if (nCount >= 1 && pData[0] < 3)
        nRangeOption = 2;
    return RegisterStore::Stored;
}

double jiben::Range_Limit() const
{
    double dLimit = 0;
    if (nRangeOption == 2)
        dLimit = nUnit == 1 ? 150.0 : 492.12598;
    else
        dLimit = nUnit == 1 ? 50.0 : 164.04199;
    return Rounding(dLimit, -3);
}

bool jiben::Check_Save()
{
    // An empty field keeps the value last read, for this check too.
    const float fMin = Value_For_Save("Min_Dist_Value");
    const float fMax = Value_For_Save("Max_Dist_Value");
    const float fRange = Value_For_Save("Range_Value");
    if (fMin > fRange || fMax > fMin) {
        Show_Message(QObject::tr("当前低位调整值大于量程值或者高位调整值大于低位调整值"));
        return false;
    }
    return true;
}
