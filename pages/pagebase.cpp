#include "pagebase.h"

#include "linkstate.h"
#include "modbus.h"
#include "rs485reply.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <cstring>

PageBase::PageBase(int nPageCode, QWidget *parent, int nRecvBufSize)
    : QWidget(parent)
    , m_nPageCode(nPageCode)
    , m_nRecvBufSize(std::clamp(nRecvBufSize, 3, kLongestReply))
{
}

bool PageBase::Is_485_Road() { return comInfo.nProtocol == 1; }

void PageBase::Run_When_Idle(std::function<void()> action)
{
    emit Run_When_Idle_Signal([pPage = QPointer<PageBase>(this), action = std::move(action)] {
        if (pPage)
            action();
    });
}

IdleRunner PageBase::Idle_Runner()
{
    return [pPage = QPointer<PageBase>(this)](std::function<void()> action) {
        if (pPage)
            pPage->Run_When_Idle(std::move(action));
    };
}

modbus &PageBase::Builder()
{
    static modbus ownBuilder;
    return pModbus ? *pModbus : ownBuilder;
}

// --- the operation and its busy bracket -----------------------------------------

void PageBase::Open_Bracket()
{
    m_bBracketOpen = true;
    emit Read_Save_Temp_Signal(1);
}

void PageBase::Close_Bracket()
{
    if (!m_bBracketOpen)
        return;
    m_bBracketOpen = false;
    emit Read_Save_Temp_Signal(0);
}

bool PageBase::Operation_Open() const { return nRecvPage == m_nPageCode; }

void PageBase::Run_Read_Operation()
{
    Open_Bracket();
    nRecvPage = m_nPageCode;
    if (Is_485_Road() && !m_policy.bHartOnly) {
        Request_Register(kAddressRegister, 1);
        if (m_policy.bCloseAfterFirst485)
            Close_Bracket();
        return;
    }
    m_nReadStep = 0;
    m_nMismatchResends = 0;
    if (!m_lstHartChain.isEmpty())
        Send_Hart_Read(m_lstHartChain.first());
    else
        nRecvPage = 8;
    Close_Bracket();
}

void PageBase::Fail_Operation()
{
    // The owner code goes back first: a late reply arriving while the message
    // is up is then decoded as idle instead of restarting the chain.
    nRecvPage = 8;
    m_nReadStep = 0;
    m_nMismatchResends = 0;
    Operation_Failed();
    Close_Bracket();
    Show_Message(QStringLiteral("Communication error"));
}

void PageBase::Finish_Operation()
{
    if (m_policy.bFillBeforeClose) {
        Show_Record();
        Close_Bracket();
    } else {
        Close_Bracket();
        Show_Record();
    }
    nRecvPage = 8;
}

void PageBase::After_Request(bool bOwned)
{
    // The engine ends an operation itself when it gives up after its time-outs
    // or counts the gauge as lost.
    if (lastSendOutcome == SendOutcome::GivenUp && bOwned && !Operation_Open()) {
        Engine_Ended_Operation();
        return;
    }
    // Every reply this request got has been handled by now, nested inside the
    // emit: an operation still open has stalled.
    if (Operation_Open())
        Fail_Operation();
}

void PageBase::Engine_Ended_Operation()
{
    // The engine has closed the bracket and said "Communication error"; what
    // is left is the page's own side of the failure.
    m_bBracketOpen = false;
    m_nReadStep = 0;
    m_nMismatchResends = 0;
    Operation_Failed();
}

// --- HART ---------------------------------------------------------------------------

void PageBase::Send_Hart_Read(const QString &strCommand)
{
    const bool bOwned = Operation_Open();
    emit Read_Data_Signal(strCommand);
    After_Request(bOwned);
}

bool PageBase::Accept_Hart_Reply(bool bPayloadFits)
{
    if (!Take_Hart_Reply(m_lstHartChain.value(m_nReadStep), bPayloadFits))
        return false;
    if (m_nReadStep == 0)
        lstReadValue.clear();
    return true;
}

bool PageBase::Take_Hart_Reply(const QString &strCommand, bool bPayloadFits)
{
    const QStringList lstWords = strCommand.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList &lstGot = cmdInfo.lstCommand;
    if (bPayloadFits && lstWords.size() >= 2 && lstGot.size() >= 2 && lstGot.at(0) == lstWords.at(0)
        && lstGot.at(1) == lstWords.at(1)) {
        Hart_Reply_Fitted();
        return true;
    }

    qDebug() << "reply" << cmdInfo.lstCommand << "not for step" << m_nReadStep << "fits" << bPayloadFits;
    Reply_Fits_No_Step();
    return false;
}

