#include "jiben.h"
#include "ui_jiben.h"

#include "hexconv.h"
#include "linkstate.h"
#include "modbus.h"
#include "pagecodec.h"
#include "showmessage.h"

#include <QComboBox>
#include <QDebug>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPageCode = 0;
constexpr int kTagBytes = 15;
constexpr int kOptionBytes = 9;
constexpr int kMaxDamping = 600;
// A value counts as beyond its limit from half a unit of the third decimal on.
constexpr double kLimitTolerance = 0.0005;

// Field entries of the HART chain, in chain order.
enum Entry { eMinDist, eMaxDist, eNearBlanking, eRange, eDamping, eTag, eOptions, eEchoAlg };

// Field ids of the RS-485 write queue.
enum SaveId : unsigned char {
    idMinDist = 2,
    idMaxDist = 4,
    idDamping = 6,
    idRange = 7,
    idNearBlanking = 10,
    idTag = 11,
    idEchoAlg = 13,
    idOptions = 14
};

const char *const kP150
    = "^([0-9]{1,2}\\x2E[0-9]{1,3}|[1]{1}[0-4]{1}[0-9]{1}\\x2E[0-9]{1,3}|[1]{1}[5]{1}[0]{1}\\x2E[0]{1,3})$";
const char *const kP10 = "^([0-9]\\x2E[0-9]{1,3}|[1]{1}[0]{1}\\x2E[0]{1,3})$";
const char *const kPTag = "^([a-zA-Z0-9]+)$";

// Medium: code 1 is the first item (liquid), code 2 the second (solid); the
// other option combos show their code as the index.
int optionIndex(int nByte, int nCode)
{
    if (nCode < 0)
        return -1;
    return nByte == 0 ? nCode - 1 : nCode;
}

int optionCode(int nByte, int nIndex) { return nByte == 0 ? nIndex + 1 : nIndex; }

// The echo algorithm over RS-485: the sixth item is code 9.
int echoCode485(int nIndex) { return nIndex == 5 ? 9 : nIndex; }

int echoIndex485(int nCode)
{
    if (nCode == 9)
        return 5;
    return nCode <= 5 ? nCode : -1;
}

bool beyond(float fValue, double dLimit) { return fValue < 0 || fValue - dLimit >= kLimitTolerance; }

} // namespace

jiben::jiben(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::jiben)
{
    ui->setupUi(this);
    lstComboBox = findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    lstLineEdit = findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);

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

    // Nothing has been read yet: a combo shows no value rather than its first item,
    // which a save would otherwise take for the user's choice.
    for (QComboBox *pCombo : std::as_const(lstComboBox))
        pCombo->setCurrentIndex(-1);

    m_nReadStep = 0;
    m_lstHartChain = { QStringLiteral("11 01 "), QStringLiteral("13 01 "), QStringLiteral("00 08 "),
        QStringLiteral("06 00 "), QStringLiteral("09 00 "), QStringLiteral("11 00 "),
        QStringLiteral("30 A0 "), QStringLiteral("31 A0 ") };
    m_lst485Chain = { { 0x0100, 1 }, { 0x000C, 1 }, { 0x0007, 2 }, { 0x0008, 2 }, { 0x002A, 6 },
        { 0x0056, 1 }, { 0x0069, 1 }, { 0x0024, 1 }, { 0x0004, 2 }, { 0x0057, 1 }, { 0x0009, 2 } };

    connect(this, &jiben::Get_Value_Signal, this, &jiben::Get_Value_Slot);
    connect(this, &jiben::Set_Value_Signal, this, &jiben::Set_Value_Slot);
    connect(this, &jiben::Operation_Done_Signal, this, &jiben::Operation_Done_Slot);
}

jiben::~jiben() { delete ui; }

void jiben::Set_Enabled(bool bOn)
{
    for (QLineEdit *pEdit : std::as_const(lstLineEdit))
        pEdit->setEnabled(bOn);
    for (QComboBox *pCombo : std::as_const(lstComboBox))
        pCombo->setEnabled(bOn);
}

