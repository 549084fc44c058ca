// The current simulation page end to end: the main window, the serial line (a
// pseudo-terminal) and the simulated gauge, with the program's own timing.

#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include "parameterstore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using T = ZhujiemianTester;

namespace {

const QStringList kReadChain = { "R 15 02", "R 14 02", "R 20 00", "R 21 00" };

} // namespace

class tst_FangzhenE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void readSaveAndReadAgain();
    void simulationRoundTripAndSilentGauge();
    void simulationPressedDuringThePoll();
    void outputPressedDuringTheRead();
};

void tst_FangzhenE2e::readSaveAndReadAgain()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    Ui::zhujiemian *ui = T::ui(window);
    fangzhen *page = T::fangzhenPage(window);
    const auto edit = [&](const char *name) { return page->findChild<QLineEdit *>(name); };
    const auto combo = [&](const char *name) { return page->findChild<QComboBox *>(name); };

    gauge.clearRequests();
    QTest::mouseClick(ui->BTN_Simulation, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge.requests()), kReadChain);
    QCOMPARE(edit("Compensation_20mA_Value")->text(), QStringLiteral("0.250"));
    QCOMPARE(edit("Compensation_4mA_Value")->text(), QStringLiteral("-0.125"));
    QCOMPARE(combo("Output_Mode_Value")->currentText(), QStringLiteral("4-20mA"));
    QCOMPARE(combo("Failure_Mode_Value")->currentText(), QStringLiteral("22mA"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());

    edit("Compensation_20mA_Value")->setText("-1.5");
    combo("Output_Mode_Value")->setCurrentIndex(1);
    combo("Failure_Mode_Value")->setCurrentIndex(3);
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Save), QString());
    QCOMPARE(
        requestTexts(gauge.requests()), QStringList({ "W 15 02 00 00 c0 bf", "W 20 00 02", "W 21 00 04" }));
    QCOMPARE(gauge.store().hartFloat("15 02"), -1.5f);

    gauge.clearRequests();
    QTest::mouseClick(ui->BTN_Read, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge.requests()), kReadChain);
    QCOMPARE(edit("Compensation_20mA_Value")->text(), QStringLiteral("-1.500"));
    QCOMPARE(combo("Output_Mode_Value")->currentText(), QStringLiteral("20-4mA"));
    QCOMPARE(combo("Failure_Mode_Value")->currentText(), QStringLiteral("4mA"));
    QVERIFY(ui->BTN_Save->isEnabled());
}

void tst_FangzhenE2e::simulationRoundTripAndSilentGauge()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    T::tempTimer(window)->stop();
    fangzhen *page = T::fangzhenPage(window);
    QPushButton *start = page->findChild<QPushButton *>("BTN_Start_Simulation");
    QPushButton *output = page->findChild<QPushButton *>("BTN_Simulation_Output");
    QLineEdit *current = page->findChild<QLineEdit *>("Current_Value");

    // Start: the unit's reply heads the simulate command, the present current is shown.
    gauge.setHartValue("05 00", QByteArray::fromHex("01"));
    gauge.clearRequests();
    QCOMPARE(connected.click(start), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "R 05 00", "R 13 09" }));
    QCOMPARE(current->text(), QStringLiteral("14.667"));
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));

    // The gauge simulates what was sent, and reports it as its current.
    current->setText("20");
    gauge.clearRequests();
    QCOMPARE(connected.click(output), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "W 96 09 01 00 00 a0 41 03" }));
    QCOMPARE(gauge.store().hartValue("96 09"), QByteArray::fromHex("010000a04103"));
    QMetaObject::invokeMethod(&window, "Read_Data_Slot", Q_ARG(QString, "13 09 "));
    QCOMPARE(T::ui(window)->Current_Level_Value->text(), QStringLiteral("20.0"));

    // A stop the gauge does not answer: it goes on simulating, and the page says so.
    T::tempTimer(window)->stop();
    gauge.stayQuiet(-1);
    gauge.clearRequests();
    QCOMPARE(connected.click(start), QStringLiteral("Communication error"));
    QCOMPARE(gauge.requests().size(), 4);
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    QVERIFY(output->isEnabled());
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());

    // Once the gauge answers again the stop goes through.
    gauge.clearFaults();
    T::tempTimer(window)->stop();
    gauge.clearRequests();
    QCOMPARE(connected.click(start), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "W 96 09 00 00 00 00 00 00" }));
    QCOMPARE(start->text(), QStringLiteral("开始仿真"));
    QVERIFY(!output->isEnabled());
    QCOMPARE(gauge.store().hartValue("96 09"), QByteArray(6, '\0'));
}

