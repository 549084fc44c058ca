// The shared work of a table page: reading both chains into the fields,
// telling what changed, writing it on either road and putting back what the
// gauge did not take.

#include "pagebase.h"

#include "hexconv.h"
#include "linkstate.h"
#include "modbus.h"
#include "showmessage.h"
#include "textregister.h"
#include "valuecodec.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDebug>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A value counts as beyond its limit from half a unit of the third decimal on.
constexpr double kLimitTolerance = 0.0005;

int valueBytes(RegValue eValue)
{
    switch (eValue) {
    case RegValue::Float:
    case RegValue::Length:
    case RegValue::I32:
        return 4;
    case RegValue::U16:
        return 2;
    case RegValue::U8:
    case RegValue::I8:
        return 1;
    default:
        return 0;
    }
}

bool isCode(RegValue eValue)
{
    return eValue == RegValue::U8 || eValue == RegValue::U16 || eValue == RegValue::I8
        || eValue == RegValue::I32;
}

// The value's bytes least significant first.
QByteArray littleEndian(quint32 uValue, int nBytes)
{
    QByteArray ba;
    for (int i = 0; i < nBytes; ++i)
        ba.append(static_cast<char>((uValue >> (8 * i)) & 0xff));
    return ba;
}

// The bytes a HART reply must carry for the row's value; fewer fit no step.
int hartBytesNeeded(const PageField &field)
{
    switch (field.eHart) {
    case HartValue::Float:
    case HartValue::SignedFloat:
    case HartValue::Magnitude:
        return 4;
    case HartValue::Unsigned:
        return 2;
    case HartValue::Code:
    case HartValue::CodeAsInt:
        return 1;
    case HartValue::Raw:
        return field.nHartBytes;
    default:
        return 0;
    }
}

