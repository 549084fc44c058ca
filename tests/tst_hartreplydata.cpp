// Where the data of a received HART reply lie: the engine's reading, for the
// pages that take the whole received frame.

#include "hartreplydata.h"

#include "hartframe.h"

#include <QtTest>

class tst_HartReplyData : public QObject {
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
};

namespace {

QByteArray reply(const QByteArray &payload)
{
    return HartFrame::buildLongReply(
        QByteArray::fromHex("3EB40A5C93"), 'G', QByteArray::fromHex("08a0"), payload);
}

} // namespace

void tst_HartReplyData::frames_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("data");
    const QByteArray payload = QByteArray::fromHex("0500000007000000");
    QTest::newRow("five preambles") << reply(payload) << true << 25 << payload;
    QTest::newRow("twelve preambles") << QByteArray(7, '\xFF') + reply(payload) << true << 32 << payload;
    QTest::newRow("trailer and the next frame after it")
        << reply(payload) + QByteArray::fromHex("04CF5FFF00") + reply("123") << true << 25 << payload;
    QTest::newRow("no data") << reply(QByteArray()) << true << 25 << QByteArray();
    // The inner sum and the check byte are F0 too: the data end seven bytes before the frame's end.
    QByteArray padded = reply(payload + QByteArray::fromHex("f0f0f0f0f0"));
    padded.replace(padded.size() - 2, 2, QByteArray::fromHex("f0f0"));
    QTest::newRow("ending in four F0 bytes") << padded << true << 25 << payload;
    QTest::newRow("one byte missing") << reply(payload).chopped(1) << false << 0 << QByteArray();
    QTest::newRow("short frame") << QByteArray::fromHex("ffffffffff0680000e00000000000000000000000000")
                                 << false << 0 << QByteArray();
    QTest::newRow("only preambles") << QByteArray(9, '\xFF') << false << 0 << QByteArray();
    QTest::newRow("nothing") << QByteArray() << false << 0 << QByteArray();
}

void tst_HartReplyData::frames()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, found);
    QFETCH(int, start);
    QFETCH(QByteArray, data);
    const HartReplyData reply = Hart_Reply_Data(received);
    QCOMPARE(reply.bFound, found);
    QCOMPARE(reply.nCount, int(data.size()));
    if (found) {
        QCOMPARE(reply.nStart, start);
        QCOMPARE(received.mid(reply.nStart, reply.nCount), data);
    }
}

QTEST_MAIN(tst_HartReplyData)
#include "tst_hartreplydata.moc"
