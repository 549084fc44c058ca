#include "fuwu.h"
#include "ui_fuwu.h"

#include "hexconv.h"
#include "linkstate.h"
#include "mima.h"
#include "modbus.h"
#include "showmessage.h"

#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cstring>

namespace {

constexpr int kPageCode = 3;
constexpr unsigned char kPasswordId = 7;
constexpr unsigned short kResetRegister = 0x0028;
constexpr unsigned short kPasswordRegister = 0x0034;
constexpr unsigned char kPasswordRegisters = 4;
constexpr int kPasswordRecordBytes = 7; // the switch and six characters

constexpr unsigned short kMenuLanguageRegister = 0x000D;
constexpr unsigned short kGuideSettingRegister = 0x0063;
constexpr unsigned short kPasswordReadRegister = 0x0068;
constexpr unsigned short kLcdBacklightRegister = 0x0062;

const char *const kHartPasswordCommand = "45 A0 ";

const char *const kPDistAdjust
    = "^([0-9]\\x2E[0-9]{1,3}|[1-4]\\d\\x2E[0-9]{1,3}|[5]{1}[0]{1}\\x2E[0]{1,3}|"
      "\\x2D[0-9]\\x2E[0-9]{1,3}|\\x2D[1-4]\\d\\x2E[0-9]{1,3}|-[5]{1}[0]{1}\\x2E[0]{1,3})$";
const char *const kPOneDigit = "^([0-9])$";
const char *const kPRate = "^(?!0.000)(?:[0-9]{1,3}\\x2E[0-9]{1,3}|[1]{1}[0]{1,3}\\x2E[0]{1,3})$";
const char *const kPPercent = "^([0]|[1-9]{1}[0-9]{1}|[1]{1}[0]{1,2})$";
const char *const kPThreshold = "^([0]|[1-9]{1}[0-9]{1})$";

// The range warning the threshold fields share: their name, then the limits.
const char *const kRangeErrorChinese = "%1超过合理范围! 合理范围为%2~%3";
const char *const kRangeErrorEnglish = "%1 out of range! Reasonable range is %2~%3";

RangeCheck integerRangeError(int nMinimum, int nMaximum, const QString &strChinese, const QString &strEnglish)
{
    return Integer_Range(nMinimum, nMaximum, QString::fromUtf8(kRangeErrorChinese).arg(strChinese),
        QString::fromUtf8(kRangeErrorEnglish).arg(strEnglish));
}

RangeCheck floatRangeError(int nMinimum, int nMaximum, const QString &strChinese, const QString &strEnglish)
{
    return Float_Range(nMinimum, nMaximum, QString::fromUtf8(kRangeErrorChinese).arg(strChinese),
        QString::fromUtf8(kRangeErrorEnglish).arg(strEnglish));
}

} // namespace