void jiben::Clear_Fields()
{
    for (QLineEdit *pEdit : std::as_const(lstLineEdit))
        pEdit->clear();
}

void jiben::Start_Read()
{
    Clear_Fields();
    ui->Sensor_Tag_Value->setText(Sensor_Tag_Text());
    Run_Read_Operation();
}

void jiben::Read_Parameters()
{
    Clear_Fields();
    Run_Read_Operation();
}

void jiben::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

void jiben::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }

// --- HART read ----------------------------------------------------------------------

void jiben::Parse_Read_Reply(QString strPayload)
{
    const QString strFloat = Hart_Float_Text(strPayload);
    const QString strText = Hart_Text(strPayload);
    const QString strUnsigned = Hart_Unsigned_Text(strPayload);

    if (!Accept_Hart_Reply())
        return;
    switch (m_nReadStep) {
    case eDamping:
        lstReadValue << strUnsigned;
        break;
    case eTag:
        lstReadValue << strText;
        strSensorTag = strText;
        break;
    case eOptions:
        lstReadValue << strPayload;
        break;
    case eEchoAlg:
        lstReadValue << QString::number(Hart_Code(strPayload));
        break;
    default:
        lstReadValue << strFloat;
        break;
    }
    if (!Advance_Hart_Chain())
        return;
    Show_Hart_Values();
    nRecvPage = 8;
}

void jiben::Show_Hart_Values()
{
    for (int i = 0; i <= eTag && i < lstLineEdit.size(); ++i)
        lstLineEdit.at(i)->setText(lstReadValue.value(i));
    Select_Index(ui->Echo_ALG_Value, lstReadValue.value(eEchoAlg).toInt());

    const QString strOptions = lstReadValue.value(eOptions);
    unsigned char ucCodes[kOptionBytes] = {};
    int nCount = 0;
    while (nCount < kOptionBytes && Hart_Code_At(strOptions, nCount) >= 0) {
        ucCodes[nCount] = static_cast<unsigned char>(Hart_Code_At(strOptions, nCount));
        ++nCount;
    }
    Show_Option_Codes(ucCodes, nCount);
}

void jiben::Show_Option_Codes(const unsigned char *pCodes, int nCount)
{
    // Combos 1 to 9 of the list are the option combos, in byte order.
    for (int j = 0; j < kOptionBytes && j + 1 < lstComboBox.size(); ++j)
        Select_Index(lstComboBox.at(j + 1), j < nCount ? optionIndex(j, pCodes[j]) : -1);
}

bool jiben::Option_Codes(QByteArray &baCodes, const unsigned char *pKnown, int nKnown) const
{
    baCodes.clear();
    for (int j = 0; j < kOptionBytes; ++j) {
        const int nIndex = j + 1 < lstComboBox.size() ? lstComboBox.at(j + 1)->currentIndex() : -1;
        if (nIndex >= 0)
            baCodes.append(static_cast<char>(optionCode(j, nIndex)));
        else if (j < nKnown)
            baCodes.append(static_cast<char>(pKnown[j]));
        else
            return false;
    }
    return true;
}

// --- RS-485 read --------------------------------------------------------------------

void jiben::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }

void jiben::Parse_485_Reply(QByteArray baFrame)
{
    switch (Take_485_Reply(baFrame)) {
    case ReplyKind::Refused:
        return;
    case ReplyKind::WriteAck:
        Save_Acknowledged(Acknowledged_Save_Id());
        emit Set_Value_Signal();
        return;
    case ReplyKind::ReadData:
        break;
    }
    Continue_485_Chain(Store_Register());
}

