// The basic settings page over RS-485 (Modbus RTU), end to end: the main
// window, a pseudo-terminal and the simulated gauge, with the program's own
// timing (each request waits its full second).

#include "jibendefaults.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include "parameterstore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using T = ZhujiemianTester;

class tst_Jiben485E2e : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readSaveAndReadAgain();
    void feetAndRangeLimits();
    void saveRefusedForAnIncompleteOptionBlock();
    void readWithLateAnswersInFrontOfSplitOnes_data();
    void readWithLateAnswersInFrontOfSplitOnes();
    void readOnALineThatNeverFallsSilent_data();
    void readOnALineThatNeverFallsSilent();

private:
    QLineEdit *edit(const char *name) { return T::jibenPage(*m_window)->findChild<QLineEdit *>(name); }
    QComboBox *combo(const char *name) { return T::jibenPage(*m_window)->findChild<QComboBox *>(name); }
    QStringList registersAsked() const { return requestTexts(m_gauge->requests()); }
    QStringList framesSent() const;
    QString save() { return m_connected->click(T::ui(*m_window)->BTN_Save); }

    std::unique_ptr<ConnectedWindow> m_connected;
    SimulatedGauge *m_gauge = nullptr;
    zhujiemian *m_window = nullptr;
};

namespace {

const QStringList kReadChain = { "03 0100", "03 000c", "03 0007", "03 0008", "03 002a", "03 0056", "03 0069",
    "03 0024", "03 0004", "03 0057", "03 0009" };

QString frame(const QByteArray &bodyHex) { return spacedWithCrc(QByteArray::fromHex(bodyHex)); }

QString floatFrame(const char *head, float value)
{
    return spacedWithCrc(QByteArray::fromHex(head) + ParameterStore::floatBigEndian(value));
}

} // namespace

void tst_Jiben485E2e::init()
{
    resetLinkState();
    m_connected = std::make_unique<ConnectedWindow>(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(m_connected->connected(), qPrintable(m_connected->error()));
    m_gauge = &m_connected->gauge();
    m_window = &m_connected->window();
}

void tst_Jiben485E2e::cleanup() { m_connected.reset(); }

QStringList tst_Jiben485E2e::framesSent() const
{
    QStringList list;
    for (const GaugeRequest &r : m_gauge->requests())
        list << QString::fromLatin1(r.raw.toHex(' '));
    return list;
}

void tst_Jiben485E2e::readSaveAndReadAgain()
{
    QTest::mouseClick(T::ui(*m_window)->BTN_BasicSettings, Qt::LeftButton);
    QCOMPARE(registersAsked(), kReadChain);
    QCOMPARE(framesSent().first(), QStringLiteral("01 03 01 00 00 01 85 f6"));
    const QString mismatch = jibenDefaultsMismatch(T::jibenPage(*m_window), "TANK485");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());

    // This gauge reads the device-type byte 01: the long range, limit 150 m.
    edit("Range_Value")->setText("150.001");
    m_gauge->clearRequests();
    QCOMPARE(save(),
        QStringLiteral("The current range value exceeds the reasonable range! Reasonable range is 0~150"));
    QVERIFY(m_gauge->requests().isEmpty());

    // Corrected, with every other field changed as well: all of it goes out.
    edit("Min_Dist_Value")->setText("12.5");
    edit("Max_Dist_Value")->setText("2");
    edit("Near_Blanking_Value")->setText("0.5");
    edit("Range_Value")->setText("149.5");
    edit("Damping_Value")->setText("10");
    edit("Sensor_Tag_Value")->setText("NEWTAG");
    combo("Echo_ALG_Value")->setCurrentIndex(5);
    combo("Medium_Value")->setCurrentIndex(1);
    combo("Foaming_Value")->setCurrentIndex(1);
    QCOMPARE(save(), QString());
    QCOMPARE(framesSent(),
        QStringList({
            floatFrame("05100002000204", 12.5f),
            floatFrame("05100003000204", 2.0f),
            floatFrame("05100004000204", 0.5f),
            floatFrame("0510001f000204", 149.5f),
            frame("05100020000102000a"),
            frame("05100013000810"
                  "4e4557544147"
                  "00000000000000000000"),
            frame("050600210009"),
            frame("0510002400050a"
                  "02000100010000010000"),
        }));
    QCOMPARE(nRecvPage, 8);

    // A new read shows what the gauge now holds.
    m_gauge->clearRequests();
    QTest::mouseClick(T::ui(*m_window)->BTN_Read, Qt::LeftButton);
    QCOMPARE(registersAsked(), kReadChain);
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("12.500"));
    QCOMPARE(edit("Max_Dist_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(edit("Near_Blanking_Value")->text(), QStringLiteral("0.500"));
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("149.500"));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("10"));
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("NEWTAG"));
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), 5);
    QCOMPARE(combo("Medium_Value")->currentIndex(), 1);
    QCOMPARE(combo("Foaming_Value")->currentIndex(), 1);
}

