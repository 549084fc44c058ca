// The diagnosis page's RS-485 read: the value registers, then the chosen
// curves in five numbered packets each (or the history), with three retries
// for a packet that carries the wrong number, and the drawing.

#include "ui_zhenduan.h"
#include "zhenduan.h"

#include "echoframes.h"
#include "linkstate.h"
#include "log.h"
#include "valuecodec.h"

#include <QDebug>
#include <QMessageBox>

#include <algorithm>
#include <cstring>

namespace {

constexpr float kFeetPerMetre = 0.3048f; // a single on this road
constexpr int kMaxRetries = 3;
constexpr int kCurvePackets = 5;
constexpr int kLargestPointCount = 0xFFFF;
constexpr qint32 kDeviceTypePoints = 1024;
constexpr int kUncountedPoints = 3; // register 0x0075 counts three points more than a curve has

constexpr unsigned short kRange = 0x0004; // usReg_Range
constexpr unsigned short kFalseEchoSettings = 0x0060; // usReg_FalseEcho_Settings
constexpr unsigned short kActFilDist = 0x006E; // usReg_Act_Fil_Dist
constexpr unsigned short kMeasReliability = 0x0058; // usReg_Meas_Reliability
constexpr unsigned short kSensorStatus = 0x006C; // usReg_Sensor_Status
constexpr unsigned short kDeviceType = 0x0069; // usReg_Device_Type
constexpr unsigned short kCurvePointNum = 0x0075; // usReg_Curve_Point_Num
constexpr unsigned short kHistoryTotal = 0x007B; // usReg_History_Total
constexpr unsigned short kHistoryCurve = 0x007C; // usReg_History_Curve

struct Rs485Curve {
    int nCurve; // as zhenduan::Wave
    unsigned short usCount; // usReg_Echo_Packet_Num, usReg_Filter_Packet_Num, usReg_FalseEcho_Packet_Num
    unsigned short usPacket; // usReg_Echo_Curve, usReg_Filter_Curve, usReg_FalseEcho_Curve
    unsigned short usLaterPacketCount; // registers asked for packets 2 to 5
    const char *pPacketText;
    const char *pCountText;
};

constexpr Rs485Curve kCurves[] = {
    { 0, 0x0071, 0x006F, 1, "获取回波曲线数据", "获取回波点数" },
    { 1, 0x0072, 0x0070, 1, "获取包络线数据", "获取滤波曲线点数" },
    { 2, 0x0073, 0x0061, 2, "获取虚假回波曲线数据", nullptr },
};

const Rs485Curve *Curve_Where(unsigned short Rs485Curve::*pRegister, unsigned short usRegister)
{
    for (const Rs485Curve &curve : kCurves)
        if (curve.*pRegister == usRegister)
            return &curve;
    return nullptr;
}

float From_Gauge_Unit(float fValue) { return nUnit == 1 ? fValue : fValue / kFeetPerMetre; }

} // namespace

void zhenduan::Get_Value_Slot(unsigned short usComm, unsigned short usLen, unsigned char *, unsigned short)
{
    Send_485_Read(usComm, usLen);
}

void zhenduan::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

void zhenduan::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }

