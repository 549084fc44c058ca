// The search for the HART answer in the receive buffer, as the engine feeds it:
// bursts appended, the bytes before nKeepFrom dropped while nothing answers.

#include "hartreply.h"

#include "hartframe.h"

#include <QtTest>

class tst_HartReply : public QObject {
    Q_OBJECT

private slots:
    void answerFoundAcrossBursts_data();
    void answerFoundAcrossBursts();
};

namespace {

const QByteArray kAddress = QByteArray::fromHex("3EB40A5C93");

// A read of "11 01" as the program writes it.
QByteArray readRequest()
{
    QByteArray frame = QByteArray::fromHex("ffffffffffa23eb40a5c9300800afe470a00004f001101b0");
    frame += char(HartFrame::xorOf(frame, 5, int(frame.size())));
    return frame;
}

} // namespace

void tst_HartReply::answerFoundAcrossBursts_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("cut");
    const QByteArray reply = HartFrame::buildLongReply(
        kAddress, 'G', QByteArray::fromHex("1101"), QByteArray::fromHex("0000c842"));
    QTest::newRow("whole") << reply << int(reply.size());
    QTest::newRow("after the delimiter") << reply << 6;
    QTest::newRow("between the preambles") << reply << 2;
    // Two preambles are enough for an answer; the first must not be dropped
    // while the second is still on its way.
    QTest::newRow("two preambles, after the first") << reply.mid(3) << 1;
}

void tst_HartReply::answerFoundAcrossBursts()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, cut);
    QByteArray buffer = answer.left(cut);
    HartFound found = Find_Hart_Reply(buffer, readRequest());
    if (found.verdict == HartVerdict::Waiting) {
        buffer.remove(0, found.nKeepFrom);
        buffer += answer.mid(cut);
        found = Find_Hart_Reply(buffer, readRequest());
    }
    QCOMPARE(found.verdict, HartVerdict::Accepted);
    QCOMPARE(buffer.mid(found.nStart, found.nEnd - found.nStart), answer);
}

QTEST_MAIN(tst_HartReply)
#include "tst_hartreply.moc"