void tst_Jiben485E2e::feetAndRangeLimits()
{
    // A short-range gauge (device-type byte 05): 50 m.
    m_gauge->setModbusReadBlock(0x0069, QByteArray::fromHex("0500"));
    QTest::mouseClick(T::ui(*m_window)->BTN_BasicSettings, Qt::LeftButton);
    edit("Range_Value")->setText("50.001");
    edit("Damping_Value")->setText("8");
    m_gauge->clearRequests();
    QCOMPARE(save(),
        QStringLiteral("The current range value exceeds the reasonable range! Reasonable range is 0~50"));
    QVERIFY(m_gauge->requests().isEmpty());
    QVERIFY(m_gauge->modbusWriteBlock(0x0020).isEmpty());

    // The same gauge in feet: 10 m show as 32.808 ft, the limit is 164.042 ft.
    m_gauge->setModbusReadBlock(0x000C, QByteArray::fromHex("0200"));
    m_gauge->setModbusReadFloat(0x0007, 11.0f);
    m_gauge->setModbusReadFloat(0x0004, 10.0f);
    QTest::mouseClick(T::ui(*m_window)->BTN_Read, Qt::LeftButton);
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("36.089"));
    QCOMPARE(edit("Max_Dist_Value")->text(), QStringLiteral("3.281"));
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("32.808"));

    // The order check comes first, and opens no operation.
    m_gauge->clearRequests();
    QCOMPARE(save(), QStringLiteral("当前低位调整值大于量程值或者高位调整值大于低位调整值"));
    QVERIFY(m_gauge->requests().isEmpty());
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());

    edit("Range_Value")->setText("164.043");
    edit("Min_Dist_Value")->setText("32.808");
    m_gauge->clearRequests();
    QCOMPARE(save(),
        QStringLiteral(
            "The current range value exceeds the reasonable range! Reasonable range is 0~164.042"));
    QVERIFY(m_gauge->requests().isEmpty());

    // Corrected: everything the user changed is written, 32.808 ft as 9.9999 m.
    edit("Range_Value")->setText("164.042");
    QCOMPARE(save(), QString());
    QCOMPARE(framesSent(),
        QStringList({ floatFrame("05100002000204", 9.9999f), floatFrame("0510001f000204", 50.0f) }));
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("32.808"));
}

void tst_Jiben485E2e::saveRefusedForAnIncompleteOptionBlock()
{
    // Every read answered with exactly two bytes per register asked: the
    // option block comes with the medium and the first solid option only.
    m_gauge->setTextbookReplies(true);
    QTest::mouseClick(T::ui(*m_window)->BTN_BasicSettings, Qt::LeftButton);
    QCOMPARE(registersAsked(), kReadChain);
    QCOMPARE(combo("Medium_Value")->currentIndex(), 0);
    QCOMPARE(combo("Foaming_Value")->currentIndex(), -1);

    // The medium's byte arrived, but the block is written whole and seven of
    // its bytes are unknown: the save is refused before anything goes out,
    // the damping changed beside it included, and the fields keep the choices.
    combo("Medium_Value")->setCurrentIndex(1);
    edit("Damping_Value")->setText("9");
    m_gauge->clearRequests();
    QCOMPARE(
        withBox([&] { QTest::mouseClick(T::ui(*m_window)->BTN_Save, Qt::LeftButton); }), kBlockNotWholeBox);
    QVERIFY(m_gauge->requests().isEmpty());
    QVERIFY(m_gauge->modbusWriteBlock(0x0024).isEmpty());
    QVERIFY(m_gauge->modbusWriteBlock(0x0020).isEmpty());
    QCOMPARE(combo("Medium_Value")->currentIndex(), 1);
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("9"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());
    QVERIFY(combo("Medium_Value")->isEnabled());
}