fuwu::fuwu(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::fuwu)
{
    ui->setupUi(this);
    m_policy.bCloseAfterFirst485 = false;
    m_policy.bUnknownRegisterEndsRead = true;
    m_policy.bFillBeforeClose = false;

    const auto validator = [this](const char *pPattern) {
        return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pPattern)), this);
    };
    ui->Dist_Adjust_Value->setValidator(validator(kPDistAdjust));
    ui->Echo_Intensity_Level_Value->setValidator(validator(kPOneDigit));
    ui->Material_Increase_Rate_Value->setValidator(validator(kPRate));
    ui->Material_Decrease_Rate_Value->setValidator(validator(kPRate));
    for (QLineEdit *pEdit : { ui->Filter_Curve_Uplift_Value, ui->Low_Percent_Thr_Value,
             ui->High_Percent_Thr_Value, ui->Action_Delay_Time_Value })
        pEdit->setValidator(validator(kPPercent));
    ui->Echo_Eval_THR_Value->setValidator(validator(kPThreshold));
    ui->Reliability_Value->setValidator(validator(kPThreshold));

    const auto distLimit = [] { return Rounding(nUnit == 1 ? 10.0 : 32.80839854465327, -3); };

    // HART read order; HART save order; RS-485 read order after address and
    // unit; RS-485 write queue.
    Set_Fields({
        PageField("Dist_Adjust_Value")
            .Hart("52 06 ", HartValue::SignedFloat)
            .HartSaveOrder(0)
            .Read485(1, 0x0011, 2, RegValue::Length)
            .ReadLabel("距离偏量")
            .Unrounded()
            .Write485(0, 1, 0x0006, RegWrite::Multiple16)
            .Check(Upper_Limit_Only(distLimit, QStringLiteral("当前距离偏移值超过合理范围! 合理范围为0~%1"),
                QStringLiteral(
                    "The current deviation value exceeds the reasonable range! Reasonable range is "
                    "0~%1"),
                true)),
        PageField("Automatic_Gain_Value")
            .Hart("34 A0 ", HartValue::Code)
            .HartSaveOrder(10)
            .Read485(5, 0x005A, 1, RegValue::U8)
            .ReadLabel("自动增益")
            .MaxCode(1)
            .Write485(1, 8, 0x0023, RegWrite::Single06),
        PageField("Echo_Intensity_Level_Value")
            .Hart("33 A0 ", HartValue::Code)
            .HartSaveOrder(1)
            .Read485(6, 0x0059, 1, RegValue::I8)
            .ReadLabel("回波强度等级")
            .SaveLabel("EchoStrengthEdit")
            .Write485(2, 9, 0x0022, RegWrite::Single06)
            .Check(Integer_Range(0, 9, QStringLiteral("回波强度等级值超过合理范围! 合理范围为%1~%2"),
                QStringLiteral("The value of the echo intensity exceeds the reasonable range! Reasonable "
                               "range%1~%2"))),
        PageField("Material_Increase_Rate_Value")
            .Hart("35 A0 ", HartValue::SignedFloat)
            .HartSaveOrder(2)
            .Read485(7, 0x005B, 2, RegValue::Float)
            .ReadLabel("填充速度")
            .SaveLabel("FillVEdit")
            .Shown485('g', 6)
            .Write485(3, 10, 0x0025, RegWrite::Multiple16)
            .Check(Float_Range(0.001, 1000, QStringLiteral("填充速度值超过合理范围! 合理范围为%1~%2"),
                QStringLiteral("The filling speed exceeds the reasonable range.! Reasonable range%1~%2"))),
        PageField("Material_Decrease_Rate_Value")
            .Hart("36 A0 ", HartValue::SignedFloat)
            .HartSaveOrder(3)
            .Read485(8, 0x005C, 2, RegValue::Float)
            .ReadLabel("排空速度")
            .SaveLabel("EmpEdit")
            .Shown485('g', 6)
            .Write485(4, 11, 0x0026, RegWrite::Multiple16)
            .Check(Float_Range(0.001, 1000, QStringLiteral("排空速度值超过合理范围! 合理范围为%1~%2"),
                QStringLiteral("The Emptying speed exceeds the reasonable range.! Reasonable range%1~%2"))),
        PageField("Filter_Curve_Uplift_Value")
            .Hart("37 A0 ", HartValue::Magnitude)
            .Decimals(0)
            .HartSaveOrder(4)
            .Read485(9, 0x005D, 2, RegValue::Float)
            .ReadLabel("滤波曲线抬升")
            .SaveLabel("FieldUpEdit")
            .Shown485('g', 6)
            .Write485(5, 12, 0x0027, RegWrite::Multiple16)
            .Check(Float_Range(0, 100, QStringLiteral("滤波曲线抬升值超过合理范围! 合理范围为%1~%2"),
                QStringLiteral(
                    "The filter curve uplift exceeds the reasonable range.! Reasonable range%1~%2"))),
        PageField("Echo_Eval_THR_Value")
            .Hart("38 A0 ", HartValue::CodeAsInt)
            .HartSaveOrder(5)
            .Read485(10, 0x005E, 2, RegValue::I32)
            .ReadLabel("回波评估阈值")
            .SaveLabel("EchoThresholdEdit")
            .Write485(6, 13, 0x0028, RegWrite::Multiple16)
            .Check(
                integerRangeError(0, 99, QStringLiteral("回波评估阈值"), QStringLiteral("Echo eval. THR."))),
        PageField("Reliability_Value")
            .Hart("39 A0 ", HartValue::CodeAsInt)
            .HartSaveOrder(6)
            .Read485(12, 0x005F, 2, RegValue::I32)
            .ReadLabel("可靠性")
            .SaveLabel("ReliableEdit")
            .Write485(7, 14, 0x0029, RegWrite::Multiple16)
            .Check(integerRangeError(0, 99, QStringLiteral("可靠性阈值"), QStringLiteral("Reliability"))),
        PageField("Relay_Status_Value")
            .Hart("41 A0 ", HartValue::Code)
            .HartSaveOrder(11)
            .Read485(13, 0x0064, 1, RegValue::U8)
            .ReadLabel("继电器状态")
            .MaxCode(1)
            .Write485(8, 16, 0x0026, RegWrite::Single06),
        PageField("Low_Percent_Thr_Value")
            .Hart("42 A0 ", HartValue::Magnitude)
            .Decimals(0)
            .HartSaveOrder(7)
            .Read485(14, 0x0065, 2, RegValue::Float)
            .ReadLabel("低位闭合阈值")
            .SaveLabel("LowCloseValueLEdit")
            .Shown485('g', 6)
            .Write485(9, 17, 0x0031, RegWrite::Multiple16)
            .Check(
                floatRangeError(0, 100, QStringLiteral("低位闭合阈值"), QStringLiteral("Low percent Thr."))),
        PageField("High_Percent_Thr_Value")
            .Hart("43 A0 ", HartValue::Magnitude)
            .Decimals(0)
            .HartSaveOrder(8)
            .Read485(15, 0x0066, 2, RegValue::Float)
            .ReadLabel("高位闭合阈值")
            .SaveLabel("LowCloseValueLEdit")
            .Shown485('g', 6)
            .Write485(10, 18, 0x0032, RegWrite::Multiple16)
            .Check(
                floatRangeError(0, 100, QStringLiteral("高位闭合阈值"), QStringLiteral("High percent Thr."))),
        PageField("Action_Delay_Time_Value")
            .Hart("44 A0 ", HartValue::CodeAsInt)
            .HartSaveOrder(9)
            .Read485(16, 0x0067, 2, RegValue::I32)
            .ReadLabel("动作延迟时间")
            .SaveLabel("ActionDelayEdit")
            .Write485(11, 19, 0x0033, RegWrite::Multiple16)
            .Check(integerRangeError(0, 100, QStringLiteral("动作延迟"), QStringLiteral("ction delay"))),
        // The password record, kept in strHartPassword for the dialog.
        PageField().Hart(kHartPasswordCommand, HartValue::Raw, false).HartBytes(kPasswordRecordBytes),
    });
    Label_Link_Registers("获取设备地址命令", "获取测量单位");
    Read_Other_Register(2, kMenuLanguageRegister, 1);
    Read_Other_Register(3, kGuideSettingRegister, 1);
    Read_Other_Register(4, kPasswordReadRegister, 4);
    Read_Other_Register(11, kLcdBacklightRegister, 1);

    connect(this, &fuwu::Get_Value_Signal, this, &fuwu::Get_Value_Slot);
    connect(this, &fuwu::Operation_Done_Signal, this, &fuwu::Operation_Done_Slot);
    connect(this, &fuwu::Set_Value_Signal, this, &fuwu::Set_Value_Slot);
}