quint32 floatBits(float f)
{
    quint32 u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

// --- the table and its widgets ---------------------------------------------------

void PageBase::Set_Fields(const QList<PageField> &lstFields)
{
    m_lstFields = lstFields;
    m_lstStates.clear();
    m_lstHartChain.clear();
    for (const PageField &field : std::as_const(m_lstFields)) {
        FieldState state;
        if (!field.strWidget.isEmpty()) {
            QWidget *pWidget = findChild<QWidget *>(field.strWidget);
            if (!pWidget)
                qWarning() << "page" << objectName() << "has no widget" << field.strWidget;
            state.pEdit = qobject_cast<QLineEdit *>(pWidget);
            state.pCombo = qobject_cast<QComboBox *>(pWidget);
            state.pDate = qobject_cast<QDateEdit *>(pWidget);
        }
        for (const QString &strName : field.lstBlockWidgets)
            state.lstBlock << findChild<QComboBox *>(strName);
        // Nothing has been read yet: a combo shows no value rather than its first
        // item, which a save would otherwise take for the user's choice.
        for (QComboBox *pCombo : Combos_Of(state))
            if (pCombo)
                pCombo->setCurrentIndex(-1);
        Remember_Shown(state);
        if (!field.strHartCommand.isEmpty()) {
            state.nHartEntry = m_lstHartChain.size();
            m_lstHartChain << field.strHartCommand;
        }
        m_lstStates << state;
    }
    Build_485_Chain();
}

void PageBase::Read_Other_Register(int nOrder, unsigned short usRegister, unsigned short usCount)
{
    m_lstOtherReads << OtherRead { nOrder, { usRegister, usCount } };
    Build_485_Chain();
}

void PageBase::Build_485_Chain()
{
    QList<OtherRead> lstReads = m_lstOtherReads;
    for (const PageField &field : std::as_const(m_lstFields))
        if (field.eReg != RegValue::None)
            lstReads << OtherRead { field.nReadOrder, { field.usReadRegister, field.usReadCount } };
    std::stable_sort(lstReads.begin(), lstReads.end(),
        [](const OtherRead &a, const OtherRead &b) { return a.nOrder < b.nOrder; });
    m_lst485Chain = { { kAddressRegister, 1 }, { kUnitRegister, 1 } };
    for (const OtherRead &read : std::as_const(lstReads))
        m_lst485Chain << read.read;
}

QList<QComboBox *> PageBase::Combos_Of(const FieldState &state) const
{
    if (state.pCombo)
        return { state.pCombo };
    return state.lstBlock;
}

QList<int> PageBase::Current_Indexes(const FieldState &state) const
{
    QList<int> lstIndexes;
    for (const QComboBox *pCombo : Combos_Of(state))
        lstIndexes << (pCombo ? pCombo->currentIndex() : -1);
    return lstIndexes;
}

void PageBase::Remember_Shown(FieldState &state)
{
    state.strShown = state.pEdit ? state.pEdit->text() : QString();
    state.lstShownIndexes = Current_Indexes(state);
}

PageBase::NumberKind PageBase::Number_Kind(const PageField &field) const
{
    if (Is_485_Road()) {
        if (field.eReg == RegValue::Float || field.eReg == RegValue::Length)
            return NumberKind::Float;
        if (isCode(field.eReg))
            return NumberKind::Integer;
        return NumberKind::None;
    }
    if (field.eHart == HartValue::Float || field.eHart == HartValue::SignedFloat
        || field.eHart == HartValue::Magnitude)
        return NumberKind::Float;
    if (field.eHart == HartValue::Unsigned || field.eHart == HartValue::Code
        || field.eHart == HartValue::CodeAsInt)
        return NumberKind::Integer;
    return NumberKind::None;
}

int PageBase::Field_Index(const char *pWidget) const
{
    for (int i = 0; i < m_lstFields.size(); ++i)
        if (m_lstFields.at(i).strWidget == QLatin1String(pWidget))
            return i;
    return -1;
}

int PageBase::Field_Of_Save_Id(unsigned char ucId) const
{
    for (int i = 0; i < m_lstFields.size(); ++i)
        if (m_lstFields.at(i).nSaveOrder >= 0 && m_lstFields.at(i).ucSaveId == ucId)
            return i;
    return -1;
}

bool PageBase::Changed(const FieldState &state) const
{
    if (state.pEdit) {
        const QString strText = state.pEdit->text();
        return !strText.isEmpty() && strText != state.strShown;
    }
    const QList<int> lstIndexes = Current_Indexes(state);
    for (int i = 0; i < lstIndexes.size(); ++i)
        if (lstIndexes.at(i) >= 0 && lstIndexes.at(i) != state.lstShownIndexes.value(i, -1))
            return true;
    return false;
}

QList<int> PageBase::Record_Codes(const FieldState &state)
{
    QList<int> lstCodes;
    for (int j = 0; j < state.record.nKnown; ++j)
        lstCodes << static_cast<unsigned char>(state.record.baBytes.at(j));
    return lstCodes;
}

QList<int> PageBase::Hart_Entry_Codes(const FieldState &state) const
{
    const QString strEntry = lstReadValue.value(state.nHartEntry);
    QList<int> lstCodes;
    while (lstCodes.size() < state.lstBlock.size() && Hart_Code_At(strEntry, lstCodes.size()) >= 0)
        lstCodes << Hart_Code_At(strEntry, lstCodes.size());
    return lstCodes;
}

bool PageBase::Block_Codes(const PageField &field, const FieldState &state, QByteArray &baCodes) const
{
    const QList<int> lstKnown = Is_485_Road() ? Record_Codes(state) : Hart_Entry_Codes(state);
    baCodes.clear();
    const QList<int> lstIndexes = Current_Indexes(state);
    for (int j = 0; j < lstIndexes.size(); ++j) {
        const CodeMap map = field.lstBlockCodes.value(j);
        if (lstIndexes.at(j) >= 0)
            baCodes.append(static_cast<char>(map.Code(lstIndexes.at(j))));
        else if (j < lstKnown.size())
            baCodes.append(static_cast<char>(lstKnown.at(j)));
        else
            return false;
    }
    return true;
}

bool PageBase::Changed_Blocks_Whole()
{
    const bool b485 = Is_485_Road();
    for (int i = 0; i < m_lstFields.size(); ++i) {
        const PageField &field = m_lstFields.at(i);
        const FieldState &state = m_lstStates.at(i);
        const bool bWritten = b485 ? field.SavedOn485() : field.SavedOnHart();
        if (state.lstBlock.isEmpty() || !bWritten || !Changed(state))
            continue;
        QByteArray baCodes;
        if (!Block_Codes(field, state, baCodes)) {
            Show_Block_Not_Whole();
            return false;
        }
    }
    return true;
}

void PageBase::Show_Block(const PageField &field, const FieldState &state, const QList<int> &lstCodes)
{
    for (int j = 0; j < state.lstBlock.size(); ++j) {
        if (!state.lstBlock.at(j))
            continue;
        const int nIndex = j < lstCodes.size() ? field.lstBlockCodes.value(j).Index(lstCodes.at(j)) : -1;
        Select_Index(state.lstBlock.at(j), nIndex);
    }
}

void PageBase::Show_Date(QDateEdit *pDate, const QDate &date)
{
    // A date the field cannot show keeps what it shows: the field would move it
    // to its nearest limit, a date nobody sent.
    if (date.isValid() && date >= pDate->minimumDate() && date <= pDate->maximumDate())
        pDate->setDate(date);
    else
        qDebug() << "date" << date << "not shown in" << pDate->objectName();
}

void PageBase::Clear_Fields()
{
    // An emptied field shows nothing: should the read that follows break off,
    // whatever the user types next is a change, even the text it held before.
    for (FieldState &state : m_lstStates) {
        if (!state.pEdit)
            continue;
        state.pEdit->clear();
        state.strShown.clear();
    }
}

float PageBase::Value_For_Save(const char *pWidget) const
{
    const int i = Field_Index(pWidget);
    if (i < 0)
        return 0;
    const FieldState &state = m_lstStates.at(i);
    float f = 0;
    if (state.pEdit && Field_Float(state.pEdit->text(), f) == FieldNumber::Valid)
        return f;
    if (Is_485_Road())
        return state.record.nKnown > 0 ? static_cast<float>(state.record.dValue)
                                       : std::numeric_limits<float>::quiet_NaN();
    return lstReadValue.value(state.nHartEntry).toFloat();
}

// --- what the main window calls ------------------------------------------------------

void PageBase::Set_Enabled(bool bOn)
{
    for (const FieldState &state : std::as_const(m_lstStates)) {
        if (state.pEdit)
            state.pEdit->setEnabled(bOn);
        if (state.pDate)
            state.pDate->setEnabled(bOn);
        for (QComboBox *pCombo : Combos_Of(state))
            if (pCombo)
                pCombo->setEnabled(bOn);
    }
}

void PageBase::Start_Read()
{
    Clear_Fields();
    if (auto *pTag = findChild<QLineEdit *>(QStringLiteral("Sensor_Tag_Value")))
        pTag->setText(Sensor_Tag_Text());
    Run_Read_Operation();
}

void PageBase::Read_Parameters()
{
    Clear_Fields();
    Run_Read_Operation();
}

void PageBase::Save_Parameters()
{
    const bool b485 = Is_485_Road();
    if (!b485 && !Hart_Read_Complete())
        return;
    if (!Fields_Are_Numbers() || !Changed_Blocks_Whole())
        return;
    if (!Check_Save())
        return;
    Open_Bracket();
    if (b485)
        Save_485();
    else
        Save_Hart();
}

void PageBase::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &)
{
    Hart_Table_Reply(strPayload);
}

