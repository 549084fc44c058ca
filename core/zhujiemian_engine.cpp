// The request and reply engine of the main window: one request in flight, the
// reply found by 400 ms of silence, checked and handed to the page that owns
// the operation; HART requests resent and given up on time-out.

#include "zhujiemian.h"

#include "com.h"
#include "hartcut.h"
#include "hartreply.h"
#include "hexconv.h"
#include "loading.h"
#include "log.h"
#include "modbus.h"
#include "ownecho.h"
#include "pagebase.h"
#include "rs485find.h"
#include "rs485probe.h"
#include "rs485reply.h"
#include "showmessage.h"

#include <QDebug>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kHartTimeoutMs = 2000;
constexpr int kLongWaitMs = 4500;
constexpr int kModbusWaitMs = 1000;
constexpr int kEndOfReplyMs = 400;
constexpr int kRecvArrSize = 2000;
constexpr int kHartTrailerBytes = 5;

// The longest HART reply: 20 preambles, a long frame with 255 data bytes (ten
// bytes around them) and the trailer.
constexpr int kLongestHartReplyBytes = 20 + 10 + 255 + kHartTrailerBytes;
// The longest Modbus RTU answer the search takes: a read with 255 data bytes.
constexpr int kLongestModbusReplyBytes = 5 + 255;
// Room for an adapter that hands bytes on late and a busy machine.
constexpr int kReplyOverrunSpareMs = 500;

// How long a request waits for a reply that has begun: all of the longest
// reply on the line, its end of silence and some room. A line that is still
// not silent after that carries no reply of ours, only noise.
constexpr int replyOverrunMs(int nBytes, int nBaud, int nBitsPerByte)
{
    return (nBytes * nBitsPerByte * 1000 + nBaud - 1) / nBaud + kEndOfReplyMs + kReplyOverrunSpareMs;
}

// 8N1 at 9600 baud (about 1.2 s), 8O1 at 1200 baud (about 3.5 s).
constexpr int kReplyOverrunMs = replyOverrunMs(kLongestHartReplyBytes, 9600, 10);
constexpr int kReplyOverrunStdMs = replyOverrunMs(kLongestHartReplyBytes, 1200, 11);
// RS-485, 8N1 at 9600 baud (about 1.2 s).
constexpr int kReplyOverrun485Ms = replyOverrunMs(kLongestModbusReplyBytes, 9600, 10);

} // namespace

void zhujiemian::Mark_Pending(SendOutcome outcome)
{
    if (!m_pendingSends.isEmpty())
        m_pendingSends.last()->outcome = outcome;
}

bool zhujiemian::Page_Request_Refused()
{
    // A gauge that missed three probes in a row counts as lost: a page's request
    // ends at once, as after the time-outs, so nothing stays locked.
    if (nRecvPage == 8 || nConnected == 1 || nProbeMiss < 3)
        return false;
    Give_Up();
    lastSendOutcome = SendOutcome::GivenUp;
    return true;
}

void zhujiemian::Give_Up()
{
    // The owner goes back to idle first: a late reply while the box is open must
    // not reach the page whose operation just ended.
    const bool bPageOperation = nRecvPage != 8;
    nRecvPage = 8;
    if (bPageOperation) {
        Read_Save_Temp_Slot(0);
        Show_Message(QStringLiteral("Communication error"));
    }
}

void zhujiemian::Read_Data_Slot(QString strInner)
{
    if (Page_Request_Refused())
        return;
    cmdInfo.baRecvBuf.clear();
    cmdInfo.lstReadCommand = strInner.split(QLatin1Char(' '));
    cmdInfo.strLastCommand = strInner;
    m_bSendingWrite = false;
    const QString strFrame = comInfo.nProtocol == 0 ? pCom->Build_Hart_Read_Frame(strInner)
                                                    : pCom->Build_Hart_Std_Read_Frame(strInner);
    Send_Hex_Data(strFrame);
}

