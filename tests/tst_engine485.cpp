#include "faultoption.h"
#include "jibendefaults.h"
#include "linkstate.h"
#include "parameterstore.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

// The RS-485 road's probe, poll and page requests against answers that are
// late, echoed, refused, paused or behind noise, over the simulated gauge.
class tst_Engine485 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void probeReplies_data();
    void probeReplies();
    void probeWithoutAnswer_data();
    void probeWithoutAnswer();
    void lateReplyIsNotTheDistance();
    void noiseBeforeEveryReply();
    void noiseAroundAPageRead_data();
    void noiseAroundAPageRead();
    void lateReplyBeforeWriteAcknowledgements();
};

void tst_Engine485::init()
{
    resetLinkState();
    comInfo.nProtocol = 1;
}

void tst_Engine485::probeReplies_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("probesMissed");
    QTest::newRow("paused after the third byte") << "split=2,450" << 0;
    // Whole 1.2 s after the probe: begun by the end of its second, so waited for.
    QTest::newRow("in three pieces 0.6 s apart, every time") << "split=3,600@1000" << 0;
    QTest::newRow("own probe echoed first") << "echo@1" << 0;
    QTest::newRow("only our echo") << "echoonly@1" << 1;
    QTest::newRow("exception reply") << "exception=1@1" << 1;
    QTest::newRow("its own address behind the answer") << "noiseafter=01@1" << 0;
}

void tst_Engine485::probeReplies()
{
    QFETCH(QString, fault);
    QFETCH(int, probesMissed);
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    QString error;
    QVERIFY2(applyFaultOption(gauge, fault, &error), qPrintable(error));
    zhujiemian w;
    w.Open_Serial_Port(gauge.portPath(), "QVK_485");
    QCOMPARE(nConnected, 1);
    QCOMPARE(nSlaveAddr, 5);
    QCOMPARE(nConnectTimes, probesMissed);
}

void tst_Engine485::probeWithoutAnswer_data()
{
    QTest::addColumn<QStringList>("faults");
    // How many bytes of each probe the adapter echoes at once; the rest follows
    // after a pause that ends a burst. None: no echo.
    QTest::addColumn<int>("echoPausedAfter");
    QTest::newRow("refused, in two pieces") << QStringList { "exception=1", "split=2,450@1000" } << 0;
    QTest::newRow("only our echo, in two pieces") << QStringList { "quiet" } << 3;
}

void tst_Engine485::probeWithoutAnswer()
{
    QFETCH(QStringList, faults);
    QFETCH(int, echoPausedAfter);
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    for (const QString &fault : std::as_const(faults)) {
        QString error;
        QVERIFY2(applyFaultOption(gauge, fault, &error), qPrintable(error));
    }
    if (echoPausedAfter > 0) {
        connect(&gauge, &SimulatedGauge::requestReceived, &gauge, [&](const GaugeRequest &r) {
            gauge.sendStrayBytes(r.raw.left(echoPausedAfter));
            QTimer::singleShot(
                450, &gauge, [&gauge, rest = r.raw.mid(echoPausedAfter)] { gauge.sendStrayBytes(rest); });
        });
    }
    zhujiemian w;
    QElapsedTimer clock;
    clock.start();
    w.Open_Serial_Port(gauge.portPath(), "QVK_485");
    QCOMPARE(nConnected, 0);
    QCOMPARE(gauge.requests().size(), 6);
    // All of it came within each probe's second: nothing was left to wait for.
    const qint64 perProbe = clock.elapsed() / 6;
    QVERIFY2(perProbe < 1700, qPrintable(QString::number(perProbe)));
}

void tst_Engine485::lateReplyIsNotTheDistance()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    zhujiemian w;
    w.Open_Serial_Port(gauge.portPath(), "QVK_485");
    QCOMPARE(nConnected, 1);
    ZhujiemianTester::tempTimer(w)->stop();
    Ui::zhujiemian *ui = ZhujiemianTester::ui(w);

    // The unit register is answered 1.1 s late: after its fixed wait, while the
    // distance would be waiting. Its answer has the distance's shape.
    bool delayed = false;
    connect(&gauge, &SimulatedGauge::requestReceived, &gauge, [&](const GaugeRequest &r) {
        if (!delayed && r.kind == GaugeRequest::ModbusRead && r.registerAddress == 0x000C) {
            delayed = true;
            gauge.delayReplies(1100, 1);
        }
    });
    gauge.clearRequests();
    ZhujiemianTester::tick(w);
    QTest::qWait(600);
    QCOMPARE(nConnected, 1);
    QCOMPARE(gauge.requests().size(), 2); // the probe, and the poll stopped at its missing answer
    QVERIFY(ui->Space_Level_Value->text() != QString("0.256"));

    gauge.clearRequests();
    ZhujiemianTester::tick(w);
    QCOMPARE(gauge.requests().size(), 6);
    QCOMPARE(ui->Space_Level_Value->text(), QString("4.000"));
    QCOMPARE(ui->Level_Value->text(), QString("6.000"));
}