PageBase::RegisterStore jiben::Store_Register()
{
    const RegisterStore link = Store_Link_Register();
    if (link != RegisterStore::Unknown)
        return link;

    const unsigned char *b = Reply_Data();
    const int n = Reply_Data_Count();
    const auto length = [&](float &fField, unsigned uBit) {
        if (n < 4)
            return RegisterStore::Unusable;
        fField = Length_From_Gauge(Be_Float(b));
        m_uKnown |= uBit;
        return RegisterStore::Stored;
    };

    switch (message.usComm) {
    case 0x0007:
        return length(basicInfo.fMinDist, kMinDist);
    case 0x0008:
        return length(basicInfo.fMaxDist, kMaxDist);
    case 0x0004:
        return length(basicInfo.fRange, kRange);
    case 0x0009:
        return length(basicInfo.fNearBlanking, kNearBlanking);
    case 0x002A:
        Store_Tag(b, n);
        return RegisterStore::Stored;
    case 0x0056: {
        // Bytes the gauge did not send are unknown, not zero.
        const int nCount = std::min(n, kOptionBytes);
        std::memset(basicInfo.ucOptions, 0, sizeof basicInfo.ucOptions);
        std::memcpy(basicInfo.ucOptions, b, nCount);
        m_nOptionsKnown = nCount;
        return RegisterStore::Stored;
    }
    case 0x0069:
        if (n < 1)
            return RegisterStore::Unusable;
        if (b[0] < 3)
            basicInfo.nRangeOption = 2;
        return RegisterStore::Stored;
    case 0x0024:
        if (n < 2)
            return RegisterStore::Unusable;
        basicInfo.usDamping = Be_U16(b);
        m_uKnown |= kDamping;
        return RegisterStore::Stored;
    case 0x0057:
        if (n < 1)
            return RegisterStore::Unusable;
        if (b[0] <= 9) {
            basicInfo.nEchoAlg = b[0];
            m_uKnown |= kEchoAlg;
        }
        return RegisterStore::Stored;
    default:
        return RegisterStore::Unknown;
    }
}

void jiben::Store_Tag(const unsigned char *pData, int nCount)
{
    // The tag is known when its end came: all 15 bytes, or a zero among those received.
    const int nTaken = std::min(nCount, kTagBytes);
    const bool bComplete = nTaken == kTagBytes || std::memchr(pData, 0, nTaken) != nullptr;
    if (!bComplete) {
        m_uKnown &= ~static_cast<unsigned>(kTag);
        qDebug() << "sensor tag incomplete:" << nCount << "bytes";
        return;
    }
    std::memset(szSensorTag, 0, sizeof szSensorTag);
    std::memcpy(szSensorTag, pData, nTaken);
    m_uKnown |= kTag;
    qDebug() << QStringLiteral("传感器标签-%1").arg(Latin1_Until_Zero(szSensorTag, sizeof szSensorTag));
}

void jiben::Operation_Done_Slot(int)
{
    m_bSaving = false;
    Finish_Operation();
}

void jiben::Show_Record()
{
    const auto length = [&](QLineEdit *pEdit, float fValue, unsigned uBit) {
        pEdit->setText((m_uKnown & uBit) ? QString::number(fValue, 'f', 3) : QString());
    };
    ui->Damping_Value->setText((m_uKnown & kDamping) ? QString::number(basicInfo.usDamping) : QString());
    if (m_uKnown & kEchoAlg)
        Select_Index(ui->Echo_ALG_Value, echoIndex485(basicInfo.nEchoAlg));
    else
        Select_Index(ui->Echo_ALG_Value, -1);
    Show_Option_Codes(basicInfo.ucOptions, m_nOptionsKnown);
    ui->Sensor_Tag_Value->setText(
        (m_uKnown & kTag) ? Latin1_Until_Zero(szSensorTag, sizeof szSensorTag) : QString());
    length(ui->Min_Dist_Value, basicInfo.fMinDist, kMinDist);
    length(ui->Max_Dist_Value, basicInfo.fMaxDist, kMaxDist);
    length(ui->Range_Value, basicInfo.fRange, kRange);
    length(ui->Near_Blanking_Value, basicInfo.fNearBlanking, kNearBlanking);
}

