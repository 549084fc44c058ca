// The diagnosis page's curve transfer on both roads, fed packets built from
// the input: HART packets answered with the command asked or another one,
// RS-485 packets carrying the number expected, a repeated, a skipped, a zero
// or any number, every packet of any length, or no answer at all. The values
// before the curves come as the gauge sends them. What must hold:
// - A curve holds packet k's bytes only after packets 1 to k-1 were taken, at
//   the place right after them; a packet is asked for only while its curve's
//   transfer is on, in order, and a repeated, skipped or refused packet never
//   lands anywhere. What the plot shows of each curve is what the packets
//   taken carried, in order, and zeros after them.
// - A read ends normally only after the last packet of its last curve (or a
//   curve the gauge says it has no data for), and fails only right after a
//   packet with the wrong number or a request that went unanswered.
// - Every read ends with the bracket closed, the owner code idle and the
//   long wait off.

#include "fuzzsupport.h"
#include "fuzzwidgets.h"

#include "echoframes.h"
#include "linkstate.h"
#include "zhenduan.h"

#include "hartframe.h"
#include "modbusframe.h"
#include "pagefamilies.h"
#include "parameterstore.h"
#include "responder.h"

#include <QCheckBox>
#include <QFile>
#include <QTimer>
#include <qcustomplot.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kShownPoints = 2000; // the point count every read gets
constexpr int kHistoryShownDirectly = 240; // up to here every history byte is one point
const char *const kCurveFailure = "The receiving curve data is abnormal. Please try again!";

quint8 at(const QByteArray &ba, int i) { return quint8(ba.at(i)); }

ParameterStore &gaugeStore()
{
    static ParameterStore store;
    return store;
}

// Curve bytes that tell every packet apart.
QByteArray curveBytes(int nCount, int nTag)
{
    QByteArray bytes(nCount, '\0');
    for (int i = 0; i < nCount; ++i)
        bytes[i] = char((nTag * 37 + i * 11 + 1) & 0xFF);
    return bytes;
}

// What the input makes of one curve in one read.
struct Curve {
    const char *pHartWords; // the reply words of its HART packets
    int nFirstPacket; // HART packet numbers run from here
    int nPackets;
    quint16 usCountRegister; // RS-485
    quint16 usPacketRegister;
    const char *pBox;
    int nGraph;

    // The model: what was taken, and where the transfer stands.
    QByteArray baTaken;
    bool bStarted = false;
    bool bBroken = false; // RS-485: a packet with the wrong number came
    bool bAbsent = false; // RS-485: the gauge has no such curve
    int nNext = 0; // the packet expected next
    bool Complete() const { return bStarted && !bBroken && !bAbsent && nNext == nFirstPacket + nPackets; }
    void Start()
    {
        baTaken.clear();
        bStarted = true;
        bBroken = false;
        bAbsent = false;
        nNext = nFirstPacket;
    }
};

FuzzPage<zhenduan> &page()
{
    static FuzzPage<zhenduan> p = [] {
        // Made on the HART road: the history box is there for both roads.
        comInfo.nProtocol = 0;
        FuzzPage<zhenduan> made = makeFuzzPage<zhenduan>();
        // The one-second gate before the first HART curve is the page's own
        // timer; ending it at the first turn of the event loop keeps a read
        // short. Nothing else of the page waits on that loop.
        auto *pGate = new QTimer;
        pGate->setInterval(0);
        QObject::connect(pGate, &QTimer::timeout, made.pPage,
            [pPage = made.pPage] { QMetaObject::invokeMethod(pPage, "Send_Handle_Timer"); });
        pGate->start();
        return made;
    }();
    return p;
}

std::array<Curve, 4> curves()
{
    return { {
        { "4c a0", 1, 5, 0x0071, 0x006F, "EchoZoom", 0 },
        { "4d a0", 1, 5, 0x0072, 0x0070, "FilterZoom", 1 },
        { "3b a0", 1, 5, 0x0073, 0x0061, "FalseEchoZoom", 2 },
        { "52 a0", 0, 8, 0x007B, 0x007C, "HistoricalZoom", 3 },
    } };
}

