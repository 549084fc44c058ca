// Finding the gauge, checking every 10 seconds that it still answers, and
// keeping the live values of the header up to date.

#include "ui_zhujiemian.h"
#include "zhujiemian.h"

#include "com.h"
#include "hexconv.h"
#include "modbus.h"
#include "rs485reply.h"
#include "serialline.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QDebug>
#include <QPixmap>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kPollIntervalMs = 10000;
constexpr int kAutoCalibrationIntervalMs = 2100;
constexpr int kMissesTolerated = 2;
const double kFeet = Unit_Factor(LengthUnit::Feet);

// A value that is not known (NaN) shows empty.
QString number(double dValue, int nDecimals)
{
    return qIsNaN(dValue) ? QString() : QString::number(dValue, 'f', nDecimals);
}

const QStringList kHartPoll = { QStringLiteral("05 00 "), QStringLiteral("4A A0 "), QStringLiteral("90 09 "),
    QStringLiteral("11 01 "), QStringLiteral("13 01 "), QStringLiteral("20 00 ") };
const QStringList kHartFirstReads = { QStringLiteral("11 00 "), QStringLiteral("51 00 ") };

} // namespace

void zhujiemian::Open_Serial_Port(QString strPortName, QString strProtocol)
{
    if (!pSerialPort) {
        pSerialPort = new QSerialPort;
        connect(pSerialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { Port_Error(error); });
    } else if (pSerialPort->isOpen()) {
        pSerialPort->flush();
        pSerialPort->close();
    }
    pSerialPort->setPortName(strPortName);
    m_bHartStd = strProtocol == QLatin1String("HART_STD");
    if (!pSerialPort->open(QIODevice::ReadWrite)) {
        Show_Message(QObject::tr("串口已经被占用！  "));
        return;
    }
    m_bLineEchoes = false;
    Configure_Port();
    connect(pSerialPort, &QSerialPort::readyRead, this, &zhujiemian::Receive_Data, Qt::UniqueConnection);

    if (nConnected != 1) {
        for (;;) {
            Send_Probe(true);
            if (nConnected == 1)
                break;
            if (nConnectTimes > 4)
                return;
            ++nConnectTimes;
            ucSendTimeout = 0;
        }
    }

    nProbeMiss = 0;
    Show_Link_State();
    Show_Protocol_Rows();
    Temp_Timer->start(kPollIntervalMs);
}

void zhujiemian::Configure_Port()
{
    pSerialPort->setBaudRate(m_bHartStd ? QSerialPort::Baud1200 : QSerialPort::Baud9600);
    pSerialPort->setParity(m_bHartStd ? QSerialPort::OddParity : QSerialPort::NoParity);
    pSerialPort->setDataBits(QSerialPort::Data8);
    pSerialPort->setStopBits(QSerialPort::OneStop);
    pSerialPort->setFlowControl(QSerialPort::NoFlowControl);
}

void zhujiemian::Port_Error(int nError)
{
    // The adapter is gone (pulled, or the far end closed): a port left open in
    // that state wakes the event loop without end. The gauge counts as lost at
    // once; the next operation or poll opens the port again.
    if (!pSerialPort->isOpen()
        || !Serial_Port_Lost(*pSerialPort, static_cast<QSerialPort::SerialPortError>(nError)))
        return;
    qDebug() << "serial port lost:" << nError << pSerialPort->errorString();
    {
        // Whatever the port reports while it closes a dead line is no news, and
        // must not close it a second time.
        const QSignalBlocker quiet(pSerialPort);
        pSerialPort->close();
    }
    Port_Receive_Data_Timer->stop();
    cmdInfo.baRecvBuf.clear();
    nConnected = 0;
    nProbeMiss = kMissesTolerated + 1;
    Show_Link_State();
    // Only a request still waiting for its answer is cut off, and given up on
    // either road: the page then puts back whatever the gauge did not
    // acknowledge. With none waiting, an open operation (a calibration run
    // between two polls, a page inside its first second, or handling an
    // answer it already has, as the diagnosis page does for a second before
    // its curves) ends at its next request, which is refused: ending it here
    // as well would say it twice, and the page would go on unaware.
    bool bCutOff = false;
    for (PendingSend *pSend : std::as_const(m_pendingSends)) {
        if (pSend->outcome == SendOutcome::None) {
            pSend->outcome = SendOutcome::GivenUp;
            bCutOff = true;
        }
    }
    if (!bCutOff)
        return;
    Send_Timer->stop();
    ucSendTimeout = 1;
    nResendTimes = 0;
    Wake_Waits();
    Give_Up();
}