// --- saving ---------------------------------------------------------------------------

void jiben::Save_Parameters()
{
    const bool b485 = Is_485_Road();
    if (!b485 && !Hart_Read_Complete())
        return;
    if (!Fields_Are_Numbers(
            { ui->Min_Dist_Value, ui->Max_Dist_Value, ui->Near_Blanking_Value, ui->Range_Value },
            { ui->Damping_Value }))
        return;

    // An empty field keeps the value last read, for the order check too.
    const auto value = [&](QLineEdit *pEdit, int nEntry, float fRecord) {
        float f = 0;
        if (Field_Float(pEdit->text(), f) == FieldNumber::Valid)
            return f;
        return b485 ? fRecord : lstReadValue.value(nEntry).toFloat();
    };
    const float fMin = value(ui->Min_Dist_Value, eMinDist, basicInfo.fMinDist);
    const float fMax = value(ui->Max_Dist_Value, eMaxDist, basicInfo.fMaxDist);
    const float fRange = value(ui->Range_Value, eRange, basicInfo.fRange);
    if (fMin > fRange || fMax > fMin) {
        Show_Message(QObject::tr("当前低位调整值大于量程值或者高位调整值大于低位调整值"));
        return;
    }

    double dLimit = 0;
    if (basicInfo.nRangeOption == 2)
        dLimit = nUnit == 1 ? 150.0 : 492.12598;
    else
        dLimit = nUnit == 1 ? 50.0 : 164.04199;
    dLimit = Rounding(dLimit, -3);

    Open_Bracket();
    if (b485)
        Save_485(dLimit);
    else
        Save_Hart();
}

void jiben::Value_To_Hex_Request(QString cmd, QString value)
{
    emit Write_Data_Signal((cmd + Hart_Float_Data(value)).toUpper());
}

void jiben::Save_Hart()
{
    struct FloatField {
        int nEntry;
        const char *pCommand;
        QLineEdit *pEdit;
    };
    const FloatField floats[]
        = { { eMinDist, "11 01 ", ui->Min_Dist_Value }, { eMaxDist, "13 01 ", ui->Max_Dist_Value },
              { eNearBlanking, "00 08 ", ui->Near_Blanking_Value }, { eRange, "06 00 ", ui->Range_Value } };
    const auto changed = [&](QLineEdit *pEdit, int nEntry) {
        const QString strText = pEdit->text();
        return !strText.isEmpty() && strText != lstReadValue.value(nEntry);
    };

    for (const FloatField &field : floats) {
        if (!changed(field.pEdit, field.nEntry))
            continue;
        const bool bOwned = Operation_Open();
        Value_To_Hex_Request(QString::fromLatin1(field.pCommand), field.pEdit->text());
        if (!Hart_Write_Done(bOwned))
            return;
    }

    if (changed(ui->Damping_Value, eDamping)) {
        const auto usDamping = static_cast<unsigned short>(ui->Damping_Value->text().toInt(nullptr, 10));
        if (!Send_Hart_Write(QStringLiteral("09 00 ") + Hart_U16_Data(usDamping)))
            return;
    }

    if (changed(ui->Sensor_Tag_Value, eTag)) {
        const QString strTag = ui->Sensor_Tag_Value->text();
        if (!Send_Hart_Write((QStringLiteral("11 00 ") + Hart_Text_Data(strTag, kTagBytes)).toUpper()))
            return;
        strSensorTag = strTag;
    }

    const QString strOptions = lstReadValue.value(eOptions);
    unsigned char ucRead[kOptionBytes] = {};
    int nRead = 0;
    while (nRead < kOptionBytes && Hart_Code_At(strOptions, nRead) >= 0) {
        ucRead[nRead] = static_cast<unsigned char>(Hart_Code_At(strOptions, nRead));
        ++nRead;
    }
    QByteArray baCodes;
    if (Option_Codes(baCodes, ucRead, nRead)
        && Hart_Block_Payload(baCodes).compare(strOptions.left(2 * kOptionBytes), Qt::CaseInsensitive) != 0) {
        if (!Send_Hart_Write(QStringLiteral("30 A0 ") + Hart_Block_Data(baCodes)))
            return;
    }

    const int nEcho = ui->Echo_ALG_Value->currentIndex();
    if (nEcho >= 0 && nEcho != lstReadValue.value(eEchoAlg).toInt(nullptr, 10)) {
        if (!Send_Hart_Write(QStringLiteral("31 A0 ") + Hart_Byte_Data(nEcho)))
            return;
    }

    Close_Bracket();
}