void PageBase::Reply_Fits_No_Step()
{
    if (!m_policy.bResendOnMismatch)
        return;
    // A gauge that keeps answering something else would otherwise be asked
    // again forever, one nesting level deeper each time.
    if (m_nMismatchResends < kMaxMismatchResends) {
        ++m_nMismatchResends;
        Send_Hart_Read(cmdInfo.strLastCommand);
    } else {
        Fail_Operation();
    }
}

bool PageBase::Advance_Hart_Chain()
{
    if (m_nReadStep + 1 >= m_lstHartChain.size()) {
        m_nReadStep = 0;
        return true;
    }
    ++m_nReadStep;
    Send_Hart_Read(m_lstHartChain.at(m_nReadStep));
    return false;
}

bool PageBase::Hart_Write_Done(bool bOwned)
{
    if (lastSendOutcome == SendOutcome::Acknowledged || lastSendOutcome == SendOutcome::Replied)
        return true;
    if (bOwned && !Operation_Open()) {
        Engine_Ended_Operation();
        return false;
    }
    // Outside an operation the engine says nothing about a write it gave up.
    Fail_Operation();
    return false;
}

bool PageBase::Send_Hart_Write(const QString &strRequest)
{
    const bool bOwned = Operation_Open();
    emit Write_Data_Signal(strRequest);
    return Hart_Write_Done(bOwned);
}

bool PageBase::Send_Hart_Read_Unowned(const QString &strCommand)
{
    emit Read_Data_Signal(strCommand);
    return Hart_Write_Done(false);
}

bool PageBase::Hart_Read_Complete()
{
    if (lstReadValue.size() >= m_lstHartChain.size())
        return true;
    Show_Message(QObject::tr("请先读取一次！"));
    return false;
}

// --- RS-485 -------------------------------------------------------------------------

void PageBase::Send_485_Read(unsigned short usComm, unsigned short usLen)
{
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    if (usComm == kAddressRegister)
        Builder().Get_Address_Frame(ucSendBuf, nSendLen);
    else
        Builder().Read_Registers_Frame(ucSendBuf, nSendLen, usComm, usLen);
    Send_485_Frame();
}

void PageBase::Send_485_Frame()
{
    const bool bOwned = Operation_Open();
    emit Com_Write_Signal();
    After_Request(bOwned);
}

PageBase::ReplyKind PageBase::Take_485_Reply(const QByteArray &baFrame)
{
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    std::memcpy(ucRecvBuf, baFrame.constData(), std::min<int>(baFrame.size(), m_nRecvBufSize));
    m_nReplyDataCount = 0;
    if (!Is_485_Road())
        return ReplyKind::Refused;

    const Rs485Check check = Check_485_Reply(baFrame, message.ucFunc, message.usComm, nSlaveAddr);
    if (check != Rs485Check::Ok) {
        qDebug() << "reply refused:" << Rs485_Check_Name(check) << baFrame.toHex();
        return ReplyKind::Refused;
    }
    if (message.ucFunc != 0x03)
        return ReplyKind::WriteAck;
    m_nReplyDataCount = std::min<int>(ucRecvBuf[2], m_nRecvBufSize - 3);
    return ReplyKind::ReadData;
}

PageBase::RegisterStore PageBase::Store_Link_Register()
{
    switch (message.usComm) {
    case kAddressRegister:
        if (Reply_Data_Count() >= 1)
            nSlaveAddr = Reply_Data()[0];
        return RegisterStore::Stored;
    case kUnitRegister:
        if (Reply_Data_Count() >= 1)
            nUnit = Reply_Data()[0] == 1 ? 1 : 2;
        return RegisterStore::Stored;
    default:
        return RegisterStore::Unknown;
    }
}

void PageBase::Continue_485_Chain(RegisterStore store)
{
    if (store == RegisterStore::Stored)
        Log_Stored_Register();
    int nIndex = -1;
    for (int i = 0; i < m_lst485Chain.size(); ++i) {
        if (m_lst485Chain.at(i).usComm == message.usComm) {
            nIndex = i;
            break;
        }
    }
    if (store == RegisterStore::Unknown || nIndex < 0) {
        qDebug() << "reply for register" << message.usComm << "outside the chain";
        if (m_policy.bUnknownRegisterEndsRead)
            Chain_Done(0);
        return;
    }
    if (nIndex + 1 >= m_lst485Chain.size()) {
        Chain_Done(0);
        return;
    }
    const RegisterRead &next = m_lst485Chain.at(nIndex + 1);
    Request_Register(next.usComm, next.usLen);
}

void PageBase::Label_Link_Registers(const char *pAddress, const char *pUnit)
{
    m_strAddressLabel = QString::fromUtf8(pAddress);
    m_strUnitLabel = QString::fromUtf8(pUnit);
}