void PageBase::Deliver_485_Reply(const QByteArray &baFrame) { Rs485_Table_Reply(baFrame); }

// --- HART ------------------------------------------------------------------------------

QString PageBase::Hart_Entry(const PageField &field, const QString &strPayload) const
{
    switch (field.eHart) {
    case HartValue::Float:
        return Hart_Float_Text(strPayload);
    case HartValue::SignedFloat:
        return Hart_Signed_Float_Text(strPayload, field.nDecimals);
    case HartValue::Magnitude:
        return Hart_Magnitude_Text(strPayload, field.nDecimals);
    case HartValue::Unsigned:
        return Hart_Unsigned_Text(strPayload);
    case HartValue::Code:
    case HartValue::CodeAsInt:
        return QString::number(Hart_Code(strPayload));
    case HartValue::Text:
    case HartValue::Date:
        return Hart_Text(strPayload);
    case HartValue::Block:
    case HartValue::Raw:
    case HartValue::None:
        break;
    }
    return strPayload;
}

void PageBase::Hart_Table_Reply(const QString &strPayload)
{
    int nField = -1;
    for (int i = 0; i < m_lstStates.size(); ++i)
        if (m_lstStates.at(i).nHartEntry == m_nReadStep)
            nField = i;
    // A reply too short for the step's value is no answer to it.
    const bool bFits = nField < 0 || strPayload.length() >= 2 * hartBytesNeeded(m_lstFields.at(nField));
    if (!Accept_Hart_Reply(bFits))
        return;
    if (nField >= 0) {
        const PageField &field = m_lstFields.at(nField);
        const QString strEntry = Hart_Entry(field, strPayload);
        lstReadValue << strEntry;
        if (field.bSensorTag)
            strSensorTag = strEntry;
        Hart_Entry_Read(field, strEntry);
    }
    if (!Advance_Hart_Chain())
        return;
    Show_Hart_Values();
    nRecvPage = 8;
}