void jiben::Save_485(double dLimit)
{
    float fMin = 0, fMax = 0, fNear = 0, fRange = 0;
    int nDamping = 0;
    const bool bMin = Field_Float(ui->Min_Dist_Value->text(), fMin) == FieldNumber::Valid;
    const bool bMax = Field_Float(ui->Max_Dist_Value->text(), fMax) == FieldNumber::Valid;
    const bool bNear = Field_Float(ui->Near_Blanking_Value->text(), fNear) == FieldNumber::Valid;
    const bool bRange = Field_Float(ui->Range_Value->text(), fRange) == FieldNumber::Valid;
    const bool bDamping = Field_Int(ui->Damping_Value->text(), nDamping) == FieldNumber::Valid;
    const QString strTag = ui->Sensor_Tag_Value->text();
    const double dBlind = Rounding(nUnit == 1 ? 10.0 : 32.8084, -3);

    const auto differs
        = [&](float fNew, float fRecord, unsigned uBit) { return fNew != fRecord || !(m_uKnown & uBit); };
    const bool bMinChanged = bMin && differs(fMin, basicInfo.fMinDist, kMinDist);
    const bool bMaxChanged = bMax && differs(fMax, basicInfo.fMaxDist, kMaxDist);
    const bool bNearChanged = bNear && differs(fNear, basicInfo.fNearBlanking, kNearBlanking);
    const bool bRangeChanged = bRange && differs(fRange, basicInfo.fRange, kRange);
    const bool bDampingChanged = bDamping && (nDamping != basicInfo.usDamping || !(m_uKnown & kDamping));

    // Every check first: a rejected save leaves the record as the gauge reported it.
    const auto refuse = [&](const QString &strChinese, const QString &strEnglish) {
        Show_Setup_Failed(strChinese, strEnglish);
        Close_Bracket();
    };
    if (bMin && beyond(fMin, dLimit)) {
        refuse(Limit_Text(QStringLiteral("当前低位调整值超过合理范围! 合理范围为0~%1"), dLimit),
            Limit_Text(
                QStringLiteral("The current low adjustment value exceeds the reasonable range! reasonable "
                               "range is 0~%1"),
                dLimit));
        return;
    }
    if (bMaxChanged && beyond(fMax, dLimit)) {
        refuse(Limit_Text(QStringLiteral("当前高位调整值超过合理范围! 合理范围为0~%1"), dLimit),
            Limit_Text(
                QStringLiteral("The current high adjustment value exceeds the reasonable range! Reasonable "
                               "range is 0~%1"),
                dLimit));
        return;
    }
    if (bNear && beyond(fNear, dBlind)) {
        refuse(Limit_Text(QStringLiteral("当前盲区值超过合理范围! 合理范围为0~%1"), dBlind),
            Limit_Text(
                QStringLiteral("The current near blanking value exceeds the reasonable range! Reasonable "
                               "range is 0~%1"),
                dBlind));
        return;
    }
    if (bRange && beyond(fRange, dLimit)) {
        refuse(Limit_Text(QStringLiteral("当前量程值超过合理范围! 合理范围为0~%1"), dLimit),
            Limit_Text(
                QStringLiteral("The current range value exceeds the reasonable range! Reasonable range is "
                               "0~%1"),
                dLimit));
        return;
    }
    if (bDamping && (nDamping < 0 || nDamping > kMaxDamping)) {
        refuse(QStringLiteral("当前阻尼时间值超过合理范围! 合理范围为%1~%2").arg(0).arg(kMaxDamping),
            QStringLiteral(
                "The current damping time value exceeds the reasonable range! Reasonable range is %1~%2")
                .arg(0)
                .arg(kMaxDamping));
        return;
    }
    if (strTag.length() > kTagBytes) {
        refuse(QStringLiteral("当前传感器标签个数超过合理范围! 合理范围为0~%1").arg(kTagBytes),
            QStringLiteral(
                "The current number of sensor labels exceeds the reasonable range! Reasonable range is "
                "0~%1")
                .arg(kTagBytes));
        return;
    }

    const bool bTagChanged = !strTag.isEmpty()
        && (strTag != Latin1_Until_Zero(szSensorTag, sizeof szSensorTag) || !(m_uKnown & kTag));
    const int nEchoIndex = ui->Echo_ALG_Value->currentIndex();
    const bool bEchoChanged
        = nEchoIndex >= 0 && (echoCode485(nEchoIndex) != basicInfo.nEchoAlg || !(m_uKnown & kEchoAlg));
    QByteArray baCodes;
    // A block with a byte the gauge never sent cannot be written whole.
    const bool bOptionsChanged = Option_Codes(baCodes, basicInfo.ucOptions, m_nOptionsKnown)
        && (m_nOptionsKnown < kOptionBytes
            || std::memcmp(baCodes.constData(), basicInfo.ucOptions, kOptionBytes) != 0);

    // All checks passed: the record takes the new values, the queue their ids.
    m_beforeSave.info = basicInfo;
    std::memcpy(m_beforeSave.szTag, szSensorTag, sizeof szSensorTag);
    m_beforeSave.uKnown = m_uKnown;
    m_beforeSave.nOptionsKnown = m_nOptionsKnown;

    Clear_Save_Queue();
    if (bMinChanged) {
        basicInfo.fMinDist = fMin;
        m_uKnown |= kMinDist;
        Queue_Save(idMinDist);
    }
    if (bMaxChanged) {
        basicInfo.fMaxDist = fMax;
        m_uKnown |= kMaxDist;
        Queue_Save(idMaxDist);
    }
    if (bNearChanged) {
        basicInfo.fNearBlanking = fNear;
        m_uKnown |= kNearBlanking;
        Queue_Save(idNearBlanking);
    }
    if (bRangeChanged) {
        basicInfo.fRange = fRange;
        m_uKnown |= kRange;
        Queue_Save(idRange);
    }
    if (bDampingChanged) {
        basicInfo.usDamping = static_cast<unsigned short>(nDamping);
        m_uKnown |= kDamping;
        Queue_Save(idDamping);
    }
    if (bTagChanged) {
        const QByteArray baTag = strTag.toLatin1();
        std::memset(szSensorTag, 0, sizeof szSensorTag);
        std::memcpy(szSensorTag, baTag.constData(), std::min<int>(baTag.size(), kTagBytes));
        m_uKnown |= kTag;
        qDebug() << QStringLiteral("传感器标签") << strTag;
        Queue_Save(idTag);
    }
    if (bEchoChanged) {
        basicInfo.nEchoAlg = echoCode485(nEchoIndex);
        m_uKnown |= kEchoAlg;
        Queue_Save(idEchoAlg);
    }
    if (bOptionsChanged) {
        std::memcpy(basicInfo.ucOptions, baCodes.constData(), kOptionBytes);
        m_nOptionsKnown = kOptionBytes;
        Queue_Save(idOptions);
    }

    if (ucSaveCnt == 0) {
        Close_Bracket();
        return;
    }
    m_bSaving = true;
    nRecvPage = Page_Code();
    emit Set_Value_Signal();
}

