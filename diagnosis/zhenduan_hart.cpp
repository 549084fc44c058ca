// The diagnosis page's HART read: seven values, the one-second gate, then the
// chosen curves packet by packet, and the drawing.

#include "ui_zhenduan.h"
#include "zhenduan.h"

#include "echoframes.h"
#include "hexconv.h"
#include "linkstate.h"
#include "valuecodec.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGateMs = 1000;
constexpr double kFeetPerMetre = 0.3048;

// A value step: the reply's command words, the data bytes it takes, the next request.
struct ValueStep {
    const char *pWords;
    int nBytes;
    const char *pNext;
};

constexpr ValueStep kValueSteps[] = {
    { "3a a0", 17, "32 A0 " }, // usCmd_FalseEcho_Settings
    { "32 a0", 4, "49 A0 " }, // usCmd_Meas_Reliability
    { "49 a0", 1, "06 00 " }, // usCmd_Sensor_Status
    { "06 00", 4, "50 A0 " }, // usCmd_Range
    { "50 a0", 4, "51 A0 " }, // usCmd_Curve_Point_Num
    { "51 a0", 4, "4B A0 " }, // usCmd_History_Point_Num
    { "4b a0", 8, nullptr }, // usCmd_Act_Fil_Dist
};
constexpr int kValueStepCount = int(sizeof kValueSteps / sizeof kValueSteps[0]);

// A curve: the step that receives it, its reply words, its request and packet numbers.
struct HartCurve {
    int nCurve; // 0 echo, 1 filter, 2 false echo, 3 history
    int nStep;
    const char *pWords;
    const char *pCommand;
    int nFirstPacket;
    int nPackets;
    const char *pName;
};

constexpr HartCurve kCurves[] = {
    { 0, 7, "4c a0", "4C A0 ", 1, 5, "Echo Wave" }, // usCmd_Echo_Curve
    { 1, 12, "4d a0", "4D A0 ", 1, 5, "Filter Wave" }, // usCmd_Filter_Curve
    { 2, 17, "3b a0", "3B A0 ", 1, 5, "FalseEcho Wave" }, // usCmd_FalseEcho_Curve
    { 3, 22, "52 a0", "52 A0 ", 0, 8, "History Wave" }, // usCmd_History_Curve
};
constexpr int kHistoryStep = 22;

const HartCurve *Curve_Of_Step(int nStep)
{
    for (const HartCurve &curve : kCurves)
        if (curve.nStep == nStep)
            return &curve;
    return nullptr;
}

QString Packet_Request(const HartCurve &curve, int nNumber)
{
    return QString::fromLatin1(curve.pCommand) + QStringLiteral("%1 ").arg(nNumber, 2, 16, QLatin1Char('0'));
}

QString Reply_Words()
{
    const QStringList &lstCommand = cmdInfo.lstCommand;
    return lstCommand.size() >= 2 ? lstCommand.at(0) + QLatin1Char(' ') + lstCommand.at(1) : QString();
}

// A point count from the gauge: a negative one counts as none.
int Point_Count(const unsigned char *pData) { return std::max(0, int(qint32(Le_U32(pData)))); }

} // namespace

void zhenduan::Parse_Read_Reply(QByteArray baFrame)
{
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    const int nCount = std::min<int>(baFrame.size(), kWaveBytes);
    std::memcpy(ucRecvBuf, baFrame.constData(), nCount);
    const HartRawReply reply = Hart_Raw_Reply(ucRecvBuf, nCount, comInfo.nProtocol == 0);
    const QString strWords = Reply_Words();

    if (m_nStep >= 0 && m_nStep < kValueStepCount) {
        const ValueStep &step = kValueSteps[m_nStep];
        if (strWords == QLatin1String(step.pWords) && reply.nDataCount >= step.nBytes) {
            Hart_Reply_Fitted();
            Store_Hart_Value(ucRecvBuf + reply.nDataStart);
            if (step.pNext) {
                ++m_nStep;
                Send_Hart_Read(QString::fromLatin1(step.pNext));
            } else {
                Wait_Gate();
                const int nFirst = Next_Hart_Curve(0);
                if (nFirst > 0)
                    Request_Hart_Curve(nFirst);
                else
                    End_Hart_Read_Without_Curves();
            }
            return;
        }
    } else if (const HartCurve *pCurve = Curve_Of_Step(m_nStep)) {
        if (strWords == QLatin1String(pCurve->pWords)) {
            Hart_Reply_Fitted();
            Store_Hart_Packet(reply);
            return;
        }
    }
    Reply_Fits_No_Step();
}

