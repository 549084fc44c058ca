// What the engine takes from an accepted HART answer: the probe's long
// address, a write's acknowledgement, the command answered and its payload.

#include "hartcut.h"
#include "hartreply.h"

#include "hartframe.h"

#include <QtTest>

class tst_HartCut : public QObject {
    Q_OBJECT

private slots:
    void cuts_data();
    void cuts();
};

namespace {

const QByteArray kAddress = QByteArray::fromHex("3EB40A5C93");

QByteArray reply(char operation, const QByteArray &command, const QByteArray &payload)
{
    return HartFrame::buildLongReply(kAddress, operation, command, payload);
}

// The frame as Find_Hart_Reply places it: from its first preamble to its check byte.
HartFound placed(const QByteArray &received, int preambles, int frameLength)
{
    HartFound found;
    found.verdict = HartVerdict::Accepted;
    found.nStart = 0;
    while (quint8(received.at(found.nStart)) != 0xFF)
        ++found.nStart;
    found.nDelimiter = found.nStart + preambles;
    found.nEnd = found.nStart + frameLength;
    return found;
}

} // namespace

void tst_HartCut::cuts_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("preambles");
    QTest::addColumn<int>("frameLength");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("payload");

    const QByteArray read = reply('G', QByteArray::fromHex("11a0"), QByteArray::fromHex("0000c842"));
    QTest::newRow("read") << read << 5 << int(read.size()) << QString() << false << QStringList { "11", "a0" }
                          << "0000c842";
    // The trailer of "QVK_HART" and whatever follows it are no part of the payload.
    QTest::newRow("read, trailer and noise after it")
        << read + QByteArray::fromHex("04CF5FFF00") + "xyz" << 5 << int(read.size()) << QString() << false
        << QStringList { "11", "a0" } << "0000c842";
    QTest::newRow("read behind noise and six preambles")
        << QByteArray::fromHex("1234ff") + read << 6 << int(read.size()) + 1 << QString() << false
        << QStringList { "11", "a0" } << "0000c842";
    const QByteArray empty = reply('G', QByteArray::fromHex("4ba0"), QByteArray());
    QTest::newRow("no data") << empty << 5 << int(empty.size()) << QString() << false
                             << QStringList { "4b", "a0" } << QString();
    // The inner sum and the check byte are F0 too: the data end five bytes sooner.
    QByteArray padded = reply('G', QByteArray::fromHex("3aa0"), QByteArray::fromHex("0102f0f0f0f0f0"));
    padded.replace(padded.size() - 2, 2, QByteArray::fromHex("f0f0"));
    QTest::newRow("ending in four F0 bytes")
        << padded << 5 << int(padded.size()) << QString() << false << QStringList { "3a", "a0" } << "0102";
    const QByteArray written = reply('S', QByteArray::fromHex("1101"), QByteArray::fromHex("0000c842"));
    QTest::newRow("write acknowledged")
        << written << 5 << int(written.size()) << QString() << true << QStringList() << QString();

    HartIdentity identity;
    const QByteArray probe = HartFrame::buildProbeReply(identity, 0x80);
    QTest::newRow("probe") << probe << 5 << int(probe.size()) << "3EB40A5C93" << false << QStringList()
                           << QString();
    // A short frame too short to carry the device id names no gauge.
    QByteArray shortProbe = QByteArray::fromHex("ffffffffff068000080000000000000000");
    shortProbe += char(HartFrame::xorOf(shortProbe, 5, int(shortProbe.size())));
    QTest::newRow("short frame without the device id")
        << shortProbe << 5 << int(shortProbe.size()) << QString() << false << QStringList() << QString();
}

void tst_HartCut::cuts()
{
    QFETCH(QByteArray, received);
    QFETCH(int, preambles);
    QFETCH(int, frameLength);
    const HartCut cut = Cut_Hart_Reply(received, placed(received, preambles, frameLength));
    QTEST(cut.strLongAddr, "address");
    QTEST(cut.bWriteAcknowledged, "acknowledged");
    QTEST(cut.lstCommand, "command");
    QTEST(cut.strPayload, "payload");
}

QTEST_MAIN(tst_HartCut)
#include "tst_hartcut.moc"