void zhenduan::Parse_485_Reply(QByteArray baFrame)
{
    switch (Take_485_Reply(baFrame)) {
    case ReplyKind::Refused:
        return;
    case ReplyKind::WriteAck:
        if (m_bFalseEchoWriting) {
            m_bFalseEchoAcked = true;
            nRecvPage = 8;
        }
        return;
    case ReplyKind::ReadData:
        break;
    }

    const unsigned short usComm = message.usComm;
    qDebug().noquote() << QStringLiteral("message.usComm : %1").arg(usComm, 0, 16);
    // A reply that passed its check is the answer, however few data bytes it
    // carries: what arrived is taken, a value whose bytes did not is unknown.
    const int nLength = Reply_Data_Count() + 5;
    if (Curve_Where(&Rs485Curve::usPacket, usComm)) {
        Store_485_Packet(usComm, nLength);
        return;
    }
    if (usComm == kHistoryCurve) {
        Store_485_History(nLength);
        return;
    }

    RegisterStore store = Store_Link_Register();
    if (store == RegisterStore::Unknown)
        store = Store_485_Value(Reply_Data(), Reply_Data_Count());
    if (store != RegisterStore::Stored)
        return; // a register outside the chain stops it

    switch (usComm) {
    case kAddressRegister:
        Request_Register(kUnitRegister, 1);
        break;
    case kUnitRegister:
        Request_Register(kRange, 2);
        break;
    case kRange:
        Request_Register(kFalseEchoSettings, 2);
        break;
    case kFalseEchoSettings:
        Request_Register(kActFilDist, 2);
        break;
    case kActFilDist:
        Request_Register(kMeasReliability, 2);
        break;
    case kMeasReliability:
        Request_Register(kSensorStatus, 1);
        break;
    case kSensorStatus:
        Request_Register(kDeviceType, 2);
        break;
    case kDeviceType:
        if (nCurveType == 2)
            Request_Register(kCurves[2].usCount, 1);
        else if (nCurveType == 3)
            Request_Register(kHistoryTotal, 1);
        else
            Request_Register(kCurvePointNum, 1);
        break;
    case kCurvePointNum:
        ucQVK6045_CurWavePackNum = 1;
        m_nWaveIndex = 0;
        Request_Register(nCurveType == 1 ? kCurves[1].usCount : kCurves[0].usCount, 1);
        break;
    case kHistoryTotal:
        ucQVK6045_HisWavePackNum = 0;
        m_nWaveIndex = 0;
        m_nHistoryBytes = 0;
        // Without its total nothing is known to come.
        ucQVK6045_TotalWavePackNum = Reply_Data_Count() >= 4 ? Reply_Data()[3] : 0;
        std::memset(ucHistoryWave, 0, kWaveBytes);
        Request_Register(kHistoryCurve, 2);
        break;
    default:
        if (const Rs485Curve *pCurve = Curve_Where(&Rs485Curve::usCount, usComm)) {
            if (pCurve->pCountText)
                qDebug() << pCurve->pCountText;
            ucQVK6045_CurWavePackNum = 1;
            m_nWaveIndex = 0;
            ucQVK6045_TotalWavePackNum = Reply_Data_Count() >= 1 ? Reply_Data()[0] : 0;
            std::memset(Wave(pCurve->nCurve), 0, kWaveBytes);
            Request_Register(pCurve->usPacket, 2);
        }
        break;
    }
}

PageBase::RegisterStore zhenduan::Store_485_Value(const unsigned char *pData, int nCount)
{
    // The value that ends at data byte nEnd came whole.
    const auto arrived = [nCount](int nEnd) { return nCount >= nEnd; };
    switch (message.usComm) {
    case kRange:
        // Not the last read's range: the gauge may have been given another since.
        m_bRange485Known = arrived(4);
        fRange485 = m_bRange485Known ? From_Gauge_Unit(Be_Float(pData)) : 0;
        dxAxis_Range = fRange485;
        qDebug() << "获取量程值" << fRange485;
        break;
    case kFalseEchoSettings: {
        m_nFalseEcho485Known = std::min(nCount / 4, 4);
        const int nKnown = m_nFalseEcho485Known;
        if (nKnown > 0)
            fStartDis = Be_Float(pData);
        if (nKnown > 1)
            nStartAmp = qint32(Be_U32(pData + 4));
        if (nKnown > 2)
            fEndDis = Be_Float(pData + 8);
        if (nKnown > 3)
            nEndAmp = qint32(Be_U32(pData + 12));
        qDebug() << "读取虚假回波设置" << fStartDis << nStartAmp << fEndDis << nEndAmp;
        if (nKnown > 0)
            fStartDis = From_Gauge_Unit(fStartDis);
        if (nKnown > 2)
            fEndDis = From_Gauge_Unit(fEndDis);
        qDebug() << "读取虚假回波设置" << fStartDis << nStartAmp << fEndDis << nEndAmp;
        break;
    }
    case kActFilDist:
        m_bRealDis485Known = arrived(4);
        m_bAvrDis485Known = arrived(8);
        if (m_bRealDis485Known)
            fRealDis485 = From_Gauge_Unit(Be_Float(pData));
        if (m_bAvrDis485Known)
            fAvrDis485 = From_Gauge_Unit(Be_Float(pData + 4));
        qDebug() << "距离值" << fRealDis485 << fAvrDis485;
        break;
    case kMeasReliability:
        m_bReliable485Known = arrived(4);
        if (m_bReliable485Known)
            nReliable485 = qint32(Be_U32(pData));
        qDebug() << "测试可靠性";
        break;
    case kSensorStatus: {
        m_bSensorStatus485Known = arrived(1);
        if (!m_bSensorStatus485Known)
            break;
        qDebug() << "传感器状态" << pData[0];
        const int nIndex = Sensor_Status_Index(pData[0]);
        if (nIndex >= 0)
            nSensorStatus485 = nIndex;
        break;
    }
    case kDeviceType:
        qDebug() << "设备类型";
        m_nQVK6045_UsePoint = kDeviceTypePoints;
        break;
    case kCurvePointNum:
        // Without its four bytes the count stays what the device type gave.
        if (arrived(4))
            m_nQVK6045_UsePoint = qint32(Be_U32(pData));
        break;
    case kHistoryTotal:
        break;
    default:
        if (!Curve_Where(&Rs485Curve::usCount, message.usComm))
            return RegisterStore::Unknown;
        break;
    }
    return RegisterStore::Stored;
}