void zhujiemian::Write_Data_Slot(QString strInner)
{
    if (Page_Request_Refused())
        return;
    cmdInfo.lstCommand = strInner.split(QLatin1Char(' '));
    cmdInfo.strLastCommand = strInner;
    m_bSendingWrite = true;
    const QString strFrame = comInfo.nProtocol == 0 ? pCom->Build_Hart_Write_Frame(strInner)
                                                    : pCom->Build_Hart_Std_Write_Frame(strInner);
    Send_Hex_Data(strFrame);
}

void zhujiemian::Com_Write_Slot()
{
    if (Page_Request_Refused())
        return;
    cmdInfo.baRecvBuf.clear();
    Send_Frame_Data(request.ucFunc, request.usComm, nRecvLen, baSendFrame, nSendLen);
}

void zhujiemian::Send_Hex_Data(QString strFrame)
{
    PendingSend send;
    send.bWrite = m_bSendingWrite;
    m_bSendingWrite = false;
    if (strFrame.isEmpty()) {
        // A refused frame is never written: it would resend whatever came before.
        lastSendOutcome = SendOutcome::None;
        return;
    }

    qDebug().noquote() << strFrame;
    QByteArray baBytes;
    Hex_Text_To_Bytes(strFrame, baBytes);
    Write_Request(baBytes);
    ucSendTimeout = 0;
    ucRecvFinish = 0;
    m_bTimeoutPostponed = false;
    QEventLoop loop;
    send.pLoop = &loop;
    m_pendingSends.append(&send);
    Send_Timer->start(nLongWait == 1 ? kLongWaitMs : kHartTimeoutMs);
    while (ucRecvFinish != 1 && ucSendTimeout != 1) {
        if (!Wait_In(loop))
            break;
    }
    qDebug() << "Send end";
    Send_Timer->stop();
    m_bTimeoutPostponed = false;
    m_pendingSends.removeOne(&send);
    lastSendOutcome = send.outcome == SendOutcome::None ? SendOutcome::GivenUp : send.outcome;
}

void zhujiemian::Send_Frame_Data(
    unsigned char ucFunc, unsigned short usComm, int nExpected, QByteArray baFrame, int nLen)
{
    message.ucFunc = ucFunc;
    message.usComm = usComm;
    nRecvLen = nExpected;
    baSendFrame = baFrame;
    nFrameLen = nLen;
    if (baFrame.isEmpty()) {
        lastSendOutcome = SendOutcome::None;
        return;
    }

    PendingSend send;
    QEventLoop loop;
    send.pLoop = &loop;
    m_pendingSends.append(&send);
    Write_Request(baFrame);
    Sleep_MSec(nLongWait == 1 ? kLongWaitMs : kModbusWaitMs);
    // A reply that began late is still coming in: wait for its end of silence
    // before calling it missing, and for the rest of an answer that an adapter
    // paused, but no longer than the longest answer takes. A line that never
    // falls silent (an unbiased or busy bus) carries noise.
    QTimer overrun;
    overrun.setSingleShot(true);
    connect(&overrun, &QTimer::timeout, &loop, &QEventLoop::quit);
    overrun.start(kReplyOverrun485Ms);
    while (send.outcome == SendOutcome::None && overrun.isActive()
        && (Port_Receive_Data_Timer->isActive() || send.bAnswerBegun)) {
        if (!Wait_In(loop))
            break;
    }
    // A possible frame beginning around the answer kept the search waiting,
    // since the answer could have been bytes of its data or a late one in
    // front of its own; with the wait over, one in front never grew and the
    // answer stands, one behind never came whole and there is none. Bytes
    // still coming in were never examined: this look logs them and cuts the
    // adapter's echo like any other, and no end of silence after it looks
    // again. On a line that never falls silent it is the only look.
    if (send.outcome == SendOutcome::None && comInfo.nProtocol == 1 && !cmdInfo.baRecvBuf.isEmpty())
        Examine_Received(Rs485Search::WaitOver);
    qDebug() << "Send end";
    m_pendingSends.removeOne(&send);
    lastSendOutcome = send.outcome == SendOutcome::None ? SendOutcome::NoReply : send.outcome;
}

