// Finding the answer to the Modbus request in flight inside a receive buffer:
// noise and late answers in front, halves of frames, frames that fail a check.

#include "rs485find.h"
#include "testsupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(Rs485Verdict)

class tst_Rs485Find : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void beginningsAroundTheAnswer_data();
    void beginningsAroundTheAnswer();
};

namespace {

QByteArray frame(const char *bodyHex) { return withCrc(QByteArray::fromHex(bodyHex)); }

QByteArray badCrc(QByteArray frame)
{
    frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0xFF);
    return frame;
}

const QByteArray kNoise(1, '\0');

} // namespace

void tst_Rs485Find::find_data()
{
    QTest::addColumn<QByteArray>("request"); // as written; empty: the probe
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<Rs485Verdict>("verdict");
    QTest::addColumn<int>("at"); // the answer's start, or where Waiting keeps from
    QTest::addColumn<int>("length");

    const auto reply = Rs485Verdict::Reply;
    const auto waiting = Rs485Verdict::Waiting;
    const auto exception = Rs485Verdict::Exception;

    const QByteArray probeAnswer = frame("01030105");
    QTest::newRow("probe answer") << QByteArray() << probeAnswer << reply << 0 << 6;
    QTest::newRow("noise byte before the probe answer")
        << QByteArray() << kNoise + probeAnswer << reply << 1 << 6;
    QTest::newRow("probe answer, first half") << QByteArray() << probeAnswer.left(3) << waiting << 0 << 0;
    QTest::newRow("noise, then the probe answer's first half")
        << QByteArray() << kNoise + probeAnswer.left(3) << waiting << 1 << 0;
    QTest::newRow("two data bytes from address 01: no probe answer")
        << QByteArray() << frame("0103020005") << waiting << 7 << 0;
    QTest::newRow("probe answer with a bad CRC") << QByteArray() << badCrc(probeAnswer) << waiting << 6 << 0;
    QTest::newRow("late probe answer of a gauge at 01 before a read's answer")
        << frame("010300070002") << probeAnswer + frame("01030441200000") << reply << 6 << 9;

    // Low adjustment (0x0007) read from the gauge at 05; 0x0008 and 0x000C answers
    // are what a late answer to the poll's other reads looks like.
    const QByteArray read7 = frame("050300070002");
    const QByteArray answer7 = frame("05030441200000"); // ends in 05, the gauge's address
    const QByteArray answer8 = frame("0503043f800000");
    const QByteArray answer0C = frame("0503020100");
    const QByteArray refused = frame("058302");
    QTest::newRow("read answer") << read7 << answer7 << reply << 0 << 9;
    QTest::newRow("noise byte before it") << read7 << kNoise + answer7 << reply << 1 << 9;
    QTest::newRow("our request echoed behind noise") << read7 << kNoise + read7 + answer7 << reply << 9 << 9;
    QTest::newRow("late answer of another length in front") << read7 << answer0C + answer7 << reply << 7 << 9;
    QTest::newRow("late answer of the same length in front: the last one")
        << read7 << answer8 + answer7 << reply << 9 << 9;
    // A late answer, then this request's own answer held back by the adapter
    // after its address and function: the rest is still to come.
    QTest::newRow("a late answer, then the beginning of the answer")
        << read7 << answer8 + answer7.left(2) << waiting << 0 << 0;
    QTest::newRow("a late answer, then the first half of the answer")
        << read7 << answer8 + answer7.left(4) << waiting << 0 << 0;
    QTest::newRow("a late answer, then the answer in full") << read7 << answer8 + answer7 << reply << 9 << 9;
    QTest::newRow("the answer, then a noise byte") << read7 << answer7 + kNoise << reply << 0 << 9;
    QTest::newRow("exception, then the gauge's address")
        << read7 << refused + QByteArray::fromHex("05") << exception << 0 << 5;
    QTest::newRow("first half of the answer") << read7 << answer7.left(4) << waiting << 0 << 0;
    QTest::newRow("byte count beyond the bytes so far")
        << read7 << frame("050304412000") << waiting << 0 << 0;
    QTest::newRow("bad CRC, then the answer") << read7 << badCrc(answer7) + answer7 << reply << 9 << 9;
    // Twelve data bytes, the first nine of them a whole answer of their own.
    const QByteArray holding
        = withCrc(QByteArray::fromHex("05030c") + answer8 + QByteArray::fromHex("0a0b0c"));
    QTest::newRow("the first part of an answer whose data hold a whole frame")
        << read7 << holding.left(12) << waiting << 0 << 0;
    QTest::newRow("all of that answer") << read7 << holding << reply << 0 << 17;
    QTest::newRow("another address; its last byte could begin the answer")
        << read7 << frame("06030441200000") << waiting << 8 << 0;
    QTest::newRow("exception") << read7 << refused << exception << 0 << 5;
    QTest::newRow("late answer, then the exception") << read7 << answer8 + refused << exception << 9 << 5;
    QTest::newRow("exception with a bad CRC") << read7 << badCrc(refused) << waiting << 5 << 0;

    const QByteArray write2 = frame("0510000200020441480000");
    const QByteArray ack2 = frame("051000020002");
    const QByteArray ack3 = frame("051000030002");
    const QByteArray write21 = frame("050600210009");
    QTest::newRow("16 acknowledgement") << write2 << ack2 << reply << 0 << 8;
    QTest::newRow("late acknowledgement of another register in front")
        << write2 << ack3 + ack2 << reply << 8 << 8;
    QTest::newRow("acknowledgement of another register alone") << write2 << ack3 << waiting << 8 << 0;
    QTest::newRow("last read's answer in front of a 06 acknowledgement")
        << write21 << answer7 + write21 << reply << 9 << 8;
    QTest::newRow("16 acknowledgement while a 06 waits")
        << write21 << frame("051000210009") << waiting << 8 << 0;
    QTest::newRow("06 acknowledgement, then a stray 00") << write21 << write21 + kNoise << reply << 0 << 8;
    QTest::newRow("06 acknowledgement, then the gauge's address and function")
        << write21 << write21 + QByteArray::fromHex("0506") << waiting << 0 << 0;
    QTest::newRow("06 acknowledgement, then the gauge's address")
        << write21 << write21 + QByteArray::fromHex("05") << reply << 0 << 8;

    QTest::newRow("empty buffer") << read7 << QByteArray() << waiting << 0 << 0;
    QTest::newRow("nothing known was asked") << QByteArray::fromHex("0507") << answer7 << waiting << 9 << 0;
}

