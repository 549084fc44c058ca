// How the basic settings page and the service page (the model page, and one
// with hooks) take the replies to their read steps and the acknowledgements
// of their writes, on both roads. The replies are built from the input: for
// the command or register asked or another one, long or short, spoiled or
// missing. What must hold:
// - A HART read moves to its next command only after a reply with the words
//   of the command asked, never skips a step or goes back, and what it shows
//   at the end is what a clean replay of the replies it took shows.
// - An RS-485 read asks for its next register only after a reply that passed
//   the checks for the request in flight.
// - A read that breaks off shows nothing of what it received.
// - A write counts as done only with its acknowledgement: a save goes on to
//   the next field only after one, writes in the order a clean save writes and
//   skips nothing, and the next save writes again what was not acknowledged.
// - Every operation ends with the bracket closed and the owner code idle.

#include "fuzzsupport.h"
#include "fuzzwidgets.h"

#include "fuwu.h"
#include "jiben.h"
#include "linkstate.h"

#include "modbusframe.h"
#include "pagefamilies.h"
#include "parameterstore.h"
#include "responder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>

namespace {

quint8 at(const QByteArray &ba, int i) { return quint8(ba.at(i)); }

// The two command words of a request: "11 01 " gives 11 and 01.
QStringList wordsOf(const QString &strInner) { return requestWords(strInner).mid(0, 2); }

QString hexOf(const QByteArray &ba) { return QString::fromLatin1(ba.toHex()); }

quint16 registerOf(const QByteArray &frame) { return quint16(at(frame, 2) << 8 | at(frame, 3)); }

// The gauge's own answers, for the reads before the fuzzed part of an input
// and for the clean replays.
ParameterStore &gaugeStore()
{
    static ParameterStore store;
    return store;
}

QByteArray cleanHartPayload(const QString &strInner)
{
    QByteArray bytes = QByteArray::fromHex(strInner.toLatin1());
    return PageFamilies::hartRead(gaugeStore(), wordsOf(strInner).join(QLatin1Char(' ')), bytes.mid(2));
}

QByteArray cleanModbusReply(const QByteArray &frame)
{
    return Responder::modbusReply(ModbusFrame::decodeRequest(frame), gaugeStore(), quint8(nSlaveAddr), false);
}

// A read reply that passes every check for the read it answers.
bool answersRead(const QByteArray &reply, const QByteArray &req)
{
    return reply.size() >= 5 && hasGoodCrc(reply) && at(reply, 0) == at(req, 0) && at(reply, 1) == 0x03
        && at(reply, 2) == reply.size() - 5;
}

// A write acknowledgement: the address, function and register of the write.
bool acknowledges(const QByteArray &reply, const QByteArray &req)
{
    return reply.size() == 8 && hasGoodCrc(reply) && reply.left(4) == req.left(4);
}

// What the page shows: every line edit's text and every combo's index, by name.
using Shown = QMap<QString, QString>;

Shown shown(const PageBase *page)
{
    Shown values;
    for (const QLineEdit *pEdit : page->findChildren<QLineEdit *>())
        values[pEdit->objectName()] = pEdit->text();
    for (const QComboBox *pCombo : page->findChildren<QComboBox *>())
        values[pCombo->objectName()] = QString::number(pCombo->currentIndex());
    return values;
}

// Nothing new: every line edit is empty or as it was, every combo as it was.
bool showsNothingNew(const PageBase *page, const Shown &before)
{
    const Shown after = shown(page);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const bool bEmptied = it.value().isEmpty() && page->findChild<QLineEdit *>(it.key());
        if (it.value() != before.value(it.key()) && !bEmptied)
            return false;
    }
    return true;
}

using Page = FuzzPage<PageBase>;

// A page and a second one of its class for the clean replays, with the read
// chains a clean read walks.
struct PagePair {
    Page tested;
    Page reference;
    QStringList lstHartChain; // command words "11 01"
    QList<quint16> lst485Chain;
};

template <class T> Page makePage()
{
    const FuzzPage<T> made = makeFuzzPage<T>();
    return { made.pPage, made.pLink };
}