void jiben::Set_Value_Slot()
{
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    if (Save_Queue_Done()) {
        emit Operation_Done_Signal(1);
        return;
    }
    Build_Save_Frame(Take_Save_Id());
    Send_485_Frame();
}

void jiben::Build_Save_Frame(unsigned char ucId)
{
    modbus &builder = Builder();
    switch (ucId) {
    case idMinDist:
        builder.Write_Float_Frame(ucSendBuf, nSendLen, 0x0002, Length_To_Gauge(basicInfo.fMinDist));
        break;
    case idMaxDist:
        builder.Write_Float_Frame(ucSendBuf, nSendLen, 0x0003, Length_To_Gauge(basicInfo.fMaxDist));
        break;
    case idNearBlanking:
        builder.Write_Float_Frame(ucSendBuf, nSendLen, 0x0004, Length_To_Gauge(basicInfo.fNearBlanking));
        break;
    case idRange:
        builder.Write_Float_Frame(ucSendBuf, nSendLen, 0x001F, Length_To_Gauge(basicInfo.fRange));
        break;
    case idDamping:
        builder.Write_U16_Frame(ucSendBuf, nSendLen, 0x0020, basicInfo.usDamping);
        break;
    case idTag:
        builder.Write_Bytes_Frame(ucSendBuf, nSendLen, 0x0013, 8, szSensorTag);
        break;
    case idEchoAlg:
        builder.Write_Register_Frame(
            ucSendBuf, nSendLen, 0x0021, static_cast<unsigned short>(basicInfo.nEchoAlg));
        break;
    case idOptions: {
        unsigned char ucBlock[kOptionBytes + 1] = {};
        std::memcpy(ucBlock, basicInfo.ucOptions, kOptionBytes);
        builder.Write_Bytes_Frame(ucSendBuf, nSendLen, 0x0024, 5, ucBlock);
        break;
    }
    default:
        break;
    }
}