void PageBase::Show_Hart_Values()
{
    for (int i = 0; i < m_lstStates.size(); ++i) {
        const PageField &field = m_lstFields.at(i);
        FieldState &state = m_lstStates[i];
        if (state.nHartEntry < 0)
            continue;
        const QString strEntry = lstReadValue.value(state.nHartEntry);
        if (state.pEdit) {
            state.pEdit->setText(strEntry);
        } else if (state.pDate) {
            Show_Date(state.pDate, QDate::fromString(strEntry, QStringLiteral("yyyy-MM-dd")));
        } else if (state.pCombo) {
            Select_Index(state.pCombo, field.hartCodes.Index(strEntry.toInt()));
        } else if (!state.lstBlock.isEmpty()) {
            Show_Block(field, state, Hart_Entry_Codes(state));
        }
        Remember_Shown(state);
    }
}

void PageBase::Write_Hart_Float(const QString &strCommand, const QString &strValue)
{
    emit Write_Data_Signal((strCommand + Hart_Float_Data(strValue)).toUpper());
}

QString PageBase::Hart_Write_Request(const PageField &field, const FieldState &state) const
{
    const QString strText = state.pEdit ? state.pEdit->text() : QString();
    const QString &strCommand = field.strHartCommand;
    switch (field.eHart) {
    case HartValue::Float:
    case HartValue::SignedFloat:
    case HartValue::Magnitude:
        return (strCommand + Hart_Float_Data(strText)).toUpper();
    case HartValue::Unsigned:
        return strCommand + Hart_U16_Data(static_cast<unsigned short>(strText.toInt(nullptr, 10)));
    case HartValue::Code:
    case HartValue::CodeAsInt: {
        const int nCode
            = state.pCombo ? field.hartCodes.Code(state.pCombo->currentIndex()) : strText.toInt(nullptr, 10);
        return strCommand
            + (field.eHart == HartValue::Code ? Hart_Byte_Data(nCode) : Hart_Int_From_Byte_Data(nCode));
    }
    case HartValue::Text:
        return (strCommand + Hart_Text_Data(strText, field.nHartBytes)).toUpper();
    case HartValue::Block: {
        QByteArray baCodes;
        if (!Block_Codes(field, state, baCodes))
            return QString();
        return strCommand + Hart_Block_Data(baCodes);
    }
    case HartValue::Date:
    case HartValue::Raw:
    case HartValue::None:
        break;
    }
    return QString();
}