// Every request answered as the gauge answers it, every write acknowledged.
void answerCleanly(Page &page, QStringList *pRequests = nullptr)
{
    FuzzLink &link = *page.pLink;
    link.onRead = [&link, pRequests](const QString &inner) {
        if (pRequests)
            *pRequests << wordsOf(inner).join(QLatin1Char(' '));
        link.replyHart(wordsOf(inner), hexOf(cleanHartPayload(inner)), QByteArray());
    };
    link.onWrite = [&link, pRequests](const QString &inner) {
        if (pRequests)
            *pRequests << inner;
        link.acknowledgeHartWrite();
    };
    link.onModbus = [&link, pRequests](const QByteArray &frame) {
        if (pRequests)
            *pRequests << QString::fromLatin1(frame.toHex());
        if (at(frame, 1) == 0x03)
            link.replyModbus(cleanModbusReply(frame));
        else
            link.replyModbus(withReferenceCrc(frame.left(6)));
    };
}

void startInput(int nProtocol)
{
    resetLinkState();
    comInfo.nProtocol = nProtocol;
    nConnected = 1;
    nSlaveAddr = 5;
    fuzzApplication().texts.clear();
}

void cleanRead(Page &page, QStringList *pRequests = nullptr)
{
    answerCleanly(page, pRequests);
    page.pPage->Read_Parameters();
    FUZZ_ASSERT(nRecvPage == 8 && !page.pLink->locked && fuzzApplication().texts.isEmpty());
}

PagePair makePair(Page tested, Page reference)
{
    PagePair pair { tested, reference, {}, {} };
    startInput(0);
    cleanRead(pair.reference, &pair.lstHartChain);
    startInput(1);
    QStringList lstFrames;
    cleanRead(pair.reference, &lstFrames);
    for (const QString &frame : lstFrames)
        pair.lst485Chain << registerOf(QByteArray::fromHex(frame.toLatin1()));
    FUZZ_ASSERT(!pair.lstHartChain.isEmpty() && pair.lst485Chain.size() > 2);
    return pair;
}

PagePair &pagePair(int nWhich)
{
    fuzzApplication();
    static PagePair pairs[]
        = { makePair(makePage<jiben>(), makePage<jiben>()), makePair(makePage<fuwu>(), makePage<fuwu>()) };
    return pairs[nWhich];
}

void endsIdle(const Page &page)
{
    FUZZ_ASSERT(nRecvPage == 8);
    FUZZ_ASSERT(!page.pLink->locked);
}

bool communicationFailed(const Page &page)
{
    return page.pLink->gaveUp || fuzzApplication().texts.contains(QStringLiteral("Communication error"));
}

// --- reads ------------------------------------------------------------------------------

void hartRead(PagePair &pair, FuzzInput &in)
{
    Page &page = pair.tested;
    FuzzLink &link = *page.pLink;
    const QStringList &chain = pair.lstHartChain;
    link.gaveUp = false;
    const Shown before = shown(page.pPage);

    QStringList lstAsked; // command words of every request, in order
    QStringList lstReplyWords; // of the reply each request got; empty: none
    QStringList lstReplyPayloads;
    QStringList lstTaken(chain.size()); // the payload each step took
    link.onRead = [&](const QString &inner) {
        const QString strAsked = wordsOf(inner).join(QLatin1Char(' '));
        FUZZ_ASSERT(!link.gaveUp);
        if (lstAsked.isEmpty()) {
            FUZZ_ASSERT(strAsked == chain.first());
        } else if (strAsked != lstAsked.last()) {
            // The next command: only after the reply to the one asked, and one step on.
            const int nStep = chain.indexOf(lstAsked.last());
            FUZZ_ASSERT(nStep + 1 < chain.size() && strAsked == chain.at(nStep + 1));
            FUZZ_ASSERT(lstReplyWords.last() == lstAsked.last());
            lstTaken[nStep] = lstReplyPayloads.last();
        }
        lstAsked << strAsked;

        const quint8 kind = in.byte();
        QStringList lstWords = wordsOf(inner);
        switch (kind % 8) {
        case 5:
            lstWords = chain.at(in.byte() % chain.size()).split(QLatin1Char(' '));
            break;
        case 6:
            lstWords = QStringList { hexOf(QByteArray(1, char(in.byte()))),
                hexOf(QByteArray(1, char(in.byte()))) };
            break;
        case 7:
            lstReplyWords << QString();
            lstReplyPayloads << QString();
            link.giveUp();
            return;
        default:
            break;
        }
        QByteArray payload;
        const int nLength = (in.byte() + 8) % 24; // past the input: eight zero bytes
        for (int i = 0; i < nLength; ++i)
            payload += char(in.byte());
        lstReplyWords << lstWords.join(QLatin1Char(' '));
        lstReplyPayloads << hexOf(payload);
        link.replyHart(lstWords, hexOf(payload), QByteArray());
    };
    page.pPage->Read_Parameters();
    endsIdle(page);

    if (communicationFailed(page)) {
        FUZZ_ASSERT(showsNothingNew(page.pPage, before));
        return;
    }
    // The read went through: its last reply answered the last command.
    FUZZ_ASSERT(lstAsked.last() == chain.last() && lstReplyWords.last() == chain.last());
    lstTaken.last() = lstReplyPayloads.last();

    // The replies taken, and only those, make what the page shows.
    Page &reference = pair.reference;
    QStringList lstReplayed;
    reference.pLink->onRead = [&](const QString &inner) {
        const QString strAsked = wordsOf(inner).join(QLatin1Char(' '));
        lstReplayed << strAsked;
        reference.pLink->replyHart(wordsOf(inner), lstTaken.value(chain.indexOf(strAsked)), QByteArray());
    };
    reference.pPage->Read_Parameters();
    FUZZ_ASSERT(lstReplayed == chain);
    FUZZ_ASSERT(shown(reference.pPage) == shown(page.pPage));
}