void zhenduan::Store_Hart_Value(const unsigned char *pData)
{
    switch (m_nStep) {
    case 0:
        std::memcpy(ucFalseEchoBlock, pData, sizeof ucFalseEchoBlock);
        break;
    case 1:
        nTstReliable_dB = qint32(Le_U32(pData));
        qDebug() << "nTstReliable_dB" << nTstReliable_dB;
        break;
    case 2: {
        const int nIndex = Sensor_Status_Index(pData[0]);
        if (nIndex >= 0)
            nSensorStatus = nIndex;
        break;
    }
    case 3:
        dxAxis_Range = Le_Float(pData);
        if (nHartUnit == 1)
            dxAxis_Range /= kFeetPerMetre;
        qDebug() << "dxAxis_Range" << dxAxis_Range;
        break;
    case 4:
        nCurve_Point_Num = Point_Count(pData);
        qDebug() << "nCurve_Point_Num" << nCurve_Point_Num;
        break;
    case 5:
        nHistory_Curve_Point_Num = Point_Count(pData);
        qDebug() << "nHistory_Curve_Point_Num" << nHistory_Curve_Point_Num;
        break;
    case 6:
        fRealDisValue = Le_Float(pData);
        fAvrDisValue = Le_Float(pData + 4);
        qDebug() << "fRealDisValue / fAvrDisValue" << fRealDisValue << fAvrDisValue;
        break;
    default:
        break;
    }
}

void zhenduan::Wait_Gate()
{
    // The gauge needs a second after the distances before it hands out curves.
    bTimeOut = false;
    m_pSendTimer->start(kGateMs);
    while (!bTimeOut)
        Sleep_MSec(10);
}

int zhenduan::Next_Hart_Curve(int nAfter) const
{
    const bool bChecked[] = { ui->EchoZoom->isChecked(), ui->FilterZoom->isChecked(),
        ui->FalseEchoZoom->isChecked(), ui->HistoricalZoom->isChecked() };
    for (int i = 0; i < int(sizeof kCurves / sizeof kCurves[0]); ++i) {
        const int nStep = kCurves[i].nStep;
        // The history curve is read alone: never after another curve.
        if (nStep <= nAfter || (nStep == kHistoryStep && nAfter != 0))
            continue;
        if (bChecked[i])
            return nStep;
    }
    return 0;
}

void zhenduan::Request_Hart_Curve(int nStep)
{
    const HartCurve &curve = *Curve_Of_Step(nStep);
    m_nStep = nStep;
    m_nPackNum = 0;
    m_nRecvIndex = 0;
    nLongWait = 1;
    std::memset(Wave(curve.nCurve), 0, kWaveBytes);
    if (nStep == kHistoryStep)
        m_nHistoryBytes = 0;
    Send_Hart_Read(Packet_Request(curve, curve.nFirstPacket));
}

void zhenduan::Store_Hart_Packet(const HartRawReply &reply)
{
    const HartCurve &curve = *Curve_Of_Step(m_nStep);
    m_nRecvIndex = Store_Curve_Bytes(
        Wave(curve.nCurve), kWaveBytes, m_nRecvIndex, ucRecvBuf + reply.nCurveStart, reply.nCurveCount);
    ++m_nPackNum;
    qDebug() << curve.pName << m_nPackNum;

    if (m_nPackNum < curve.nPackets) {
        Send_Hart_Read(Packet_Request(curve, curve.nFirstPacket + m_nPackNum));
        return;
    }
    if (m_nStep == kHistoryStep) {
        nHistory_Curve_Point_Num = m_nRecvIndex;
        m_nHistoryBytes = m_nRecvIndex;
    }
    m_nPackNum = 0;
    m_nRecvIndex = 0;
    const int nNext = Next_Hart_Curve(m_nStep);
    if (nNext > 0) {
        Request_Hart_Curve(nNext);
        return;
    }
    Draw_Curves();
    Show_Plot();
}

void zhenduan::End_Hart_Read_Without_Curves()
{
    m_nStep = 0;
    nRecvPage = 8;
    Close_Bracket();
    Show_Values();
}