void PageBase::Save_Hart()
{
    QList<int> lstOrder;
    for (int i = 0; i < m_lstFields.size(); ++i)
        lstOrder << i;
    std::stable_sort(lstOrder.begin(), lstOrder.end(), [this](int a, int b) {
        const auto order = [this](int i) {
            const int n = m_lstFields.at(i).nHartSaveOrder;
            return n >= 0 ? n : i;
        };
        return order(a) < order(b);
    });
    for (int i : std::as_const(lstOrder)) {
        const PageField &field = m_lstFields.at(i);
        const FieldState &state = m_lstStates.at(i);
        if (!field.SavedOnHart() || !Changed(state))
            continue;
        const QString strRequest = Hart_Write_Request(field, state);
        if (strRequest.isEmpty())
            continue; // nothing the table can write
        if (!Send_Hart_Write(strRequest))
            return;
        if (field.bSensorTag)
            strSensorTag = state.pEdit->text();
    }
    Close_Bracket();
}

// --- RS-485 read -----------------------------------------------------------------------

void PageBase::Rs485_Table_Reply(const QByteArray &baFrame)
{
    switch (Take_485_Reply(baFrame)) {
    case ReplyKind::Refused:
        return;
    case ReplyKind::WriteAck:
        Save_Acknowledged(Acknowledged_Save_Id());
        Next_Save();
        return;
    case ReplyKind::ReadData:
        break;
    }
    Continue_485_Chain(Store_Register());
}

PageBase::RegisterStore PageBase::Store_Register()
{
    const RegisterStore link = Store_Link_Register();
    if (link != RegisterStore::Unknown)
        return link;
    for (int i = 0; i < m_lstFields.size(); ++i) {
        const PageField &field = m_lstFields.at(i);
        if (field.eReg != RegValue::None && field.usReadRegister == message.usComm)
            return Store_Field(field, m_lstStates[i]);
    }
    return Store_Other_Register(message.usComm, Reply_Data(), Reply_Data_Count());
}

PageBase::RegisterStore PageBase::Store_Field(const PageField &field, FieldState &state)
{
    const unsigned char *b = Reply_Data();
    const int n = Reply_Data_Count();
    FieldRecord &record = state.record;
    if (n < valueBytes(field.eReg)) {
        // Not all its bytes came: unknown, shown empty and never written back.
        record.nKnown = 0;
        qDebug() << "value of register" << field.usReadRegister << "incomplete:" << n << "bytes";
        return RegisterStore::Stored;
    }

    switch (field.eReg) {
    case RegValue::Float:
        record.dValue = Be_Float(b);
        break;
    case RegValue::Length:
        record.dValue = field.bRoundLength ? Length_From_Gauge(Be_Float(b))
                                           : static_cast<float>(Be_Float(b) / Length_Unit_Factor());
        break;
    case RegValue::U16:
    case RegValue::U8:
    case RegValue::I8:
    case RegValue::I32: {
        double dValue = b[0];
        if (field.eReg == RegValue::U16)
            dValue = Be_U16(b);
        else if (field.eReg == RegValue::I8)
            dValue = static_cast<signed char>(b[0]);
        else if (field.eReg == RegValue::I32)
            dValue = static_cast<qint32>(Be_U32(b));
        if (field.nMaxCode >= 0 && dValue > field.nMaxCode)
            return RegisterStore::Stored; // a code the page does not know leaves the record
        record.dValue = dValue;
        break;
    }
    case RegValue::Text:
    case RegValue::Date: {
        // Known when its end came: all its bytes, or a zero among those received.
        if (!Text_Register_Bytes(b, n, field.nRegBytes, record.baBytes)) {
            record.nKnown = 0;
            qDebug() << "text of register" << field.usReadRegister << "incomplete:" << n << "bytes";
            return RegisterStore::Stored;
        }
        record.nKnown = 1;
        Mirror_Sensor_Tag(field, state);
        return RegisterStore::Stored;
    }
    case RegValue::Block: {
        // Bytes the gauge did not send are unknown, not zero.
        const int nCount = std::min(n, field.nRegBytes);
        record.baBytes = QByteArray(reinterpret_cast<const char *>(b), nCount);
        record.baBytes.append(QByteArray(field.nRegBytes - nCount, '\0'));
        record.nKnown = nCount;
        return RegisterStore::Stored;
    }
    case RegValue::None:
        return RegisterStore::Unknown;
    }
    record.nKnown = 1;
    return RegisterStore::Stored;
}