fuwu::~fuwu() { delete ui; }

void fuwu::Set_Enabled(bool bOn)
{
    PageBase::Set_Enabled(bOn);
    ui->BTN_Reset_Basic->setEnabled(bOn);
    ui->BTN_Password_Set->setEnabled(bOn);
    ui->BTN_Reset_Fty->setEnabled(bOn);
    for (const QPointer<mima> &pDialog : std::as_const(m_lstDialogs))
        if (pDialog)
            pDialog->setEnabled(bOn);
}

void fuwu::Show_Range_Error(QString name, int min, int max)
{
    const QString strMin = QString::number(min);
    const QString strMax = QString::number(max);
    Show_Setup_Failed(QString::fromUtf8(kRangeErrorChinese).arg(name, strMin, strMax),
        QString::fromUtf8(kRangeErrorEnglish).arg(name, strMin, strMax));
}

void fuwu::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) { Parse_Read_Reply(strPayload); }

void fuwu::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }

void fuwu::Parse_Read_Reply(QString strPayload) { Hart_Table_Reply(strPayload); }

void fuwu::Parse_485_Reply(QByteArray baFrame)
{
    if (nResetType != 0 && message.ucFunc != 0x03) {
        if (Take_485_Reply(baFrame) == ReplyKind::WriteAck)
            Reset_Acknowledged();
        return;
    }
    Rs485_Table_Reply(baFrame);
}