// A reply to the Modbus request in flight, built from the input: good or
// spoiled one way or another; empty for none.
QByteArray modbusReply(const QByteArray &req, FuzzInput &in)
{
    const quint8 kind = in.byte() % 16;
    QByteArray body = req.left(2);
    QByteArray reply;
    switch (kind) {
    case 8: // broken CRC
    case 10: // another address
    case 11: // another function
    case 12: // a byte count that does not fit
    default: {
        const bool bRead = at(req, 1) == 0x03;
        if (bRead) {
            const int nCount = (in.byte() + 4) % 24;
            body += char(nCount + (kind == 12 ? 1 : 0));
            for (int i = 0; i < nCount; ++i)
                body += char(in.byte());
        } else {
            body += req.mid(2, 4);
            if (kind == 12)
                body += char(in.byte());
        }
        if (kind == 10)
            body[0] = char(at(body, 0) ^ (1 + in.byte() % 255));
        if (kind == 11)
            body[1] = char(bRead ? 0x06 : 0x03);
        reply = withReferenceCrc(body);
        if (kind == 8)
            reply[reply.size() - 1] = char(at(reply, reply.size() - 1) ^ 0x5A);
        break;
    }
    case 9: // an exception
        body[1] = char(at(req, 1) | 0x80);
        body += char(1 + in.byte() % 4);
        reply = withReferenceCrc(body);
        break;
    case 13: { // any bytes
        const int nCount = 1 + in.byte() % 16;
        for (int i = 0; i < nCount; ++i)
            reply += char(in.byte());
        break;
    }
    case 14:
    case 15:
        break;
    }
    return reply;
}

void deliverModbus(FuzzLink &link, const QByteArray &reply)
{
    if (reply.isEmpty())
        link.noModbusReply();
    else
        link.replyModbus(reply);
}

void rs485Read(PagePair &pair, FuzzInput &in)
{
    Page &page = pair.tested;
    FuzzLink &link = *page.pLink;
    const QList<quint16> &chain = pair.lst485Chain;
    link.gaveUp = false;
    const Shown before = shown(page.pPage);

    int nAsked = 0;
    QByteArray lastRequest;
    QByteArray lastReply;
    link.onModbus = [&](const QByteArray &req) {
        FUZZ_ASSERT(at(req, 1) == 0x03);
        // The next register, and only after the reply to the one before.
        FUZZ_ASSERT(nAsked < chain.size() && registerOf(req) == chain.at(nAsked));
        if (nAsked > 0)
            FUZZ_ASSERT(answersRead(lastReply, lastRequest));
        ++nAsked;
        lastRequest = req;
        lastReply = modbusReply(req, in);
        deliverModbus(link, lastReply);
    };
    page.pPage->Read_Parameters();
    endsIdle(page);
    if (nAsked < chain.size() || !answersRead(lastReply, lastRequest)) {
        // Broken off: the fields show nothing of what came.
        FUZZ_ASSERT(showsNothingNew(page.pPage, before));
        FUZZ_ASSERT(fuzzApplication().texts.contains(QStringLiteral("Communication error")));
    }
}

// --- saves ------------------------------------------------------------------------------