// The graph holds the bytes taken, then zeros, for as many points as it shows.
void checkGraph(const QCustomPlot *pPlot, const Curve &curve, int nPoints)
{
    const auto data = pPlot->graph(curve.nGraph)->data();
    FUZZ_ASSERT(data->size() == nPoints);
    int i = 0;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it, ++i)
        FUZZ_ASSERT(it->value == (i < curve.baTaken.size() ? at(curve.baTaken, i) : 0));
}

void checkEnd(const FuzzPage<zhenduan> &p)
{
    FUZZ_ASSERT(nRecvPage == 8 && !p.pLink->locked && nLongWait == 0);
}

// Which boxes are checked: the history curve alone, or any of the other three.
void chooseCurves(std::array<Curve, 4> &lstCurves, quint8 ucChoice, bool bAtLeastOne)
{
    const bool bHistory = (ucChoice & 0x08) && !(ucChoice & 0x07);
    for (int i = 0; i < 4; ++i) {
        bool bChecked = i == 3 ? bHistory : bool(ucChoice & (1 << i)) && !bHistory;
        if (i == 0 && bAtLeastOne && !(ucChoice & 0x0F))
            bChecked = true;
        page().pPage->findChild<QCheckBox *>(QLatin1String(lstCurves[i].pBox))->setChecked(bChecked);
    }
}

bool checked(const Curve &curve)
{
    return page().pPage->findChild<QCheckBox *>(QLatin1String(curve.pBox))->isChecked();
}

// Marks the plot shown now: a drawing replaces it with a new one.
void markPlot()
{
    if (QCustomPlot *pPlot = page().pPage->Wave_Plot())
        pPlot->setObjectName(QStringLiteral("before"));
}

const QCustomPlot *newPlot()
{
    const QCustomPlot *pPlot = page().pPage->Wave_Plot();
    return pPlot && pPlot->objectName().isEmpty() ? pPlot : nullptr;
}

// --- HART --------------------------------------------------------------------------------------