void fuwu::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }

void fuwu::Set_Value_Slot()
{
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    if (nResetType != 0) {
        Builder().Write_Register_Frame(
            ucSendBuf, nSendLen, kResetRegister, static_cast<unsigned short>(nResetType));
        Send_485_Frame();
        return;
    }
    if (!Save_Queue_Done() && ucSaveArr[ucSaveNum] == kPasswordId) {
        Take_Save_Id();
        qDebug() << "密码设置";
        Builder().Write_Bytes_Frame(
            ucSendBuf, nSendLen, kPasswordRegister, kPasswordRegisters, m_ucPasswordBlock);
        Send_485_Frame();
        return;
    }
    Write_Next_Queued();
}

void fuwu::Operation_Done_Slot(int) { Table_Operation_Done(); }

void fuwu::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

void fuwu::Next_Save() { emit Set_Value_Signal(); }

void fuwu::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }

PageBase::RegisterStore fuwu::Store_Other_Register(
    unsigned short usRegister, const unsigned char *pData, int nCount)
{
    switch (usRegister) {
    // A value whose bytes did not arrive keeps what was known of it: none of
    // these is shown or written back.
    case kMenuLanguageRegister:
        if (nCount >= 1)
            serviceInfo.nMenuLanguage = pData[0] == 1 ? 1 : 2;
        qDebug() << "获取菜单语言" << serviceInfo.nMenuLanguage;
        return RegisterStore::Stored;
    case kGuideSettingRegister:
        if (nCount >= 1 && pData[0] <= 1)
            serviceInfo.nGuideSetting = pData[0];
        qDebug() << "引导设置" << serviceInfo.nGuideSetting;
        return RegisterStore::Stored;
    case kPasswordReadRegister:
        if (nCount >= kPasswordRecordBytes)
            std::memcpy(ucPassword, pData + 1, sizeof ucPassword);
        if (nCount >= 1 && pData[0] <= 1)
            serviceInfo.nPasswordOn = pData[0];
        qDebug() << "密码设置" << serviceInfo.nPasswordOn;
        return RegisterStore::Stored;
    case kLcdBacklightRegister:
        if (nCount >= 1)
            serviceInfo.cLcdBacklight = static_cast<signed char>(pData[0]);
        qDebug() << "LCD背光设置" << serviceInfo.cLcdBacklight;
        return RegisterStore::Stored;
    default:
        return RegisterStore::Unknown;
    }
}

