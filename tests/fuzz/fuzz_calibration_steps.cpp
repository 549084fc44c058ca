// The calibration page's read, step by step: the point count ("55 06"),
// then the table of that many rows ("99 09"), answered with replies built
// from the input: with the command asked, the other step's, the distance
// poll's or any other; shaped as a count, as a table, empty or any bytes; or
// not at all. What must hold:
// - The table is asked for only after a reply to "55 06" gave the count, and
//   with that count; a reply to another command never takes a step.
// - A read that went through shows the rows of a reply to "99 09", as many
//   as the count; a read that broke off leaves the table as it was.
// - Every read ends with the bracket closed, the owner code idle and the
//   long wait off.

#include "fuzzsupport.h"
#include "fuzzwidgets.h"

#include "calibrationtable.h"
#include "hexconv.h"
#include "juli.h"
#include "linkstate.h"

#include <QComboBox>
#include <QtEndian>

#include <cstring>

namespace {

FuzzPage<juli> &page()
{
    static FuzzPage<juli> p = [] {
        // The pause between the two steps is the gauge's; the replies here come at once.
        setSleepWithoutWaiting(true);
        return makeFuzzPage<juli>();
    }();
    return p;
}

// A table reply of nRows rows whose values tell this reply apart.
QByteArray tableBytes(int nRows, int nTag)
{
    QByteArray bytes(2 + 8 * nRows, '\0');
    for (int i = 0; i < 2 * nRows; ++i) {
        const float f = float(nTag) + 0.25f * float(i + 1);
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, bytes.data() + 2 + 4 * i);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzPage<juli> &p = page();
    FuzzLink &link = *p.pLink;
    resetLinkState();
    nConnected = 1;
    link.gaveUp = false;
    fuzzApplication().texts.clear();

    FuzzInput in(data, size);
    comInfo.nProtocol = in.byte() & 1 ? 2 : 0;
    const QList<CalibrationRow> lstBefore = p.pPage->Table_Rows();

    QStringList lstAsked; // "55 06" or "99 09 00 nn", in order
    QString strLastWords; // of the reply to the request asked last
    QString strLastPayload;
    int nCountTaken = -1; // the point count the first step took
    int nTag = 0;
    link.onRead = [&](const QString &inner) {
        FUZZ_ASSERT(!link.gaveUp);
        const QStringList lstWords = requestWords(inner);
        const QString strAsked = lstWords.join(QLatin1Char(' '));
        const QString strCommand = lstWords.mid(0, 2).join(QLatin1Char(' '));
        if (strCommand == QLatin1String("99 09")) {
            // Only after the reply to "55 06" that gave the count, and with it.
            if (!lstAsked.last().startsWith(QLatin1String("99 09"))) {
                FUZZ_ASSERT(
                    lstAsked.last() == QLatin1String("55 06") && strLastWords == QLatin1String("55 06"));
                nCountTaken
                    = QByteArray::fromHex(strLastPayload.toLatin1()).left(1).toHex().toInt(nullptr, 16);
                FUZZ_ASSERT(!strLastPayload.isEmpty());
            }
            FUZZ_ASSERT(strAsked == QStringLiteral("99 09 00 %1").arg(nCountTaken, 2, 16, QLatin1Char('0')));
        } else {
            FUZZ_ASSERT(strAsked == QLatin1String("55 06"));
            FUZZ_ASSERT(lstAsked.isEmpty() || lstAsked.last() == strAsked);
        }
        lstAsked << strAsked;

        const quint8 kind = in.byte();
        QStringList lstReplyWords = lstWords.mid(0, 2);
        switch (kind % 8) {
        case 4:
            lstReplyWords = requestWords(
                strCommand == QLatin1String("55 06") ? QStringLiteral("99 09") : QStringLiteral("55 06"));
            break;
        case 5:
            lstReplyWords = QStringList { QStringLiteral("90"), QStringLiteral("09") };
            break;
        case 6:
            lstReplyWords = QStringList { QString::fromLatin1(QByteArray(1, char(in.byte())).toHex()),
                QString::fromLatin1(QByteArray(1, char(in.byte())).toHex()) };
            break;
        case 7:
            strLastWords.clear();
            link.giveUp();
            return;
        default:
            break;
        }
        // Shaped as the step asked wants it, as the other step wants it, empty or any bytes.
        const quint8 shape = in.byte();
        const bool bTableAsked = strCommand == QLatin1String("99 09");
        const int nAskedRows = bTableAsked ? lstWords.value(3).toInt(nullptr, 16) : 0;
        QByteArray payload;
        switch (shape % 4) {
        case 0:
        case 1:
            if (bTableAsked == (shape % 4 == 0)) {
                const quint8 rows = in.byte();
                payload = tableBytes(rows % 5 == 0 ? nAskedRows : rows % 34, ++nTag);
            } else {
                payload = QByteArray(1, char(in.byte() % 40));
            }
            break;
        case 2:
            break;
        case 3: {
            const int nCount = in.byte() % 16;
            for (int i = 0; i < nCount; ++i)
                payload += char(in.byte());
            break;
        }
        }
        strLastWords = lstReplyWords.join(QLatin1Char(' '));
        strLastPayload = QString::fromLatin1(payload.toHex());
        link.replyHart(lstReplyWords, strLastPayload, QByteArray());
    };

    p.pPage->Read_Parameters();
    FUZZ_ASSERT(nRecvPage == 8 && !link.locked && nLongWait == 0);
    FUZZ_ASSERT(!lstAsked.isEmpty() && lstAsked.first() == QLatin1String("55 06"));

    const bool bWent = !link.gaveUp && fuzzApplication().texts.isEmpty();
    if (!bWent) {
        FUZZ_ASSERT(p.pPage->Table_Rows() == lstBefore);
        return 0;
    }
    // The last reply answered the table of the count taken, whole.
    FUZZ_ASSERT(lstAsked.last().startsWith(QLatin1String("99 09")) && strLastWords == QLatin1String("99 09"));
    FUZZ_ASSERT(CalibrationTable::Read_Reply_Complete(strLastPayload, nCountTaken));
    FUZZ_ASSERT(
        p.pPage->findChild<QComboBox *>(QStringLiteral("Points_Value"))->currentIndex() == nCountTaken);
    FUZZ_ASSERT(
        p.pPage->Table_Rows() == CalibrationTable::From_Read_Reply(strLastPayload, nCountTaken).Rows());
    return 0;
}