void zhenduan::Store_485_Packet(unsigned short usRegister, int nLength)
{
    const Rs485Curve &curve = *Curve_Where(&Rs485Curve::usPacket, usRegister);
    const int nNumber = Packet_Number();
    qDebug() << curve.pPacketText << nNumber;

    if (nNumber == 0) {
        // The gauge has no such curve: the read goes on with the next one,
        // and what was fetched before is not drawn.
        if (curve.nCurve == 0) {
            m_nWaveIndex = 0;
            ucQVK6045_CurWavePackNum = 1;
            nRetryTimes = 0;
        }
        Next_485_Curve_After(usRegister, false);
        return;
    }
    if (nNumber != ucQVK6045_CurWavePackNum) {
        Packet_Index_Error(curve.usCount, "回波数据索引异常，从新发送请求");
        return;
    }

    m_nWaveIndex = Store_Curve_Bytes(Wave(curve.nCurve), kWaveBytes, m_nWaveIndex,
        ucRecvBuf + kRs485CurveStart, Rs485_Curve_Bytes(nLength));
    ++ucQVK6045_CurWavePackNum;
    if (curve.nCurve == 0)
        qDebug() << "ucQVK6045_CurWavePackNum:" << ucQVK6045_CurWavePackNum
                 << " total:" << ucQVK6045_TotalWavePackNum;
    if (ucQVK6045_CurWavePackNum <= kCurvePackets) {
        Request_Register(curve.usPacket, curve.usLaterPacketCount);
        return;
    }

    m_bCurveReceived[curve.nCurve] = true;
    nCurve_Point_Num = int(std::max<qint64>(0, qint64(m_nQVK6045_UsePoint) - kUncountedPoints));
    if (curve.nCurve == 0) {
        qDebug() << "m_nQVK6045_UsePoint:" << m_nQVK6045_UsePoint << "for done"
                 << "timechar";
        if (nCurve_Point_Num > kLargestPointCount) {
            Curve_Points_Out_Of_Range();
            return;
        }
    }
    Next_485_Curve_After(usRegister, true);
}

void zhenduan::Next_485_Curve_After(unsigned short usPacketRegister, bool bDrawAtEnd)
{
    const int nFinished = Curve_Where(&Rs485Curve::usPacket, usPacketRegister)->nCurve;
    const bool bFollows[] = { false, nFinished < 1 && bFilterCurve, nFinished < 2 && bFalseEchoCurve };
    for (int nNext = 1; nNext <= 2; ++nNext) {
        if (!bFollows[nNext])
            continue;
        m_nWaveIndex = 0;
        ucQVK6045_CurWavePackNum = 1;
        nCurveType = nNext;
        Request_Register(kCurves[nNext].usCount, 2);
        return;
    }
    if (bDrawAtEnd) {
        if (nCurve_Point_Num > 0) {
            Draw_Curves();
            Show_Plot();
        }
        ucQVK6045_CurWavePackNum = 1;
        m_nWaveIndex = 0;
        nRetryTimes = 0;
    }
    End_485_Read();
}