void tst_Jiben485E2e::readWithLateAnswersInFrontOfSplitOnes_data()
{
    QTest::addColumn<int>("slowRegister"); // answered only after 650 ms; 0: none
    QTest::addColumn<int>("cutRegister"); // its answer stops after its head; 0: none
    QTest::addColumn<QString>("box");
    QTest::newRow("answered at once") << 0 << 0 << "";
    // Its late answer in front, the low adjustment's, has its shape; the
    // second half of the answer comes only after the request's fixed second.
    QTest::newRow("the high adjustment answered late") << 0x0008 << 0 << "";
    // The rest never comes: the low adjustment's answer in front is no
    // answer to the high adjustment.
    QTest::newRow("the high adjustment's answer cut short") << 0 << 0x0008 << "Communication error";
}

void tst_Jiben485E2e::readWithLateAnswersInFrontOfSplitOnes()
{
    QFETCH(int, slowRegister);
    QFETCH(int, cutRegister);
    QFETCH(QString, box);
    // Each answer comes behind the previous one, late, and the adapter holds
    // its second half back for longer than an end of silence: the late answer
    // stands whole in front of the beginning of the answer.
    m_gauge->repeatPreviousReply(-1);
    m_gauge->splitReplies(2, 450, -1);
    connect(m_gauge, &SimulatedGauge::requestReceived, m_gauge,
        [this, slowRegister, cutRegister](const GaugeRequest &r) {
            if (r.kind != GaugeRequest::ModbusRead)
                return;
            if (r.registerAddress == slowRegister)
                m_gauge->delayReplies(650, 1);
            if (r.registerAddress == cutRegister) {
                m_gauge->stayQuiet(1);
                m_gauge->sendStrayBytes(withCrc(QByteArray::fromHex("05030441200000"))
                    + withCrc(QByteArray::fromHex("0503043f800000")).left(4));
            }
        });
    QCOMPARE(m_connected->click(T::ui(*m_window)->BTN_BasicSettings), box);
    QCOMPARE(nRecvPage, 8);
    if (!box.isEmpty())
        return;
    QCOMPARE(registersAsked(), kReadChain);
    const QString mismatch = jibenDefaultsMismatch(T::jibenPage(*m_window), "TANK485");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_Jiben485E2e::readOnALineThatNeverFallsSilent_data()
{
    QTest::addColumn<bool>("answering");
    QTest::addColumn<QString>("box");
    QTest::newRow("the gauge silent") << false << "Communication error";
    // Each answer is whole and checked in the buffer when its wait ends.
    QTest::newRow("the gauge answering") << true << "";
}

void tst_Jiben485E2e::readOnALineThatNeverFallsSilent()
{
    QFETCH(bool, answering);
    QFETCH(QString, box);
    // A stray byte every 100 ms, for ever: no end of silence ever comes.
    m_gauge->chatter(QByteArray(1, '\0'), 100);
    if (!answering)
        m_gauge->stayQuiet(-1);
    m_gauge->clearRequests();
    QFile::remove("log.txt");
    QStringList answers;
    const QMetaObject::Connection recorded
        = connect(m_gauge, &SimulatedGauge::bytesSent, this, [&](const QByteArray &bytes) {
              if (bytes.size() > 1) // not the stray byte
                  answers << QString::fromLatin1(bytes.toHex());
          });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m_connected->click(T::ui(*m_window)->BTN_BasicSettings), box);
    disconnect(recorded);
    const qint64 elapsed = clock.elapsed();
    QTest::qWait(1000); // longer than an end of silence
    // No end of silence ever came: the log holds what was examined as each
    // request's wait ended, every answer taken among it, and nothing after.
    QFile log("log.txt");
    const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    QCOMPARE(answers.size(), answering ? kReadChain.size() : 0);
    for (const QString &answer : std::as_const(answers))
        QVERIFY2(logged.contains(answer), qPrintable(answer + " is not in log.txt"));
    QVERIFY2(!logged.contains("] \n"), qPrintable("a record without bytes in log.txt:\n" + logged));
    // Each request waits its second and the longest answer's time, no more.
    const qint64 perRequest = elapsed / qMax(1, int(m_gauge->requests().size()));
    QVERIFY2(perRequest < 4000, qPrintable(QString::number(perRequest)));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());
    QVERIFY(T::ui(*m_window)->BTN_Read->isEnabled());

    // Once the line is quiet the page reads as ever.
    m_gauge->clearFaults();
    m_gauge->clearRequests();
    QCOMPARE(m_connected->click(T::ui(*m_window)->BTN_Read), QString());
    QCOMPARE(registersAsked().mid(registersAsked().lastIndexOf("03 0100")), kReadChain);
    const QString mismatch = jibenDefaultsMismatch(T::jibenPage(*m_window), "TANK485");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(tst_Jiben485E2e)
#include "tst_jiben_485_e2e.moc"