void PageBase::Mirror_Sensor_Tag(const PageField &field, const FieldState &state)
{
    if (!field.bSensorTag || state.record.nKnown == 0)
        return;
    std::memset(szSensorTag, 0, sizeof szSensorTag);
    std::memcpy(szSensorTag, state.record.baBytes.constData(),
        std::min<int>(state.record.baBytes.size(), sizeof szSensorTag - 1));
    qDebug() << QStringLiteral("传感器标签-%1").arg(Latin1_Until_Zero(szSensorTag, sizeof szSensorTag));
}

void PageBase::Table_Operation_Done()
{
    m_bSaving = false;
    Finish_Operation();
}

void PageBase::Show_Record()
{
    for (int i = 0; i < m_lstFields.size(); ++i) {
        const PageField &field = m_lstFields.at(i);
        FieldState &state = m_lstStates[i];
        const FieldRecord &record = state.record;
        if (field.eReg == RegValue::None)
            continue;
        const bool bKnown = record.nKnown > 0;
        if (state.pEdit) {
            QString strText;
            if (bKnown && (field.eReg == RegValue::Float || field.eReg == RegValue::Length))
                strText = field.cFormat485
                    ? QString::number(record.dValue, field.cFormat485, field.nPrecision485)
                    : QString::number(record.dValue, 'f', field.nDecimals);
            else if (bKnown && isCode(field.eReg))
                strText = QString::number(static_cast<qint64>(record.dValue));
            else if (bKnown && field.eReg == RegValue::Text)
                strText
                    = Latin1_Until_Zero(reinterpret_cast<const unsigned char *>(record.baBytes.constData()),
                        record.baBytes.size());
            state.pEdit->setText(strText);
        } else if (state.pDate) {
            if (bKnown && field.eReg == RegValue::Date)
                Show_Date(state.pDate, Text_Register_Date(record.baBytes));
        } else if (state.pCombo) {
            Select_Index(state.pCombo, bKnown ? field.rs485Codes.Index(static_cast<int>(record.dValue)) : -1);
        } else if (!state.lstBlock.isEmpty()) {
            Show_Block(field, state, Record_Codes(state));
        }
        Remember_Shown(state);
    }
}

// --- RS-485 save --------------------------------------------------------------------------