void zhujiemian::Find_Lost_Gauge()
{
    // Plugged in again since the port was lost: an operation must not fail
    // until the next poll, which the operation itself holds off.
    if (!pSerialPort || m_bPolling)
        return;
    if (!pSerialPort->isOpen() && !Reopen_Port())
        return;
    if (nConnected == 1 || nProbeMiss <= kMissesTolerated)
        return;
    Send_Probe(false);
    if (nConnected == 1)
        nProbeMiss = 0;
    Show_Link_State();
}

void zhujiemian::Show_Link_State()
{
    ui->Bottom->setPixmap(QPixmap(nConnected == 1 ? QStringLiteral(":/Image/bottom_green.png")
                                                  : QStringLiteral(":/Image/bottom-red_.png")));
}

bool zhujiemian::Reopen_Port()
{
    // Silently: this runs at every poll tick until the adapter is back.
    if (!pSerialPort->open(QIODevice::ReadWrite)) {
        pSerialPort->clearError();
        return false;
    }
    m_bLineEchoes = false;
    Configure_Port();
    return true;
}

void zhujiemian::Send_Probe(bool bNewBuilder)
{
    // Stale or corrupt bytes from before must not hide the answer to this probe.
    cmdInfo.baRecvBuf.clear();
    m_bSendingWrite = false;
    if (comInfo.nProtocol == 1) {
        if (bNewBuilder || !pModbus) {
            delete pModbus;
            pModbus = new modbus;
        }
        qDebug() << "Get_Address_Slot()";
        unsigned char ucBuf[kModbusCallerBufferSize] = {};
        int nLen = 0;
        const QByteArray baFrame = pModbus->Get_Address_Frame(ucBuf, nLen);
        Send_Frame_Data(0, 0, 0, baFrame, nLen);
    } else if (comInfo.nProtocol == 2) {
        Send_Hex_Data(strProbeFrame);
    } else {
        Send_Hex_Data(strProbeFrameTail);
    }
}

void zhujiemian::Show_Protocol_Rows()
{
    const bool bHart = comInfo.nProtocol != 1;
    ui->Current_Level->setVisible(bHart);
    ui->Current_Level_Unit->setVisible(bHart);
    ui->Current_Level_Value->setVisible(bHart);
    ui->Current_Percent->setVisible(bHart);
    ui->Current_Percent_Unit->setVisible(bHart);
    ui->Current_Percent_Value->setVisible(bHart);
}

void zhujiemian::Temp_Handle_Timer()
{
    // A tick that comes while the previous probe and poll still wait is dropped:
    // a nested probe would clear nConnected under a request in flight.
    if (m_bPolling)
        return;
    m_bPolling = true;

    qDebug() << "Get_Address_Slot()";
    nConnected = 0;
    if (pSerialPort && !pSerialPort->isOpen() && !Reopen_Port()) {
        Show_Link_State();
        m_bPolling = false;
        Run_Deferred_Action();
        return;
    }
    Send_Probe(false);
    if (nConnected == 1) {
        nProbeMiss = 0;
    } else if (++nProbeMiss <= kMissesTolerated) {
        nConnected = 1;
    } else {
        nProbeMiss = kMissesTolerated + 1;
    }
    Show_Link_State();

    if (nRecvPage == 8 && nConnected == 1)
        Poll_Live_Values();

    m_bPolling = false;
    Run_Deferred_Action();
}

void zhujiemian::Poll_Live_Values()
{
    if (comInfo.nProtocol != 1) {
        for (const QString &strCommand : kHartPoll) {
            Read_Data_Slot(strCommand);
            // A gauge that stopped answering is not asked again until a probe finds it.
            if (lastSendOutcome == SendOutcome::GivenUp)
                return;
        }
        return;
    }
    if (!pModbus)
        pModbus = new modbus;
    unsigned char ucBuf[kModbusCallerBufferSize] = {};
    int nLen = 0;
    // A late answer looks just like the answer to the next request: after a
    // request without one, the poll stops and the next probe decides.
    const auto send = [&](const QByteArray &baFrame) {
        Send_Frame_Data(message.ucFunc, message.usComm, nRecvLen, baFrame, nLen);
        return lastSendOutcome == SendOutcome::Replied;
    };
    send(pModbus->Read_Registers_Frame(ucBuf, nLen, 0x000C, 1))
        && send(pModbus->Read_Value_Frame(ucBuf, nLen, 1))
        && send(pModbus->Read_Registers_Frame(ucBuf, nLen, 0x006D, 1))
        && send(pModbus->Read_Registers_Frame(ucBuf, nLen, 0x0007, 2))
        && send(pModbus->Read_Registers_Frame(ucBuf, nLen, 0x0008, 2));
}