// The same new values typed into both pages: a line edit gets a text or keeps
// its own, a combo another index or keeps its own.
void type(PagePair &pair, FuzzInput &in)
{
    static const char *const texts[] = { "1", "2.5", "7", "12.25", "0.5", "40", "3", "TAG7" };
    QList<QLineEdit *> edits = pair.tested.pPage->findChildren<QLineEdit *>();
    QList<QComboBox *> combos = pair.tested.pPage->findChildren<QComboBox *>();
    for (QLineEdit *pEdit : edits) {
        const quint8 b = in.byte();
        if (b & 0x80)
            continue;
        const QString strText = QString::fromLatin1(texts[b % 8]);
        pEdit->setText(strText);
        pair.reference.pPage->findChild<QLineEdit *>(pEdit->objectName())->setText(strText);
    }
    for (QComboBox *pCombo : combos) {
        const quint8 b = in.byte();
        if ((b & 0x80) || pCombo->count() == 0)
            continue;
        pCombo->setCurrentIndex(b % pCombo->count());
        pair.reference.pPage->findChild<QComboBox *>(pCombo->objectName())
            ->setCurrentIndex(b % pCombo->count());
    }
}

// The writes of a save, each as the text that tells it apart: the HART
// request, or the Modbus function and register.
QString writeOf(const QString &strRequest, bool b485) { return b485 ? strRequest.left(8) : strRequest; }

void save(PagePair &pair, FuzzInput &in, bool b485)
{
    startInput(b485 ? 1 : 0);
    cleanRead(pair.tested);
    cleanRead(pair.reference);
    type(pair, in);

    // What a save with every write acknowledged writes, in its order.
    QStringList lstClean;
    answerCleanly(pair.reference, &lstClean);
    pair.reference.pPage->Save_Parameters();
    for (QString &strWrite : lstClean)
        strWrite = writeOf(strWrite, b485);

    Page &page = pair.tested;
    FuzzLink &link = *page.pLink;
    link.gaveUp = false;
    fuzzApplication().texts.clear();
    QStringList lstSent;
    QStringList lstAcknowledged;
    bool bRefused = false; // a write went unacknowledged
    QByteArray lastRequest;
    QByteArray lastReply;
    link.onWrite = [&](const QString &inner) {
        FUZZ_ASSERT(!bRefused);
        lstSent << writeOf(inner, false);
        if (in.byte() % 4 == 3) {
            bRefused = true;
            link.giveUp();
            return;
        }
        lstAcknowledged << lstSent.last();
        link.acknowledgeHartWrite();
    };
    link.onModbus = [&](const QByteArray &req) {
        // The next write only after the acknowledgement of the one before.
        FUZZ_ASSERT(!bRefused);
        if (!lastRequest.isEmpty())
            FUZZ_ASSERT(acknowledges(lastReply, lastRequest));
        lstSent << writeOf(QString::fromLatin1(req.toHex()), true);
        lastRequest = req;
        lastReply = modbusReply(req, in);
        if (acknowledges(lastReply, lastRequest))
            lstAcknowledged << lstSent.last();
        else
            bRefused = true;
        deliverModbus(link, lastReply);
    };
    page.pPage->Save_Parameters();
    endsIdle(page);
    // In the clean order, nothing skipped, ending at the first write not acknowledged.
    FUZZ_ASSERT(lstSent == lstClean.mid(0, lstSent.size()));
    FUZZ_ASSERT(bRefused ? lstAcknowledged.size() + 1 == lstSent.size() : lstSent == lstClean);

    // The next save writes again every write of the clean save that was not acknowledged.
    QStringList lstAgain;
    answerCleanly(page, &lstAgain);
    page.pPage->Save_Parameters();
    endsIdle(page);
    for (QString &strWrite : lstAgain)
        strWrite = writeOf(strWrite, b485);
    for (const QString &strWrite : lstClean)
        FUZZ_ASSERT(lstAcknowledged.contains(strWrite) || lstAgain.contains(strWrite));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const quint8 mode = in.byte();
    PagePair &pair = pagePair(mode & 1);
    switch ((mode >> 1) % 4) {
    case 0:
        startInput(0);
        hartRead(pair, in);
        break;
    case 1:
        startInput(1);
        rs485Read(pair, in);
        break;
    case 2:
        save(pair, in, false);
        break;
    case 3:
        save(pair, in, true);
        break;
    }
    return 0;
}