bool PageBase::Check_Range(const PageField &field, const FieldState &state, bool bChanged)
{
    const RangeCheck &range = field.check;
    if (range.eKind == RangeCheck::None || !state.pEdit || (!bChanged && !range.bEvenUnchanged))
        return true;
    const QString strText = state.pEdit->text();
    QString strChinese, strEnglish;
    if (range.eKind == RangeCheck::Length) {
        if (strText.length() <= range.nMaximum)
            return true;
        strChinese = range.strChinese.arg(range.nMaximum);
        strEnglish = range.strEnglish.arg(range.nMaximum);
    } else if (range.eKind == RangeCheck::Integer) {
        int n = 0;
        if (Field_Int(strText, n) != FieldNumber::Valid || (n >= range.nMinimum && n <= range.nMaximum))
            return true;
        strChinese = range.strChinese.arg(range.nMinimum).arg(range.nMaximum);
        strEnglish = range.strEnglish.arg(range.nMinimum).arg(range.nMaximum);
    } else if (range.eKind == RangeCheck::Float) {
        float f = 0;
        if (Field_Float(strText, f) != FieldNumber::Valid
            || (f >= static_cast<float>(range.dMinimum) && f <= static_cast<float>(range.dMaximum)))
            return true;
        strChinese = range.strChinese.arg(range.dMinimum, 0, 'g', -1).arg(range.dMaximum, 0, 'g', -1);
        strEnglish = range.strEnglish.arg(range.dMinimum, 0, 'g', -1).arg(range.dMaximum, 0, 'g', -1);
    } else {
        float f = 0;
        const double dLimit = range.maximum();
        if (Field_Float(strText, f) != FieldNumber::Valid
            || ((f >= 0 || !range.bBelowZeroRefused) && f - dLimit < kLimitTolerance))
            return true;
        strChinese = Limit_Text(range.strChinese, dLimit);
        strEnglish = Limit_Text(range.strEnglish, dLimit);
    }
    Show_Setup_Failed(strChinese, strEnglish);
    Close_Bracket();
    return false;
}

void PageBase::Save_485()
{
    QList<int> lstOrder;
    for (int i = 0; i < m_lstFields.size(); ++i)
        if (m_lstFields.at(i).SavedOn485())
            lstOrder << i;
    std::stable_sort(lstOrder.begin(), lstOrder.end(),
        [this](int a, int b) { return m_lstFields.at(a).nSaveOrder < m_lstFields.at(b).nSaveOrder; });

    // Every check first: a refused save leaves the record as the gauge reported it.
    QList<int> lstChanged;
    for (int i : std::as_const(lstOrder)) {
        const PageField &field = m_lstFields.at(i);
        const FieldState &state = m_lstStates.at(i);
        Log_Save_Value(field, state);
        const bool bChanged = Changed(state);
        if (!Check_Range(field, state, bChanged))
            return;
        if (bChanged)
            lstChanged << i;
    }

    for (FieldState &state : m_lstStates)
        state.beforeSave = state.record;
    m_baTagBeforeSave = QByteArray(reinterpret_cast<const char *>(szSensorTag), sizeof szSensorTag);
    Clear_Save_Queue();
    for (int i : std::as_const(lstChanged)) {
        Take_Into_Record(m_lstFields.at(i), m_lstStates[i]);
        Queue_Save(m_lstFields.at(i).ucSaveId);
    }
    if (ucSaveCnt == 0) {
        Close_Bracket();
        return;
    }
    m_bSaving = true;
    nRecvPage = Page_Code();
    Next_Save();
}

void PageBase::Take_Into_Record(const PageField &field, FieldState &state)
{
    FieldRecord &record = state.record;
    state.strQueued = state.pEdit ? state.pEdit->text() : QString();
    state.lstQueuedIndexes = Current_Indexes(state);
    switch (field.eReg) {
    case RegValue::Float:
    case RegValue::Length:
        record.dValue = state.strQueued.toFloat();
        break;
    case RegValue::Text: {
        const QByteArray baText = state.strQueued.toLatin1();
        record.baBytes = QByteArray(std::max(field.nRegBytes, 2 * field.usWriteRegisters), '\0');
        std::memcpy(record.baBytes.data(), baText.constData(), std::min<int>(baText.size(), field.nRegBytes));
        if (field.bSensorTag)
            qDebug() << QStringLiteral("传感器标签") << state.strQueued;
        break;
    }
    case RegValue::Block: {
        QByteArray baCodes;
        Block_Codes(field, state, baCodes);
        record.baBytes = baCodes;
        record.nKnown = baCodes.size();
        return;
    }
    default:
        record.dValue = state.pCombo ? field.rs485Codes.Code(state.pCombo->currentIndex())
                                     : state.strQueued.toInt(nullptr, 10);
        break;
    }
    record.nKnown = 1;
    Mirror_Sensor_Tag(field, state);
}