void zhujiemian::Initial_Read()
{
    m_bPolling = true;
    if (comInfo.nProtocol != 1) {
        for (const QString &strCommand : kHartFirstReads)
            Read_Data_Slot(strCommand);
        for (const QString &strCommand : kHartPoll.mid(1)) {
            Read_Data_Slot(strCommand);
            if (lastSendOutcome == SendOutcome::GivenUp)
                break;
        }
    } else {
        delete pModbus;
        pModbus = new modbus;
        qDebug() << "Get_Address_Slot()";
        unsigned char ucBuf[kModbusCallerBufferSize] = {};
        int nLen = 0;
        QByteArray baFrame = pModbus->Read_Registers_Frame(ucBuf, nLen, 0x002A, 6);
        Send_Frame_Data(0, 0, 0, baFrame, nLen);
        baFrame = pModbus->Read_Registers_Frame(ucBuf, nLen, 0x0026, 7);
        Send_Frame_Data(0, 0, 0, baFrame, nLen);
        Poll_Live_Values();
    }
    m_bPolling = false;
    Run_Deferred_Action();
}

void zhujiemian::Decode_Idle_Hart(const QString &strPayload)
{
    const int nLength = strPayload.length();
    const QString c0 = cmdInfo.lstCommand.value(0);
    const QString c1 = cmdInfo.lstCommand.value(1);
    const auto is
        = [&](const char *a, const char *b) { return c0 == QLatin1String(a) && c1 == QLatin1String(b); };
    // The float at character nAt; a reply that does not carry it whole leaves it unknown.
    const auto floatAt
        = [&](int nAt) { return nLength >= nAt + 8 ? Hart_Signed_Float(strPayload, nAt) : float(qQNaN()); };

    if (is("4a", "a0")) {
        ui->Board_Temp_Value->setText(number(floatAt(0), 1));
        ui->Probe_Temp_Value->setText(number(floatAt(8), 1));
    } else if (is("90", "09")) {
        fSpaceLevel = floatAt(0);
        double dShown = fSpaceLevel;
        ui->Space_Level_Unit->setText(QStringLiteral("m"));
        if (Hart_Length_Unit() == LengthUnit::Feet) {
            dShown /= kFeet;
            ui->Space_Level_Unit->setText(QStringLiteral("ft"));
        }
        ui->Space_Level_Value->setText(number(dShown, 3));
    } else if (is("11", "01")) {
        fMinDist = floatAt(0);
    } else if (is("13", "01")) {
        fMaxDist = floatAt(0);
        // The height of the surface above the empty point.
        const double dLevel = fMinDist - fSpaceLevel;
        if (qIsNaN(dLevel))
            fLevelPercent = qQNaN();
        else if (fMinDist != fMaxDist) // equal adjustments give no span: the percentage keeps its last value
            fLevelPercent = static_cast<float>(dLevel / (fMinDist - fMaxDist) * 100);
        ui->Current_Percent_Value->setText(number(fLevelPercent, 2));
        Show_Level(dLevel, Hart_Length_Unit());
    } else if (is("13", "09")) {
        fCurrentOut = floatAt(0);
        ui->Current_Level_Unit->setText(QStringLiteral("mA"));
        ui->Current_Level_Value->setText(number(fCurrentOut, 1));
    } else if (is("20", "00")) {
        if (nLength < 2)
            fCurrentOut = qQNaN();
        else if (strPayload.left(2) == QLatin1String("02"))
            fCurrentOut = (1 - fLevelPercent / 100) * 16 + 4;
        else
            fCurrentOut = fLevelPercent / 100 * 16 + 4;
        ui->Current_Level_Unit->setText(QStringLiteral("mA"));
        ui->Current_Level_Value->setText(number(fCurrentOut, 3));
    } else if (nLength == 2) {
        nHartUnit = Hart_Code(strPayload) - 1;
    } else if (nLength == 30 && is("11", "00")) {
        strSensorTag = Hart_Tag_Text(strPayload);
    } else if (nLength == 26) {
        std::memset(ucDeviceCode, 0, sizeof ucDeviceCode);
        for (int i = 0; i < 13; ++i) {
            const int nByte = strPayload.mid(2 * i, 2).toInt(nullptr, 16);
            if (nByte == 0)
                break;
            ucDeviceCode[i] = static_cast<unsigned char>(nByte);
        }
        update();
    }
}

void zhujiemian::Show_Level(double dLevel, LengthUnit unit)
{
    // A level takes the distance and the low adjustment of its own poll: the
    // next one needs both read again, never an earlier reading.
    fSpaceLevel = qQNaN();
    fSpaceLevel485 = qQNaN();
    fMinDist = qQNaN();
    ui->Level_Unit->setText(Unit_Name(unit));
    ui->Level_Value->setText(number(Metres_To_Shown(dLevel, unit), 3));
}