bool zhujiemian::Wait_In(QEventLoop &loop)
{
    // Once the application quits (the wizard closed while the gauge is asked)
    // an event loop returns at once without running: no time-out, end of
    // silence or reply can end the wait any more, and waiting on would spin
    // for ever. The wait ends as if its time were up.
    return loop.exec() >= 0;
}

void zhujiemian::Write_Request(const QByteArray &baBytes)
{
    // Whatever came before this request (noise, a late answer) must not be read
    // as its answer.
    cmdInfo.baRecvBuf.clear();
    Port_Receive_Data_Timer->stop();
    Wake_Waits(); // a wait for the end of a reply that was just cleared away
    m_baSent = baBytes;
    m_bEchoCut = false;
    if (pSerialPort && pSerialPort->isOpen())
        pSerialPort->write(baBytes);
}

void zhujiemian::Wake_Waits()
{
    for (PendingSend *pSend : std::as_const(m_pendingSends)) {
        if (pSend->pLoop)
            pSend->pLoop->quit();
    }
}

void zhujiemian::Receive_Data()
{
    if (!pSerialPort)
        return;
    const QByteArray baData = pSerialPort->readAll();
    if (baData.isNull() || baData.isEmpty())
        return;
    // Nobody asked: a late answer must not be kept for the next request.
    if (m_pendingSends.isEmpty())
        return;
    cmdInfo.baRecvBuf.append(baData);
    Port_Receive_Data_Timer->start(kEndOfReplyMs);
}

void zhujiemian::Port_Receive_Data_Handle_Timer()
{
    Examine_Received(Rs485Search::WhileWaiting);
    Wake_Waits();
}

int zhujiemian::Copy_Received()
{
    std::memset(ucRecvArr, 0, sizeof ucRecvArr);
    const int nCount = std::min<int>(cmdInfo.baRecvBuf.size(), kRecvArrSize);
    std::memcpy(ucRecvArr, cmdInfo.baRecvBuf.constData(), nCount);
    return nCount;
}

void zhujiemian::Examine_Received(Rs485Search search)
{
    const QString strHex = QString::fromLatin1(cmdInfo.baRecvBuf.toHex());
    qDebug() << "receive" << strHex;
    Log::Get_Instance()->Write_Log(strHex);
    Port_Receive_Data_Timer->stop();
    if (m_pendingSends.isEmpty()) {
        cmdInfo.baRecvBuf.clear();
        return;
    }
    const int nCount = Cut_Echo();
    if (comInfo.nProtocol == 1)
        Rs485_Reply(nCount, search);
    else
        Hart_Reply(nCount);
}