void hartRead(FuzzInput &in, quint8 mode)
{
    FuzzPage<zhenduan> &p = page();
    FuzzLink &link = *p.pLink;
    comInfo.nProtocol = mode & 0x20 ? 2 : 0;
    std::array<Curve, 4> lstCurves = curves();
    chooseCurves(lstCurves, in.byte(), false);

    Curve *pCurrent = nullptr; // the curve of the packet asked last
    int nAsked = -1; // its number
    QString strRepliedWords; // of the reply to the packet asked last
    QByteArray baRepliedBytes;
    int nTag = 0;
    const auto taken = [&] {
        pCurrent->baTaken += baRepliedBytes;
        ++pCurrent->nNext;
    };
    link.onRead = [&](const QString &inner) {
        FUZZ_ASSERT(!link.gaveUp);
        const QStringList lstWords = requestWords(inner);
        const QString strCommand = lstWords.mid(0, 2).join(QLatin1Char(' '));
        Curve *pCurve = nullptr;
        for (Curve &curve : lstCurves)
            if (strCommand == QLatin1String(curve.pHartWords))
                pCurve = &curve;

        if (pCurve) {
            const int nNumber = lstWords.value(2).toInt(nullptr, 16);
            const bool bRepeat = pCurve == pCurrent && nNumber == nAsked;
            if (pCurrent && !bRepeat && strRepliedWords == QLatin1String(pCurrent->pHartWords)
                && nAsked == pCurrent->nNext)
                taken();
            if (!bRepeat) {
                // A new curve only after the last packet of the one before, and
                // always from its first packet; within a curve, one packet on.
                if (pCurve != pCurrent) {
                    FUZZ_ASSERT(!pCurrent || pCurrent->Complete());
                    FUZZ_ASSERT(!pCurve->bStarted && checked(*pCurve));
                    pCurve->Start();
                }
                FUZZ_ASSERT(nNumber == pCurve->nNext);
            }
            pCurrent = pCurve;
            nAsked = nNumber;
        } else {
            FUZZ_ASSERT(!pCurrent);
        }

        const quint8 kind = in.byte();
        QString strWords = strCommand;
        if (kind % 8 == 7) {
            strRepliedWords.clear();
            link.giveUp();
            return;
        }
        const auto anyWord = [&in] { return QString::fromLatin1(QByteArray(1, char(in.byte())).toHex()); };
        if (kind % 8 == 4)
            strWords = QLatin1String(lstCurves[in.byte() % 4].pHartWords);
        else if (kind % 8 == 5)
            strWords = strCommand.left(3) + anyWord();
        else if (kind % 8 == 6)
            strWords = anyWord() + QLatin1Char(' ') + anyWord();
        QByteArray payload;
        if (pCurve) {
            const int nCount = pCurve->nFirstPacket == 0 ? in.byte() % 31 : in.byte() % 238;
            baRepliedBytes = curveBytes(nCount, ++nTag);
            payload = char(nAsked) + baRepliedBytes + QByteArray(5, '\0');
        } else {
            payload = PageFamilies::hartRead(
                gaugeStore(), strCommand, QByteArray::fromHex(lstWords.value(2).toLatin1()));
            if (strCommand == QLatin1String("50 a0"))
                payload = ParameterStore::int32LittleEndian(kShownPoints);
        }
        strRepliedWords = strWords;
        QByteArray frame = QByteArray(in.byte() % 16, char(0xFF))
            + HartFrame::buildLongReply(
                QByteArray::fromHex("3EB40A5C93"), 'G', HartFrame::commandBytes(strWords), payload);
        if (comInfo.nProtocol == 0)
            frame += HartFrame::replyTrailer();
        link.replyHart(strWords.split(QLatin1Char(' ')), QString::fromLatin1(payload.toHex()), frame);
    };

    markPlot();
    p.pPage->Read_Parameters();
    checkEnd(p);
    if (link.gaveUp || fuzzApplication().texts.contains(QStringLiteral("Communication error")))
        return;

    // A read that went through ended at the last packet of its last curve.
    if (pCurrent) {
        FUZZ_ASSERT(strRepliedWords == QLatin1String(pCurrent->pHartWords) && nAsked == pCurrent->nNext);
        taken();
    }
    for (const Curve &curve : lstCurves)
        FUZZ_ASSERT(curve.Complete() == checked(curve));
    const QCustomPlot *pPlot = newPlot();
    FUZZ_ASSERT(bool(pPlot) == bool(pCurrent));
    if (!pPlot)
        return;
    for (const Curve &curve : lstCurves) {
        if (!curve.Complete())
            continue;
        if (curve.nFirstPacket == 0)
            checkGraph(pPlot, curve, curve.baTaken.size());
        else
            checkGraph(pPlot, curve, kShownPoints);
    }
}

// --- RS-485 ------------------------------------------------------------------------------------

QByteArray readReply(const QByteArray &data) { return ModbusFrame::buildReadReply(quint8(nSlaveAddr), data); }