void PageBase::Log_Stored_Register() const
{
    if (message.usComm == kAddressRegister || message.usComm == kUnitRegister) {
        const bool bAddress = message.usComm == kAddressRegister;
        const QString &strLabel = bAddress ? m_strAddressLabel : m_strUnitLabel;
        if (!strLabel.isEmpty())
            qDebug().noquote() << strLabel << (bAddress ? nSlaveAddr : nUnit);
        return;
    }
    for (int i = 0; i < m_lstFields.size(); ++i) {
        const PageField &field = m_lstFields.at(i);
        if (field.eReg == RegValue::None || field.usReadRegister != message.usComm
            || field.strReadLabel.isEmpty())
            continue;
        QDebug line = qDebug().noquote();
        line << field.strReadLabel;
        if (field.eReg == RegValue::Date) {
            // The raw bytes: what made a date unreadable shows in them.
            const int nBytes = std::min(2 * int(field.usReadCount), kRecvBufSize - 3);
            for (int j = 0; j < nBytes; ++j)
                line << int(Reply_Data()[j]);
        } else if (field.eReg != RegValue::Text && field.eReg != RegValue::Block
            && m_lstStates.at(i).record.nKnown > 0) {
            // A value whose bytes did not all arrive was not stored: no number for it.
            line << m_lstStates.at(i).record.dValue;
        }
        return;
    }
}

// --- the RS-485 write queue -----------------------------------------------------------

void PageBase::Clear_Save_Queue()
{
    std::memset(ucSaveArr, 0, sizeof ucSaveArr);
    ucSaveCnt = 0;
    ucSaveNum = 0;
}

void PageBase::Queue_Save(unsigned char ucId)
{
    if (ucSaveCnt < kSaveQueueSize)
        ucSaveArr[ucSaveCnt++] = ucId;
}

unsigned char PageBase::Take_Save_Id()
{
    const unsigned char ucId = ucSaveArr[ucSaveNum];
    qDebug() << "Set_Value_Slot"
             << "ucSaveArr[ucSaveNum]" << ucId;
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    ++ucSaveNum;
    qDebug() << "usSaveNum:" << ucSaveNum << "ucSaveCnt" << ucSaveCnt << "ucSaveArr[ucSaveNum]" << ucId;
    return ucId;
}

unsigned char PageBase::Acknowledged_Save_Id() const { return ucSaveNum > 0 ? ucSaveArr[ucSaveNum - 1] : 0; }

// --- validation and messages ------------------------------------------------------------

void PageBase::Show_Setup_Failed(const QString &strChinese, const QString &strEnglish)
{
    if (comInfo.nLanguage == 1)
        QMessageBox::warning(this, QStringLiteral("设置失败"), strChinese);
    else
        QMessageBox::warning(this, QStringLiteral("Setup failed"), strEnglish);
}

void PageBase::Show_Block_Not_Whole()
{
    Show_Setup_Failed(QStringLiteral("设备未返回完整的参数块，未写入任何参数！"),
        QStringLiteral("The gauge did not send the whole parameter block; nothing was written."));
}

QString PageBase::Limit_Text(const QString &strText, double dLimit)
{
    return strText.arg(dLimit, 0, 'g', -1);
}

bool PageBase::Fields_Are_Numbers()
{
    bool bValid = true;
    for (int i = 0; i < m_lstFields.size(); ++i) {
        // What the gauge reported and the user left alone is never written, so
        // it may be no number ("nan", "inf").
        const QLineEdit *pEdit = m_lstStates.at(i).pEdit;
        if (!pEdit || !Changed(m_lstStates.at(i)))
            continue;
        float f = 0;
        int n = 0;
        switch (Number_Kind(m_lstFields.at(i))) {
        case NumberKind::Float:
            bValid = bValid && Field_Float(pEdit->text(), f) != FieldNumber::Invalid;
            break;
        case NumberKind::Integer:
            bValid = bValid && Field_Int(pEdit->text(), n) != FieldNumber::Invalid;
            break;
        case NumberKind::None:
            break;
        }
    }
    if (!bValid)
        Show_Setup_Failed(
            QStringLiteral("输入的数值无效！"), QStringLiteral("The entered value is not a valid number!"));
    return bValid;
}

void PageBase::Log_Save_Value(const PageField &field, const FieldState &state) const
{
    if (field.strSaveLabel.isEmpty() || !state.pEdit)
        return;
    // As the save reads the text: one that is no number counts as 0.
    const QString strText = state.pEdit->text();
    if (Number_Kind(field) == NumberKind::Float)
        qDebug().noquote() << field.strSaveLabel << strText.toFloat();
    else
        qDebug().noquote() << field.strSaveLabel << strText.toInt(nullptr, 10);
}

void PageBase::Select_Index(QComboBox *pCombo, int nIndex)
{
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

QString PageBase::Sensor_Tag_Text()
{
    return Is_485_Road() ? Latin1_Until_Zero(szSensorTag, sizeof szSensorTag) : strSensorTag;
}
