// The factory check page registered with a main window, end to end over a
// pseudo-terminal with the simulated gauge: the replies of owner code 7 reach
// it, the 21 reads fill its labels, and the simulation drives the gauge.

#include "FQC.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using T = ZhujiemianTester;

namespace {

const QStringList kRequests = { "R 06 00", "R 90 09", "R 00 08", "R 13 01", "R 12 01", "R 11 01", "R 10 01",
    "R 30 A0", "R 09 00", "R 05 00", "R 14 02", "R 15 02", "R 52 06", "R 21 00", "R 20 00", "R 22 00",
    "R 11 00", "R 46 A0", "R 51 00", "R 52 00", "R 53 00" };

// What the labels show of the simulated gauge's defaults.
const QList<std::pair<const char *, const char *>> kShown = { { "Range_Value", "30.000" },
    { "Space_Level_Value", "4.000" }, { "Near_Blanking_Value", "0.300" }, { "Max_Dist_Value", "1.000" },
    { "Max_Percent_Value", "100.000" }, { "Min_Dist_Value", "10.000" }, { "Min_Percent_Value", "0.000" },
    { "Medium_Value", "液体" }, { "Damping_Value", "5" }, { "Unit_of_Meas_Value", "m_d" },
    { "Offset_4mA_Value", "-0.125" }, { "Offset_20mA_Value", "0.250" }, { "Distance_Offset_Value", "-0.500" },
    { "Failure_Mode_Value", "22mA" }, { "Output_Mode_Value", "4-20mA" }, { "Min_Current_Value", "3.9mA" },
    { "Sensor_Tag_Value", "TANK01" }, { "Sensor_Type_Value", "TYPE_50" }, { "Serial_Num_Value", "KV1234567" },
    { "Production_Date_Value", "2024-03-15" }, { "SW_Version_Value", "V2.31" } };

} // namespace

class tst_FqcE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void readEveryRowFromTheGauge();
    void simulationButtons();
    void simulationPressedDuringThePoll();

private:
    // A factory check page in the connected window, registered as no window does.
    static FQC *registeredPage(ConnectedWindow &connected);
};

FQC *tst_FqcE2e::registeredPage(ConnectedWindow &connected)
{
    zhujiemian &window = connected.window();
    T::tempTimer(window)->stop();
    auto *page = new FQC(&window);
    T::registerPage(window, page);
    return page;
}

void tst_FqcE2e::readEveryRowFromTheGauge()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    FQC *page = registeredPage(connected);
    QCOMPARE(T::page(window, 7), static_cast<QWidget *>(page));

    // The gauge falls silent at the damping: the read stops there.
    QMetaObject::Connection quiet
        = connect(&gauge, &SimulatedGauge::requestReceived, [&](const GaugeRequest &r) {
              if (r.command == QLatin1String("09 00"))
                  gauge.stayQuiet(1);
          });
    gauge.clearRequests();
    ModalBoxCloser closer;
    page->Read_Parameters();
    disconnect(quiet);
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));
    QCOMPARE(requestTexts(gauge.requests()), kRequests.mid(0, 9) + QStringList(3, "R 09 00"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(page->findChild<QLabel *>("Range_Value")->text(), QString());

    T::tempTimer(window)->stop();
    gauge.clearRequests();
    page->Read_Parameters();
    QCOMPARE(requestTexts(gauge.requests()), kRequests);
    for (const auto &[name, shown] : kShown)
        QCOMPARE(page->findChild<QLabel *>(name)->text(), QString::fromUtf8(shown));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
}

void tst_FqcE2e::simulationButtons()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    FQC *page = registeredPage(connected);
    QPushButton *start = page->findChild<QPushButton *>("BTN_Start_Simulation");

    // The present current is read for the main window's header.
    gauge.clearRequests();
    QCOMPARE(connected.click(start), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "R 13 09" }));
    QCOMPARE(T::ui(window)->Current_Level_Value->text(), QStringLiteral("14.7"));

    gauge.clearRequests();
    QCOMPARE(connected.click(page->findChild<QPushButton *>("BTN_Simulation_20mA")), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "W 96 09 01 00 00 a0 41 03" }));
    QMetaObject::invokeMethod(&window, "Read_Data_Slot", Q_ARG(QString, "13 09 "));
    QCOMPARE(T::ui(window)->Current_Level_Value->text(), QStringLiteral("20.0"));

    gauge.clearRequests();
    QCOMPARE(connected.click(start), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "W 96 09 00 00 00 00 00 00" }));
    QCOMPARE(gauge.store().hartValue("96 09"), QByteArray(6, '\0'));
    QVERIFY(!page->findChild<QPushButton *>("BTN_Simulation_20mA")->isEnabled());
}

void tst_FqcE2e::simulationPressedDuringThePoll()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    FQC *page = registeredPage(connected);
    const QStringList poll = { "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00" };
    const auto afterThePoll = [&] {
        const QStringList sent = requestTexts(gauge.requests());
        return sent.mid(sent.indexOf(poll.first()) + poll.size());
    };

    // Each press goes out once the poll has its answers. A start pressed twice
    // meanwhile starts once: the second press too was meant as a start.
    const QList<std::tuple<const char *, int, QString>> presses = { { "BTN_Start_Simulation", 2, "R 13 09" },
        { "BTN_Simulation_20mA", 1, "W 96 09 01 00 00 a0 41 03" },
        { "BTN_Start_Simulation", 1, "W 96 09 00 00 00 00 00 00" } };
    for (const auto &[name, times, request] : presses) {
        QPushButton *button = page->findChild<QPushButton *>(name);
        gauge.clearRequests();
        connected.pressDuringThePoll("R 4A A0", [button, times = times] {
            for (int i = 0; i < times; ++i)
                QTest::mouseClick(button, Qt::LeftButton);
        });
        QTRY_COMPARE(afterThePoll(), QStringList { request });
        QTRY_VERIFY(!T::pressWaiting(connected.window()) && T::ui(connected.window())->BTN_Read->isEnabled());
    }
    QVERIFY(!page->findChild<QPushButton *>("BTN_Simulation_20mA")->isEnabled());
    QCOMPARE(nRecvPage, 8);
}

QTEST_MAIN(tst_FqcE2e)
#include "tst_fqc_e2e.moc"