void tst_FangzhenE2e::simulationPressedDuringThePoll()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    fangzhen *page = T::fangzhenPage(connected.window());
    QPushButton *start = page->findChild<QPushButton *>("BTN_Start_Simulation");
    QPushButton *output = page->findChild<QPushButton *>("BTN_Simulation_Output");
    const QStringList poll = { "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00" };
    const auto afterThePoll = [&] {
        const QStringList sent = requestTexts(gauge.requests());
        return sent.mid(sent.indexOf(poll.first()) + poll.size());
    };
    gauge.setHartValue("05 00", QByteArray::fromHex("01"));

    // Each press goes out once the poll has its answers.
    gauge.clearRequests();
    connected.pressDuringThePoll("R 4A A0", [&] { QTest::mouseClick(start, Qt::LeftButton); });
    QTRY_COMPARE(afterThePoll(), QStringList({ "R 05 00", "R 13 09" }));
    QTRY_VERIFY(output->isEnabled());

    page->findChild<QLineEdit *>("Current_Value")->setText("20");
    gauge.clearRequests();
    connected.pressDuringThePoll("R 4A A0", [&] { QTest::mouseClick(output, Qt::LeftButton); });
    QTRY_COMPARE(afterThePoll(), QStringList { "W 96 09 01 00 00 a0 41 03" });

    gauge.clearRequests();
    connected.pressDuringThePoll("R 4A A0", [&] { QTest::mouseClick(start, Qt::LeftButton); });
    QTRY_COMPARE(afterThePoll(), QStringList { "W 96 09 00 00 00 00 00 00" });
    QTRY_VERIFY(start->isEnabled());
    QVERIFY(!output->isEnabled());
    QCOMPARE(nRecvPage, 8);
}

void tst_FangzhenE2e::outputPressedDuringTheRead()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    QCOMPARE(connected.click(T::ui(window)->BTN_Simulation), QString());
    fangzhen *page = T::fangzhenPage(window);
    gauge.setHartValue("05 00", QByteArray::fromHex("01"));
    QCOMPARE(connected.click(page->findChild<QPushButton *>("BTN_Start_Simulation")), QString());
    page->findChild<QLineEdit *>("Current_Value")->setText("20");
    QPushButton *output = page->findChild<QPushButton *>("BTN_Simulation_Output");

    // Output stays pressable while the page reads: the press goes out once
    // the read is done.
    bool pressed = false;
    connect(&gauge, &SimulatedGauge::requestReceived, page, [&](const GaugeRequest &request) {
        if (pressed || requestText(request) != kReadChain.at(1))
            return;
        pressed = true;
        QTimer::singleShot(0, page, [output] { QTest::mouseClick(output, Qt::LeftButton); });
    });
    T::tempTimer(window)->stop();
    gauge.clearRequests();
    QCOMPARE(connected.click(T::ui(window)->BTN_Read), QString());
    QVERIFY(pressed);
    QTRY_VERIFY_WITH_TIMEOUT(gauge.requests().size() > kReadChain.size(), 3000);
    QCOMPARE(requestTexts(gauge.requests()), kReadChain + QStringList { "W 96 09 01 00 00 a0 41 03" });
    QCOMPARE(nRecvPage, 8);
    QVERIFY(T::ui(window)->BTN_Read->isEnabled());
}

QTEST_MAIN(tst_FangzhenE2e)
#include "tst_fangzhen_e2e.moc"