void zhenduan::Store_485_History(int nLength)
{
    const int nNumber = Packet_Number();
    qDebug() << "获取历史曲线数据" << nNumber;
    if (nNumber != ucQVK6045_HisWavePackNum) {
        Packet_Index_Error(kHistoryTotal, "历史数据索引异常，重新发送请求");
        return;
    }

    const int nReceived = Rs485_Curve_Bytes(nLength);
    const int nToCome = ucQVK6045_TotalWavePackNum;
    if (nToCome <= kHistoryPacketBytes) {
        m_nWaveIndex = Store_Curve_Bytes(ucHistoryWave, kWaveBytes, m_nWaveIndex,
            ucRecvBuf + kRs485CurveStart, std::min(nToCome, nReceived));
    } else {
        m_nWaveIndex = Store_Curve_Bytes(
            ucHistoryWave, kWaveBytes, m_nWaveIndex, ucRecvBuf + kRs485CurveStart, nReceived);
        ucQVK6045_TotalWavePackNum = static_cast<unsigned char>(nToCome - kHistoryPacketBytes);
        ++ucQVK6045_HisWavePackNum;
    }
    qDebug() << "ucQVK6045_HisWavePackNum:" << ucQVK6045_HisWavePackNum
             << " total:" << ucQVK6045_TotalWavePackNum;

    // The transfer ends with this packet; what the gauge counted beyond it is
    // in the point count but was never received, and is not drawn.
    qDebug() << "ucQVK6045_TotalWavePackNum:" << ucQVK6045_TotalWavePackNum << "for done";
    nHistory_Curve_Point_Num = ucQVK6045_TotalWavePackNum + kHistoryPacketBytes * ucQVK6045_HisWavePackNum;
    m_nHistoryBytes = m_nWaveIndex;
    qDebug() << "timechar";
    if (nHistory_Curve_Point_Num > 0) {
        Draw_Curves();
        Show_Plot();
    }
    ucQVK6045_HisWavePackNum = 1;
    m_nWaveIndex = 0;
    nRetryTimes = 0;
    End_485_Read();
}

int zhenduan::Packet_Number() const
{
    // A packet without its number cannot be the one expected.
    return Reply_Data_Count() >= 1 ? Reply_Data()[0] : -1;
}

void zhenduan::Packet_Index_Error(unsigned short usCountRegister, const char *pLogText)
{
    if (++nRetryTimes <= kMaxRetries) {
        Log::Get_Instance()->Write_Log(QString::fromUtf8(pLogText));
        m_nWaveIndex = 0;
        ucQVK6045_CurWavePackNum = 1;
        ucQVK6045_HisWavePackNum = 0;
        Request_Register(usCountRegister, 1);
        return;
    }
    nRetryTimes = 0;
    Curve_Read_Failed();
}

void zhenduan::Curve_Read_Failed()
{
    nRecvPage = 8;
    Close_Bracket();
    if (comInfo.nLanguage == 1)
        QMessageBox::warning(this, QStringLiteral("通讯出错"), QStringLiteral("接收曲线数据异常,请重试!"));
    else
        QMessageBox::warning(this, QStringLiteral("Communication error"),
            QStringLiteral("The receiving curve data is abnormal. Please try again!"));
}

void zhenduan::Curve_Points_Out_Of_Range()
{
    qDebug() << "------------------------------------------------";
    qDebug() << "communicate error, Curve_Point_Num out of range ";
    ucQVK6045_CurWavePackNum = 1;
    m_nWaveIndex = 0;
    nRetryTimes = 0;
    Set_Enabled(true);
    nRecvPage = 8;
    Close_Bracket();
}

void zhenduan::End_485_Read() { emit Operation_Done_Signal(0); }

void zhenduan::Operation_Done_Slot(int nType)
{
    qDebug() << "Operation_Done_Slot" << nType;
    Set_Enabled(true);
    if (nType == 0) {
        // A value that did not arrive is shown empty.
        ui->Fil_Dist_Value->setText(m_bAvrDis485Known ? QString::number(fAvrDis485, 'f', 3) : QString());
        ui->Act_Dist_Value->setText(m_bRealDis485Known ? QString::number(fRealDis485, 'f', 3) : QString());
        ui->Meas_Reliability_Value->setText(
            m_bReliable485Known ? QStringLiteral("%1").arg(nReliable485) : QString());
        if (m_bSensorStatus485Known)
            Show_Status(nSensorStatus485);
        else
            ui->Sensor_Status_Value->clear();
    }
    nRecvPage = 8;
    Close_Bracket();
}