void zhujiemian::Hart_Reply(int nCount)
{
    // The time-out that fell while these bytes came in counts now, unless they
    // answer the request.
    const bool bTimeoutDue = std::exchange(m_bTimeoutPostponed, false);
    const auto unanswered = [this, bTimeoutDue] {
        if (bTimeoutDue)
            Send_Handle_Timer();
    };
    if (nCount == 0) {
        cmdInfo.baRecvBuf.clear();
        unanswered();
        return;
    }

    const HartFound found = Find_Hart_Reply(cmdInfo.baRecvBuf, m_baSent);
    switch (found.verdict) {
    case HartVerdict::Waiting:
        qDebug() << "no answer in the buffer:" << Hart_Reject_Name(found.reject);
        cmdInfo.baRecvBuf.remove(0, found.nKeepFrom);
        unanswered();
        return;
    case HartVerdict::Garbled:
        // The gauge got our frame garbled: as if it had not answered.
        qDebug() << "the gauge received our request garbled";
        cmdInfo.baRecvBuf.clear();
        Send_Timer->stop();
        Send_Handle_Timer();
        return;
    case HartVerdict::DeviceError:
        qDebug() << "response code" << found.ucResponseCode;
        cmdInfo.baRecvBuf.clear();
        Send_Timer->stop();
        ucSendTimeout = 1;
        nResendTimes = 0;
        Mark_Pending(SendOutcome::GivenUp);
        Give_Up();
        return;
    case HartVerdict::Accepted:
        break;
    }

    const HartCut cut = Cut_Hart_Reply(cmdInfo.baRecvBuf, found);
    // The pages that read the raw bytes get the frame from its first preamble,
    // with the trailer that follows it on "QVK_HART".
    const int nTrailer = comInfo.nProtocol == 0 ? kHartTrailerBytes : 0;
    cmdInfo.baRecvBuf = cmdInfo.baRecvBuf.mid(found.nStart, found.nEnd - found.nStart + nTrailer);
    Copy_Received();

    if (nConnected == 0) {
        cmdInfo.baRecvBuf.clear();
        // Only a reply to command 0 (short frame) names the gauge.
        if (cut.strLongAddr.isEmpty()) {
            unanswered();
            return;
        }
        nResendTimes = 0;
        ucRecvFinish = 1;
        Mark_Pending(SendOutcome::Replied);
        comInfo.strLongAddr = cut.strLongAddr;
        qDebug() << "long address" << comInfo.strLongAddr;
        nConnected = 1;
        return;
    }

    nResendTimes = 0;
    ucRecvFinish = 1;
    if (cut.bWriteAcknowledged) {
        Mark_Pending(SendOutcome::Acknowledged);
        cmdInfo.baRecvBuf.clear();
        return;
    }

    cmdInfo.lstCommand = cut.lstCommand;
    Mark_Pending(SendOutcome::Replied);

    Dispatch_Hart(cut.strPayload);
    cmdInfo.baRecvBuf.clear();
}

void zhujiemian::Dispatch_Hart(const QString &strPayload)
{
    if (PageBase *pPage = Page_At(nRecvPage))
        pPage->Deliver_Hart_Reply(strPayload, cmdInfo.baRecvBuf);
    else
        Decode_Idle_Hart(strPayload);
}

int zhujiemian::Cut_Echo()
{
    // Only the first copy of the request is the adapter's: on a line that
    // echoes, the answer to a single Modbus write is a second copy, in the
    // same burst or a later one.
    if (!m_bEchoCut && Cut_Own_Echo(cmdInfo.baRecvBuf, m_baSent, m_bLineEchoes)) {
        qDebug() << "own request echoed";
        m_bEchoCut = true;
        // An echo that cannot be the answer shows what the adapter does.
        if (!Answer_Is_Copy(m_baSent))
            m_bLineEchoes = true;
    }
    return Copy_Received();
}

void zhujiemian::Rs485_Reply(int nCount, Rs485Search search)
{
    const QByteArray baReceived = cmdInfo.baRecvBuf.left(nCount);
    if (nConnected == 0) {
        int nAddress = 0;
        int nKeepFrom = 0;
        bool bAnswerBegun = false;
        const Rs485Probe result
            = Check_485_Probe_Reply(baReceived, nAddress, nKeepFrom, bAnswerBegun, search);
        // The probe's answer is waited for like any other, and only while
        // this look shows it begun: a refusal that came whole, or our own
        // echo once all of it is there and cut away, leaves nothing to wait for.
        m_pendingSends.last()->bAnswerBegun = bAnswerBegun;
        if (result == Rs485Probe::NeedMore) {
            cmdInfo.baRecvBuf.remove(0, nKeepFrom); // later bytes may complete what is left
            return;
        }
        if (result != Rs485Probe::Address) {
            qDebug() << "probe reply dropped:" << Rs485_Probe_Name(result);
            cmdInfo.baRecvBuf.clear();
            return;
        }
        nResendTimes = 0;
        ucRecvFinish = 1;
        nSlaveAddr = nAddress;
        nConnected = 1;
        Mark_Pending(SendOutcome::Replied);
        cmdInfo.baRecvBuf.clear();
        return;
    }
    if (nCount == 0)
        return; // only our own echo so far

    const Rs485Found found = Find_485_Reply(baReceived, Rs485_Asked_By(m_baSent), search);
    if (found.verdict == Rs485Verdict::Waiting) {
        qDebug() << "no answer in the buffer yet";
        cmdInfo.baRecvBuf.remove(0, found.nKeepFrom);
        m_pendingSends.last()->bAnswerBegun = found.bAnswerBegun;
        return;
    }
    nResendTimes = 0;
    ucRecvFinish = 1;
    Mark_Pending(SendOutcome::Replied);
    // The page reads its values from fixed offsets: it gets the answer alone.
    Dispatch_485(baReceived.mid(found.nStart, found.nLength));
    cmdInfo.baRecvBuf.clear();
}