void rs485Read(FuzzInput &in)
{
    FuzzPage<zhenduan> &p = page();
    FuzzLink &link = *p.pLink;
    comInfo.nProtocol = 1;
    std::array<Curve, 4> lstCurves = curves();
    lstCurves[3].nPackets = 1; // the history comes in one packet on this road
    chooseCurves(lstCurves, in.byte(), true);

    int nHistoryTotal = 0; // the history bytes the gauge counts
    bool bPointCountAsked = false; // without it the device type gives 1024 - 3 points
    bool bLastWrongNumber = false; // the last reply was a packet with the wrong number
    bool bLastUnanswered = false;
    int nTag = 0;
    link.onModbus = [&](const QByteArray &req) {
        FUZZ_ASSERT(at(req, 1) == 0x03);
        const quint16 usRegister = quint16(at(req, 2) << 8 | at(req, 3));
        bLastWrongNumber = false;
        bLastUnanswered = false;
        Curve *pCurve = nullptr;
        bool bPacket = false;
        for (Curve &curve : lstCurves) {
            if (usRegister == curve.usCountRegister)
                pCurve = &curve;
            if (usRegister == curve.usPacketRegister) {
                pCurve = &curve;
                bPacket = true;
            }
        }
        if (in.byte() % 32 == 31) {
            bLastUnanswered = true;
            link.noModbusReply();
            return;
        }
        if (!pCurve) {
            QByteArray reply = Responder::modbusReply(
                ModbusFrame::decodeRequest(req), gaugeStore(), quint8(nSlaveAddr), false);
            if (usRegister == 0x0075) {
                bPointCountAsked = true;
                reply = readReply(ParameterStore::int32BigEndian(kShownPoints + 3));
            }
            link.replyModbus(reply);
            return;
        }
        if (!bPacket) {
            // A count register: the curve's transfer starts again.
            pCurve->Start();
            QByteArray data(4, '\0');
            if (pCurve->nFirstPacket == 0)
                data[3] = char(nHistoryTotal = in.byte());
            else
                data[0] = char(pCurve->nPackets);
            link.replyModbus(readReply(data));
            return;
        }

        // A packet: only while its curve's transfer is on.
        FUZZ_ASSERT(pCurve->bStarted && !pCurve->bBroken && !pCurve->bAbsent);
        FUZZ_ASSERT(pCurve->nNext < pCurve->nFirstPacket + pCurve->nPackets);
        const bool bHistory = pCurve->nFirstPacket == 0;
        int nNumber = pCurve->nNext;
        switch (in.byte() % 8) {
        case 4:
            nNumber = pCurve->nNext - 1;
            break;
        case 5:
            nNumber = pCurve->nNext + 1;
            break;
        case 6:
            nNumber = 0;
            break;
        case 7:
            nNumber = in.byte();
            break;
        default:
            break;
        }
        nNumber &= 0xFF;
        const QByteArray bytes
            = curveBytes(bHistory ? in.byte() % (kHistoryShownDirectly + 1) : in.byte() % 254, ++nTag);
        if (nNumber == pCurve->nNext) {
            // Of a history packet no more than the total counts (when it is a last packet).
            pCurve->baTaken
                += bHistory && nHistoryTotal <= kHistoryPacketBytes ? bytes.left(nHistoryTotal) : bytes;
            ++pCurve->nNext;
        } else if (nNumber == 0 && !bHistory) {
            pCurve->bAbsent = true;
        } else {
            pCurve->bBroken = true;
            bLastWrongNumber = true;
        }
        link.replyModbus(readReply(char(nNumber) + bytes + '\0'));
    };

    markPlot();
    p.pPage->Read_Parameters();
    checkEnd(p);
    const bool bFailed = fuzzApplication().texts.contains(QString::fromLatin1(kCurveFailure))
        || fuzzApplication().texts.contains(QStringLiteral("Communication error"));
    if (bFailed) {
        FUZZ_ASSERT(bLastWrongNumber || bLastUnanswered);
        return;
    }

    // A read that went through left no transfer half done.
    for (const Curve &curve : lstCurves)
        FUZZ_ASSERT(!curve.bStarted || curve.Complete() || curve.bAbsent);
    const QCustomPlot *pPlot = newPlot();
    if (!pPlot)
        return;
    for (const Curve &curve : lstCurves) {
        if (!checked(curve))
            continue;
        if (curve.nFirstPacket == 0) {
            checkGraph(pPlot, curve, std::min<int>(nHistoryTotal, curve.baTaken.size()));
            continue;
        }
        checkGraph(pPlot, curve, curve.Complete() ? (bPointCountAsked ? kShownPoints : 1021) : 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzPage<zhenduan> &p = page();
    resetLinkState();
    nConnected = 1;
    nSlaveAddr = 5;
    p.pLink->gaveUp = false;
    fuzzApplication().texts.clear();
    QFile::remove(QStringLiteral("log.txt"));

    FuzzInput in(data, size);
    const quint8 mode = in.byte();
    if (mode & 1)
        rs485Read(in);
    else
        hartRead(in, mode);
    return 0;
}
