#include "faultoption.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QFile>
#include <QtTest>

// The RS-485 road's probe and poll against answers that are late, echoed,
// refused or paused, over the simulated gauge.
class tst_Engine485 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void probeReplies_data();
    void probeReplies();
    void lateReplyIsNotTheDistance();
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
    QTest::newRow("own probe echoed first") << "echo@1" << 0;
    QTest::newRow("only our echo") << "echoonly@1" << 1;
    QTest::newRow("exception reply") << "exception=1@1" << 1;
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

QTEST_MAIN(tst_Engine485)
#include "tst_engine485.moc"
