#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QtTest>

// Between two polls the main window shown and connected sleeps: no animation
// of a hidden window, no wait that wakes to look at a flag.
class tst_Idle : public QObject {
    Q_OBJECT

private slots:
    void mainWindowSleepsBetweenPolls_data();
    void mainWindowSleepsBetweenPolls();
};

void tst_Idle::mainWindowSleepsBetweenPolls_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart;
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485;
    QTest::newRow("HART_STD") << SimulatedGauge::DeviceType::HartStd;
}

void tst_Idle::mainWindowSleepsBetweenPolls()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    resetLinkState();
    SimulatedGauge gauge(type);
    const QString name = SimulatedGauge::deviceTypeName(type);
    comInfo.nProtocol = type == SimulatedGauge::DeviceType::QvkHart ? 0
        : type == SimulatedGauge::DeviceType::Qvk485                ? 1
                                                                    : 2;
    zhujiemian w;
    w.show();
    w.Open_Serial_Port(gauge.portPath(), name);
    QCOMPARE(nConnected, 1);
    QVERIFY(ZhujiemianTester::tempTimer(w)->isActive());
    QTest::qWait(500); // the first paint

    // Less than 0.5 % of a core over 5 s, each window with the next poll 10 s away.
    const qint64 used
        = quietestCpuMicroseconds(3, 5000, 25000, [&w] { ZhujiemianTester::tempTimer(w)->start(); });
    QVERIFY2(used < 25000, qPrintable(QStringLiteral("%1 us of CPU in 5 s").arg(used)));
}

QTEST_MAIN(tst_Idle)
#include "tst_idle.moc"