void PageBase::Write_Next_Queued()
{
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    if (Save_Queue_Done()) {
        Chain_Done(1);
        return;
    }
    Build_Save_Frame(Take_Save_Id());
    Send_485_Frame();
}

void PageBase::Build_Save_Frame(unsigned char ucId)
{
    const int i = Field_Of_Save_Id(ucId);
    if (i < 0)
        return;
    const PageField &field = m_lstFields.at(i);
    const FieldRecord &record = m_lstStates.at(i).record;
    const unsigned short usRegister = field.usWriteRegister;
    modbus &builder = Builder();

    if (field.eRegWrite == RegWrite::Single06) {
        builder.Write_Register_Frame(
            ucSendBuf, nSendLen, usRegister, static_cast<unsigned short>(static_cast<int>(record.dValue)));
        return;
    }
    if (field.eReg == RegValue::Text || field.eReg == RegValue::Block) {
        QByteArray baBlock = record.baBytes;
        baBlock.append(QByteArray(std::max(0, 2 * field.usWriteRegisters - int(baBlock.size())), '\0'));
        builder.Write_Bytes_Frame(ucSendBuf, nSendLen, usRegister,
            static_cast<unsigned char>(field.usWriteRegisters),
            reinterpret_cast<const unsigned char *>(baBlock.constData()));
        return;
    }

    const bool bFloat = field.eReg == RegValue::Float || field.eReg == RegValue::Length;
    float fValue = float(record.dValue);
    if (field.eReg == RegValue::Length)
        fValue = field.bRoundLength ? Length_To_Gauge(fValue)
                                    : static_cast<float>(fValue * Length_Unit_Factor());
    if (field.bLsbFirst) {
        const int nBytes = bFloat ? 4 : std::max(2, valueBytes(field.eReg));
        const quint32 uBits
            = bFloat ? floatBits(fValue) : static_cast<quint32>(static_cast<qint64>(record.dValue));
        const QByteArray baBytes = littleEndian(uBits, nBytes);
        builder.Write_Bytes_Frame(ucSendBuf, nSendLen, usRegister, static_cast<unsigned char>(nBytes / 2),
            reinterpret_cast<const unsigned char *>(baBytes.constData()));
    } else if (bFloat) {
        builder.Write_Float_Frame(ucSendBuf, nSendLen, usRegister, fValue);
    } else if (field.eReg == RegValue::I32) {
        builder.Write_Int_Frame(ucSendBuf, nSendLen, usRegister, static_cast<int>(record.dValue));
    } else {
        builder.Write_U16_Frame(
            ucSendBuf, nSendLen, usRegister, static_cast<unsigned short>(static_cast<int>(record.dValue)));
    }
}

void PageBase::Save_Acknowledged(unsigned char ucId)
{
    // What the gauge acknowledged is what it now holds, and what the field
    // counts as shown.
    const int i = Field_Of_Save_Id(ucId);
    if (i < 0) {
        Other_Save_Acknowledged(ucId);
        return;
    }
    FieldState &state = m_lstStates[i];
    state.beforeSave = state.record;
    state.strShown = state.strQueued;
    state.lstShownIndexes = state.lstQueuedIndexes;
    if (m_lstFields.at(i).bSensorTag)
        m_baTagBeforeSave = QByteArray(reinterpret_cast<const char *>(szSensorTag), sizeof szSensorTag);
}

void PageBase::Operation_Failed()
{
    if (!m_bSaving)
        return;
    // The writes the gauge did not acknowledge go back to what it holds, so
    // that the next save sends them again; the fields keep what the user typed.
    m_bSaving = false;
    for (int i = 0; i < m_lstStates.size(); ++i) {
        m_lstStates[i].record = m_lstStates.at(i).beforeSave;
        if (m_lstFields.at(i).bSensorTag)
            std::memcpy(szSensorTag, m_baTagBeforeSave.constData(),
                std::min<size_t>(sizeof szSensorTag, static_cast<size_t>(m_baTagBeforeSave.size())));
    }
}