void fuwu::Hart_Entry_Read(const PageField &field, const QString &strEntry)
{
    if (field.strHartCommand == QLatin1String(kHartPasswordCommand))
        strHartPassword = strEntry;
}

void fuwu::Other_Save_Acknowledged(unsigned char ucId)
{
    if (ucId == kPasswordId)
        m_bPasswordAcknowledged = true;
}

// --- resets -------------------------------------------------------------------------

void fuwu::on_BTN_Reset_Basic_clicked()
{
    Run_When_Idle([this] { Reset(1, QObject::tr("恢复成功！")); });
}

void fuwu::on_BTN_Reset_Fty_clicked()
{
    Run_When_Idle([this] { Reset(2, QObject::tr("复位成功！")); });
}

void fuwu::Reset(int nType, const QString &strNotice)
{
    if (Is_485_Road()) {
        nResetType = nType;
        nRecvPage = kPageCode;
        Open_Bracket();
        emit Set_Value_Signal();
        // Acknowledged or failed, the reset has ended inside the emit.
        nResetType = 0;
        return;
    }
    Open_Bracket();
    if (!Send_Hart_Write(QStringLiteral("3E A0 %1 ").arg(nType, 2, 10, QLatin1Char('0'))))
        return; // ended with "Communication error"
    Show_Message(strNotice);
    Close_Bracket();
}

void fuwu::Reset_Acknowledged()
{
    Close_Bracket();
    // Idle before the box: a copy of the acknowledgement arriving while it is
    // up is then decoded as idle instead of ending the reset a second time.
    nRecvPage = 8;
    if (comInfo.nLanguage == 1)
        QMessageBox::information(this, QStringLiteral("操作成功"), QStringLiteral("当前修改参数已保存成功!"));
    else
        QMessageBox::information(this, QStringLiteral("Operation is successful"),
            QStringLiteral("The current modification parameter has been saved successfully!"));
}

// --- password -----------------------------------------------------------------------

void fuwu::on_BTN_Password_Set_clicked()
{
    auto *pDialog = new mima;
    connect(pDialog, &mima::Password_Switch_Sign, this, &fuwu::Password_Switch_Slot);
    // Its write must not go out in the middle of the main window's poll.
    pDialog->Set_Idle_Runner(Idle_Runner());
    // The dialog has no parent: it goes when the page goes.
    connect(this, &QObject::destroyed, pDialog, &QWidget::close);
    pMima = pDialog;
    m_lstDialogs.removeAll(nullptr);
    m_lstDialogs << pMima;
    pDialog->show();
}

void fuwu::Password_Switch_Slot(QString str)
{
    QPointer<mima> pDialog = qobject_cast<mima *>(sender());
    QByteArray baRecord;
    Hex_Text_To_Bytes(str, baRecord);
    if (baRecord.size() != kPasswordRecordBytes) {
        qDebug() << "password record refused:" << str;
        return;
    }
    if (!Write_Password(baRecord, str))
        return;
    mima::Store_Password_Record(str);
    if (pDialog)
        pDialog->Password_Written();
}

bool fuwu::Write_Password(const QByteArray &baRecord, const QString &strRecord)
{
    if (!Is_485_Road()) {
        Open_Bracket();
        if (!Send_Hart_Write(QLatin1String(kHartPasswordCommand) + strRecord))
            return false;
        Close_Bracket();
        return true;
    }
    // The switch, the six characters, and a zero for the last byte of the four registers.
    std::memset(m_ucPasswordBlock, 0, sizeof m_ucPasswordBlock);
    std::memcpy(m_ucPasswordBlock, baRecord.constData(), kPasswordRecordBytes);
    Clear_Save_Queue();
    Queue_Save(kPasswordId);
    nResetType = 0;
    m_bPasswordAcknowledged = false;
    nRecvPage = kPageCode;
    Open_Bracket();
    emit Set_Value_Signal();
    return m_bPasswordAcknowledged;
}