void zhujiemian::Dispatch_485(const QByteArray &baFrame)
{
    PageBase *pPage = Page_At(nRecvPage);
    switch (pPage ? pPage->Rs485_Replies() : PageBase::Rs485Replies::DecodedAsIdle) {
    case PageBase::Rs485Replies::Parsed:
        pPage->Deliver_485_Reply(baFrame);
        break;
    case PageBase::Rs485Replies::Dropped:
        break;
    case PageBase::Rs485Replies::DecodedAsIdle:
        Decode_Idle_485(baFrame);
        break;
    }
}

void zhujiemian::Send_Handle_Timer()
{
    qDebug() << "Send timeout";
    Send_Timer->stop();
    // A reply that has begun is not missing: its end of silence decides. The
    // resend would clear it away, and a write would be carried out twice.
    if (!m_bTimeoutPostponed && Port_Receive_Data_Timer->isActive()) {
        qDebug() << "a reply is coming in: the time-out waits for its end";
        m_bTimeoutPostponed = true;
        Send_Timer->start(m_bHartStd ? kReplyOverrunStdMs : kReplyOverrunMs);
        return;
    }
    m_bTimeoutPostponed = false;
    Wake_Waits();
    if (nConnected != 1) {
        ucSendTimeout = 1;
        Mark_Pending(SendOutcome::GivenUp);
        return;
    }
    if (nResendTimes > 2) {
        ucSendTimeout = 1;
        nResendTimes = 0;
        Mark_Pending(SendOutcome::GivenUp);
        Give_Up();
        return;
    }
    if (ucRecvFinish != 0)
        return;

    ++nResendTimes;
    ucSendTimeout = 1;
    if (comInfo.nProtocol == 1)
        return;
    PendingSend *pTimedOut = m_pendingSends.isEmpty() ? nullptr : m_pendingSends.last();
    // A write goes out again as a write: resent as a read it would not change the gauge.
    if (pTimedOut && pTimedOut->bWrite)
        Write_Data_Slot(cmdInfo.strLastCommand);
    else
        Read_Data_Slot(cmdInfo.strLastCommand);
    // The request that timed out ends the way its resend ended.
    if (pTimedOut && m_pendingSends.contains(pTimedOut))
        pTimedOut->outcome = lastSendOutcome;
}

void zhujiemian::Read_Save_Temp_Slot(int nFlag)
{
    switch (nFlag) {
    case 1:
        pLoading->show();
        pLoading->move(450, 278);
        Set_All_Enabled(false);
        Temp_Timer->stop();
        Find_Lost_Gauge();
        ucSendTimeout = 0;
        Sleep_MSec(1000);
        break;
    case 0:
        pLoading->close();
        Set_All_Enabled(true);
        Temp_Timer->start(10000);
        break;
    case 2:
        nConnected = 0;
        Send_Probe(false);
        break;
    default:
        break;
    }
}