void tst_Rs485Find::find()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, received);
    QFETCH(Rs485Verdict, verdict);
    QFETCH(int, at);
    QFETCH(int, length);
    const Rs485Asked asked = request.isEmpty() ? Rs485_Address_Probe() : Rs485_Asked_By(request);
    const Rs485Found found = Find_485_Reply(received, asked);
    QCOMPARE(found.verdict, verdict);
    if (verdict == Rs485Verdict::Waiting) {
        QCOMPARE(found.nKeepFrom, at);
    } else {
        QCOMPARE(found.nStart, at);
        QCOMPARE(found.nLength, length);
    }
}

void tst_Rs485Find::beginningsAroundTheAnswer_data()
{
    // Bytes that could begin a frame, around the last whole answer, at an end
    // of silence and once the request's wait is over. A lone address byte
    // behind the answer is noise at once. The address and function behind it
    // could be the answer itself, held back by an adapter, with a late answer
    // in front; in front of it they could be a frame whose data hold the
    // answer. Only the end of the wait shows which: one in front never grew,
    // and the answer stands; one behind never came whole, and what stands in
    // front of it may be a late answer, no answer to this request.
    QTest::addColumn<QByteArray>("request"); // empty: the probe
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("atSilence"); // the answer's start at an end of silence; -1: still none
    QTest::addColumn<int>("atWaitOver"); // the same once the wait is over
    QTest::addColumn<int>("length");

    const QByteArray read7 = frame("050300070002");
    const QByteArray answer7 = frame("05030441200000");
    const QByteArray answer8 = frame("0503043f800000");
    const QByteArray address(1, '\x05');
    QTest::newRow("the answer, then the gauge's address") << read7 << answer7 + address << 0 << 0 << 9;
    QTest::newRow("a late answer, the answer, then its address")
        << read7 << answer8 + answer7 + address << 9 << 9 << 9;
    QTest::newRow("the answer, then the gauge's address and function")
        << read7 << answer7 + QByteArray::fromHex("0503") << -1 << -1 << 0;
    QTest::newRow("a late answer, then the beginning of the answer")
        << read7 << answer8 + answer7.left(2) << -1 << -1 << 0;
    QTest::newRow("the answer, then an exception's beginning")
        << read7 << answer7 + QByteArray::fromHex("0583") << -1 << -1 << 0;
    QTest::newRow("a beginning that never grew, then the answer")
        << read7 << QByteArray::fromHex("0503ff") + answer7 << -1 << 3 << 9;
    // Twelve data bytes, the first nine of them a whole answer of their own.
    const QByteArray holding
        = withCrc(QByteArray::fromHex("05030c") + answer8 + QByteArray::fromHex("0a0b0c"));
    QTest::newRow("the first part of an answer whose data hold a whole frame")
        << read7 << holding.left(12) << -1 << 3 << 9;
    QTest::newRow("the 16 acknowledgement, then the gauge's address")
        << frame("0510000200020441480000") << frame("051000020002") + address << 0 << 0 << 8;
    QTest::newRow("probe answer, then 01")
        << QByteArray() << frame("01030105") + QByteArray(1, '\x01') << 0 << 0 << 6;
    QTest::newRow("only the first half of the answer") << read7 << answer7.left(4) << -1 << -1 << 0;
}

void tst_Rs485Find::beginningsAroundTheAnswer()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, received);
    QFETCH(int, atSilence);
    QFETCH(int, atWaitOver);
    QFETCH(int, length);
    const Rs485Asked asked = request.isEmpty() ? Rs485_Address_Probe() : Rs485_Asked_By(request);
    for (const Rs485Search search : { Rs485Search::WhileWaiting, Rs485Search::WaitOver }) {
        const int at = search == Rs485Search::WhileWaiting ? atSilence : atWaitOver;
        const Rs485Found found = Find_485_Reply(received, asked, search);
        QCOMPARE(found.verdict, at < 0 ? Rs485Verdict::Waiting : Rs485Verdict::Reply);
        // What keeps the search waiting is a frame on its way: the engine
        // waits past the request's fixed wait for its rest.
        if (at < 0) {
            QVERIFY(found.bAnswerBegun);
            continue;
        }
        QCOMPARE(found.nStart, at);
        QCOMPARE(found.nLength, length);
    }
}

QTEST_MAIN(tst_Rs485Find)
#include "tst_rs485find.moc"