void zhujiemian::Decode_Idle_485(const QByteArray &baFrame)
{
    const int n = baFrame.size();
    // A reply that fails its check would put wrong values into the header.
    const Rs485Check check = Check_485_Reply(baFrame, request.ucFunc, request.usComm, nSlaveAddr);
    if (check != Rs485Check::Ok) {
        qDebug() << "idle reply dropped:" << Rs485_Check_Name(check);
        return;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(baFrame.constData());
    const int nData = n - 5; // never the CRC
    const unsigned char *pData = p + 3;
    // A value whose bytes the reply did not carry is unknown: NaN, shown empty.
    const auto floatAt = [&](int nAt, float (*decode)(const unsigned char *)) {
        return nData >= nAt + 4 ? decode(pData + nAt) : float(qQNaN());
    };

    switch (request.usComm) {
    case 0x000C: {
        if (nData < 1)
            return;
        nUnit = pData[0] == 1 ? 1 : 2;
        const QString strUnit = Unit_Name(Rs485_Length_Unit());
        ui->Space_Level_Unit->setText(strUnit);
        ui->Level_Unit->setText(strUnit);
        break;
    }
    case 0x0001:
        qDebug() << "获取距离";
        fSpaceLevel485 = nData >= 2 ? static_cast<float>((pData[0] * 256 + pData[1]) / 1000.0) : qQNaN();
        ui->Space_Level_Value->setText(number(Metres_To_Shown(fSpaceLevel485, Rs485_Length_Unit()), 3));
        break;
    case 0x0007:
        fMinDist = floatAt(0, Be_Float);
        break;
    case 0x0008: {
        fMaxDist = floatAt(0, Be_Float);
        // The height of the surface above the empty point.
        Show_Level(fMinDist - fSpaceLevel485, Rs485_Length_Unit());
        break;
    }
    case 0x002A:
        std::memset(szSensorTag, 0, 15);
        std::memcpy(szSensorTag, pData, std::min(15, nData));
        break;
    case 0x0026:
        std::memset(ucDeviceCode, 0, sizeof ucDeviceCode);
        std::memcpy(ucDeviceCode, pData, std::min(13, nData));
        update();
        break;
    case 0x006D:
        qDebug() << "获取温度";
        ui->Board_Temp_Value->setText(number(floatAt(0, Le_Float), 1));
        ui->Probe_Temp_Value->setText(number(floatAt(4, Le_Float), 1));
        break;
    case 0x0100:
        if (nData >= 1)
            nSlaveAddr = pData[0];
        break;
    default:
        break;
    }
}

void zhujiemian::Auto_Calibration_Temp_Slot(int nFlag)
{
    if (nFlag == 1) {
        Temp_Timer->stop();
        // The run opens no operation of its own and its polls never reopen the
        // port: a gauge plugged in again must be found now, not at the next
        // 10-second poll, which the run holds off.
        Find_Lost_Gauge();
        Sleep_MSec(1000);
        Auto_Calibration_Timer->start(kAutoCalibrationIntervalMs);
    } else {
        Auto_Calibration_Timer->stop();
        Sleep_MSec(1500);
        Temp_Timer->start(kPollIntervalMs);
    }
}

void zhujiemian::Auto_Calibration_Handle_Timer()
{
    if (m_bInAutoCalibration)
        return;
    m_bInAutoCalibration = true;
    Read_Data_Slot(QStringLiteral("90 09 "));
    m_bInAutoCalibration = false;
}

void zhujiemian::Run_When_Idle(std::function<void()> action)
{
    m_lstWaitingActions.append(std::move(action));
    if (!m_bPolling && !m_bRunningWaiting && m_lstWaitingActions.size() == 1) {
        // At once, but as the head of the queue: a press that comes while it
        // talks to the gauge (a button its page leaves enabled) waits behind it
        // instead of running inside its operation.
        Run_Waiting_Actions();
        return;
    }
    // The press counts from now, as if its operation had begun: the pages lock
    // as they would, so that no second press (nor an edit its read would wipe
    // out) comes between it and the gauge.
    m_bLockedForWaiting = true;
    Set_All_Enabled(false);
}

void zhujiemian::Run_Deferred_Action()
{
    if (m_lstWaitingActions.isEmpty())
        return;
    // Run from the event loop, once the waits of the poll have unwound.
    QTimer::singleShot(0, this, &zhujiemian::Run_Waiting_Actions);
}

void zhujiemian::Run_Waiting_Actions()
{
    // Inside an action that waits for the gauge, the outer call goes on with
    // the rest; a poll come meanwhile runs them when it ends.
    if (m_bRunningWaiting)
        return;
    m_bRunningWaiting = true;
    while (!m_bPolling && !m_lstWaitingActions.isEmpty())
        m_lstWaitingActions.takeFirst()();
    m_bRunningWaiting = false;
    // An action refused before it opened an operation leaves the lock to us.
    if (m_lstWaitingActions.isEmpty() && std::exchange(m_bLockedForWaiting, false))
        Set_All_Enabled(true);
}