void tst_Engine485::noiseBeforeEveryReply()
{
    // An adapter that puts one 00 on the line each time the bus turns round.
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    gauge.addNoise(QByteArray(1, '\0'), -1);
    zhujiemian w;
    w.show(); // the serial number is shown when the window paints
    ModalBoxCloser closer;
    w.Open_Serial_Port(gauge.portPath(), "QVK_485");
    QCOMPARE(nConnected, 1);
    QCOMPARE(nConnectTimes, 0);
    QCOMPARE(nSlaveAddr, 5);
    ZhujiemianTester::tempTimer(w)->stop();

    w.Initial_Read();
    Ui::zhujiemian *ui = ZhujiemianTester::ui(w);
    QTRY_COMPARE(ui->Series_Num->text(), QString("KV7654321"));
    QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(szSensorTag)), QString("TANK485"));
    QCOMPARE(ui->Board_Temp_Value->text(), QString("35.5"));
    QCOMPARE(ui->Probe_Temp_Value->text(), QString("28.0"));
    QCOMPARE(ui->Space_Level_Value->text(), QString("4.000"));
    QCOMPARE(ui->Level_Value->text(), QString("6.000"));
    QCOMPARE(closer.seen(), 0);
}

void tst_Engine485::noiseAroundAPageRead_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("00 before every reply") << "noise=00";
    // A byte behind the answer that could begin another frame, and never does.
    QTest::newRow("the gauge's address behind every reply") << "noiseafter=05";
}

void tst_Engine485::noiseAroundAPageRead()
{
    QFETCH(QString, fault);
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    zhujiemian &w = connected.window();
    QString error;
    QVERIFY2(applyFaultOption(connected.gauge(), fault, &error), qPrintable(error));
    // When each request of the chain reaches the gauge.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> asked;
    connect(&connected.gauge(), &SimulatedGauge::requestReceived, &w,
        [&](const GaugeRequest &) { asked << clock.elapsed(); });
    QCOMPARE(connected.click(ZhujiemianTester::ui(w)->BTN_BasicSettings), QString());
    const QString mismatch = jibenDefaultsMismatch(ZhujiemianTester::jibenPage(w), "TANK485");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(nRecvPage, 8);

    // An answer is handed over 400 ms after its last byte, and the page asks
    // the next register at once; waiting for the end of the request's fixed
    // wait instead would make each exchange last at least 1 s. The median
    // leaves room for a busy machine's slow turns.
    QCOMPARE(asked.size(), 11);
    QList<qint64> exchanges;
    for (int i = 1; i < asked.size(); ++i)
        exchanges << asked.at(i) - asked.at(i - 1);
    std::sort(exchanges.begin(), exchanges.end());
    const qint64 median = exchanges.at(exchanges.size() / 2);
    QVERIFY2(median < 700, qPrintable(QStringLiteral("median exchange %1 ms").arg(median)));
}

void tst_Engine485::lateReplyBeforeWriteAcknowledgements()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    zhujiemian &w = connected.window();
    SimulatedGauge &gauge = connected.gauge();
    QCOMPARE(connected.click(ZhujiemianTester::ui(w)->BTN_BasicSettings), QString());

    // Each acknowledgement comes behind the reply before it: the last read's,
    // then a 16 to another register, then a 16 in front of a 06.
    gauge.repeatPreviousReply(-1);
    jiben *page = ZhujiemianTester::jibenPage(w);
    page->findChild<QLineEdit *>("Min_Dist_Value")->setText("12.5");
    page->findChild<QLineEdit *>("Max_Dist_Value")->setText("2");
    page->findChild<QComboBox *>("Echo_ALG_Value")->setCurrentIndex(5);
    gauge.clearRequests();
    QCOMPARE(connected.click(ZhujiemianTester::ui(w)->BTN_Save), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "10 0002", "10 0003", "06 0021" }));
    QCOMPARE(gauge.modbusWriteBlock(0x10, 0x0002), ParameterStore::floatBigEndian(12.5f));
    QCOMPARE(gauge.modbusWriteBlock(0x10, 0x0003), ParameterStore::floatBigEndian(2.0f));
    QCOMPARE(gauge.modbusWriteBlock(0x06, 0x0021), QByteArray::fromHex("0009"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!ZhujiemianTester::loadingWindow(w)->isVisible());
}

QTEST_MAIN(tst_Engine485)
#include "tst_engine485.moc"