void jiben::Save_Acknowledged(unsigned char ucId)
{
    // What the gauge acknowledged is what it now holds.
    Snapshot &was = m_beforeSave;
    const auto keep = [&](unsigned uBit) { was.uKnown = (was.uKnown & ~uBit) | (m_uKnown & uBit); };
    switch (ucId) {
    case idMinDist:
        was.info.fMinDist = basicInfo.fMinDist;
        keep(kMinDist);
        break;
    case idMaxDist:
        was.info.fMaxDist = basicInfo.fMaxDist;
        keep(kMaxDist);
        break;
    case idNearBlanking:
        was.info.fNearBlanking = basicInfo.fNearBlanking;
        keep(kNearBlanking);
        break;
    case idRange:
        was.info.fRange = basicInfo.fRange;
        keep(kRange);
        break;
    case idDamping:
        was.info.usDamping = basicInfo.usDamping;
        keep(kDamping);
        break;
    case idTag:
        std::memcpy(was.szTag, szSensorTag, sizeof szSensorTag);
        keep(kTag);
        break;
    case idEchoAlg:
        was.info.nEchoAlg = basicInfo.nEchoAlg;
        keep(kEchoAlg);
        break;
    case idOptions:
        std::memcpy(was.info.ucOptions, basicInfo.ucOptions, kOptionBytes);
        was.nOptionsKnown = m_nOptionsKnown;
        break;
    default:
        break;
    }
}

void jiben::Operation_Failed()
{
    if (!m_bSaving)
        return;
    // The writes the gauge did not acknowledge go back to what it holds, so
    // that the next save sends them again; the fields keep what the user typed.
    m_bSaving = false;
    basicInfo = m_beforeSave.info;
    std::memcpy(szSensorTag, m_beforeSave.szTag, sizeof szSensorTag);
    m_uKnown = m_beforeSave.uKnown;
    m_nOptionsKnown = m_beforeSave.nOptionsKnown;
}
