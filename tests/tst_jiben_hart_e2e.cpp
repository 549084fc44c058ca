// The basic settings page over HART, end to end: the main window, the serial
// line (a pseudo-terminal) and the simulated gauge, with the program's own timing.

#include "jibendefaults.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using T = ZhujiemianTester;

class tst_JibenHartE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void readSaveAndReadAgain_data();
    void readSaveAndReadAgain();
};

namespace {

const QStringList kReadChain
    = { "R 11 01", "R 13 01", "R 00 08", "R 06 00", "R 09 00", "R 11 00", "R 30 A0", "R 31 A0" };

} // namespace

void tst_JibenHartE2e::readSaveAndReadAgain_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<int>("replyDelayMs");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart << 0;
    QTest::newRow("HART_STD, at line speed") << SimulatedGauge::DeviceType::HartStd << 0;
    // Every reply begins 300 ms before the 2 s time-out, and its 400 ms of
    // silence end after it; at 1200 baud the reply is still on the line then.
    // Each request must still go out once.
    QTest::newRow("QVK_HART, slow gauge") << SimulatedGauge::DeviceType::QvkHart << 1700;
    QTest::newRow("HART_STD, at line speed, slow gauge") << SimulatedGauge::DeviceType::HartStd << 1700;
}

void tst_JibenHartE2e::readSaveAndReadAgain()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(int, replyDelayMs);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    gauge.setWirePacing(type == SimulatedGauge::DeviceType::HartStd);
    if (replyDelayMs > 0)
        gauge.delayReplies(replyDelayMs, -1);
    Ui::zhujiemian *ui = T::ui(window);
    jiben *page = T::jibenPage(window);
    const auto edit = [&](const char *name) { return page->findChild<QLineEdit *>(name); };
    const auto combo = [&](const char *name) { return page->findChild<QComboBox *>(name); };

    // Opening the page reads it.
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_BasicSettings), QString());
    QCOMPARE(requestTexts(gauge.requests()), kReadChain);
    const QString mismatch = jibenDefaultsMismatch(page, "TANK01");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
    QVERIFY(edit("Min_Dist_Value")->isEnabled());

    // Changed fields are written, in the page's order; the others are not.
    edit("Min_Dist_Value")->setText("9.5");
    edit("Damping_Value")->setText("7");
    edit("Sensor_Tag_Value")->setText("NEWTAG1");
    combo("Medium_Value")->setCurrentIndex(1);
    combo("Echo_ALG_Value")->setCurrentIndex(5);
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Save), QString());
    QCOMPARE(requestTexts(gauge.requests()),
        QStringList(
            { "W 11 01 00 00 18 41", "W 09 00 07 00", "W 11 00 4e 45 57 54 41 47 31 00 00 00 00 00 00 00 00",
                "W 30 A0 02 00 01 00 01 00 00 00 00", "W 31 A0 05" }));
    QCOMPARE(strSensorTag, QStringLiteral("NEWTAG1"));
    QVERIFY(ui->BTN_Save->isEnabled());

    // The gauge holds them: a new read shows them (at the gauge's usual pace,
    // slow replies were read above).
    gauge.clearFaults();
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Read), QString());
    QCOMPARE(requestTexts(gauge.requests()), kReadChain);
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("9.500"));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("7"));
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("NEWTAG1"));
    QCOMPARE(combo("Medium_Value")->currentIndex(), 1);
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), 5);
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));
}

QTEST_MAIN(tst_JibenHartE2e)
#include "tst_jiben_hart_e2e.moc"
