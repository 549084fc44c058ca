// The calibration page end to end: the main window, the serial line (a
// pseudo-terminal) and the simulated gauge, with the program's own timing.

#include "linkstate.h"
#include "peizhi.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using T = ZhujiemianTester;
using Points = QList<GaugeCalibration::Point>;
using Rows = QList<CalibrationRow>;

class tst_JuliE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void readSaveAndReadAgain_data();
    void readSaveAndReadAgain();
    void automaticRun();
    void readAndPageSwitchKeepTheRunsRows();
    void pollGivenUpEndsTheRun();
    void pressedDuringThePoll_data();
    void pressedDuringThePoll();
    void pressedAsARunWindowEnds_data();
    void pressedAsARunWindowEnds();
    void pressedWhileTheRunSwitches();
    void pressedAsAGivenUpRunEnds_data();
    void pressedAsAGivenUpRunEnds();
};

namespace {

QAbstractItemModel *model(juli *page)
{
    return page->findChild<QTableView *>("tableView")->findChild<QTableView *>()->model();
}

QPushButton *button(juli *page, const char *name) { return page->findChild<QPushButton *>(name); }

Rows rowsOf(const Points &points)
{
    Rows rows;
    for (const GaugeCalibration::Point &p : points)
        rows.append({ QString::number(p.radar, 'f', 3), QString::number(p.laser, 'f', 3) });
    return rows;
}

QInputDialog *laserDialog()
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (auto *dialog = qobject_cast<QInputDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

QStringList requestsAfter(SimulatedGauge &gauge, int from)
{
    return requestTexts(gauge.requests()).mid(from);
}

// The calibration page opened on a connected window, with the settings of a
// run made: windows of the given seconds, steps of at most 2 x 0.005 m.
juli *openForRun(ConnectedWindow &connected, const char *seconds)
{
    if (!connected.connected() || !connected.click(T::ui(connected.window())->BTN_Calibration).isEmpty())
        return nullptr;
    strStatisticalTime = seconds;
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    return T::juliPage(connected.window());
}

} // namespace

void tst_JuliE2e::readSaveAndReadAgain_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("write");

    QTest::newRow("QVK_HART, the gauge's three points")
        << SimulatedGauge::DeviceType::QvkHart << Points { { 2.0f, 2.01f }, { 5.0f, 5.02f }, { 9.0f, 8.97f } }
        << "W 99 09 00 03 00 00 a0 40 00 00 f0 40 00 00 10 41 d7 a3 a0 40 d7 a3 f0 40 1f 85 0f 41";
    // 25 rows at 1200 baud take longer than the usual two seconds.
    Points many;
    for (int i = 1; i <= 25; ++i)
        many.append({ float(i), float(i) + 0.25f });
    QTest::newRow("HART_STD at line speed, 25 points") << SimulatedGauge::DeviceType::HartStd << many << "";
}

void tst_JuliE2e::readSaveAndReadAgain()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(Points, points);
    QFETCH(QString, write);

    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    gauge.setWirePacing(type == SimulatedGauge::DeviceType::HartStd);
    gauge.store().calibration().setPoints(points);
    gauge.setHartValue("55 06", QByteArray(1, char(points.size())));
    Ui::zhujiemian *ui = T::ui(window);
    juli *page = T::juliPage(window);
    auto *combo = page->findChild<QComboBox *>("Points_Value");

    // Opening the page shows the gauge's table.
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Calibration), QString());
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "R 55 06", "R 99 09" }));
    QCOMPARE(combo->currentIndex(), points.size());
    QCOMPARE(page->Table_Rows(), rowsOf(points));
    QCOMPARE(page->findChild<QLineEdit *>("Sensor_Tag_Value")->text(), strSensorTag);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);

    // Zero and negative cells are refused with nothing sent.
    QAbstractItemModel *m = model(page);
    gauge.clearRequests();
    for (const char *bad : { "0", "-5.02" }) {
        m->setData(m->index(1, 1), bad);
        QCOMPARE(connected.click(ui->BTN_Save), QStringLiteral("数据不能为0！"));
        QVERIFY(gauge.requests().isEmpty());
    }
    m->setData(m->index(1, 1), QString::number(points.at(1).laser, 'f', 3));

    // An unsorted edit goes to the gauge sorted by radar value.
    Points expected = points;
    if (write.isEmpty()) {
        // The first two rows swapped come back in order.
        m->setData(m->index(0, 0), QString::number(points.at(1).radar));
        m->setData(m->index(0, 1), QString::number(points.at(1).laser));
        m->setData(m->index(1, 0), QString::number(points.at(0).radar));
        m->setData(m->index(1, 1), QString::number(points.at(0).laser));
    } else {
        m->setData(m->index(0, 0), "7.5");
        m->setData(m->index(0, 1), "7.52");
        expected = { points.at(1), { 7.5f, 7.52f }, points.at(2) };
    }
    QCOMPARE(connected.click(ui->BTN_Save), QString());
    const QStringList sent = requestTexts(gauge.requests());
    QCOMPARE(sent.size(), 1);
    if (!write.isEmpty())
        QCOMPARE(sent.first(), write);
    QCOMPARE(gauge.store().calibration().points(), expected);
    QCOMPARE(nLongWait, 0);
    QVERIFY(ui->BTN_Save->isEnabled());

    // A new read shows what the gauge holds.
    m->removeRows(0, m->rowCount());
    QCOMPARE(connected.click(ui->BTN_Read), QString());
    QCOMPARE(page->Table_Rows(), rowsOf(expected));
}

void tst_JuliE2e::automaticRun()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    Ui::zhujiemian *ui = T::ui(window);
    juli *page = T::juliPage(window);
    auto *combo = page->findChild<QComboBox *>("Points_Value");
    QCOMPARE(connected.click(ui->BTN_Calibration), QString());

    // Before its settings are made, a run does not start.
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QStringLiteral("请先配置参数！"));
    QTest::mouseClick(button(page, "BTN_Configure"), Qt::LeftButton);
    peizhi *settings = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<peizhi *>(w); found && found->isVisible())
            settings = found;
    QVERIFY(settings);
    QPointer<peizhi> settingsAlive(settings);
    settings->findChild<QLineEdit *>("Statistical_time_Value")->setText("5");
    settings->findChild<QLineEdit *>("Range_of_Error_Value")->setText("0.005");
    settings->findChild<QLineEdit *>("Multiple_of_Error_Value")->setText("2");
    {
        ModalBoxCloser closer;
        QTest::mouseClick(settings->findChild<QPushButton *>("BTN_OK"), Qt::LeftButton);
        QCOMPARE(closer.text(), QStringLiteral("配置成功！"));
    }
    QTRY_VERIFY(settingsAlive.isNull());

    // Windows of 5 s, polls every 2.1 s: the first window holds one sample of
    // 1.000; the second jumps from 2.000 to 2.100 and is not taken; the third
    // holds 3.000.
    gauge.store().calibration().scriptDistances({ 1.0f, 1.0f, 2.0f, 2.1f, 2.2f, 3.0f });
    const int from = gauge.requests().size();
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(), QStringLiteral("结束标定"));
    QVERIFY(!button(page, "BTN_Points_Save")->isEnabled());
    QVERIFY(T::autoCalibrationTimer(window)->isActive());
    QVERIFY(!T::tempTimer(window)->isActive());

    QTRY_VERIFY_WITH_TIMEOUT(laserDialog(), 10000);
    QInputDialog *dialog = laserDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("请输入激光测量值"));
    QCOMPARE(dialog->labelText(), QStringLiteral("激光测量值:"));
    QCOMPARE(page->Table_Rows().first().strRadar, QStringLiteral("1.000"));
    QCOMPARE(combo->currentIndex(), 1);
    QPointer<QInputDialog> first(dialog);
    dialog->setTextValue("1.2405");
    dialog->accept();
    QTRY_VERIFY(first.isNull()); // deleted once closed

    QTRY_VERIFY_WITH_TIMEOUT(laserDialog(), 15000);
    QCOMPARE(page->Table_Rows().at(1).strRadar, QStringLiteral("3.000"));
    QCOMPARE(combo->currentIndex(), 2);
    laserDialog()->setTextValue("3.01");
    laserDialog()->accept();
    QTRY_VERIFY(!laserDialog());

    // The run asked the distance and nothing else.
    QStringList polls = requestsAfter(gauge, from);
    polls.removeDuplicates();
    QCOMPARE(polls, QStringList { "R 90 09" });

    // A save during the run pauses the polls and hands the line back to the run.
    const int saveFrom = gauge.requests().size();
    QCOMPARE(connected.click(ui->BTN_Save), QString());
    QCOMPARE(requestsAfter(gauge, saveFrom).size(), 1);
    QVERIFY(requestsAfter(gauge, saveFrom).first().startsWith("W 99 09 00 03"));
    QCOMPARE(nRecvPage, 5);
    QVERIFY(!T::tempTimer(window)->isActive());
    QVERIFY(T::autoCalibrationTimer(window)->isActive());
    QVERIFY(!button(page, "BTN_Points_Save")->isEnabled());
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(), QStringLiteral("结束标定"));
    QTRY_COMPARE_WITH_TIMEOUT(requestsAfter(gauge, saveFrom).size(), 2, 4000);
    QCOMPARE(requestsAfter(gauge, saveFrom).last(), QStringLiteral("R 90 09"));

    // The stop writes the count of the rows, then the table.
    const int stopFrom = gauge.requests().size();
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    QCOMPARE(requestsAfter(gauge, stopFrom),
        QStringList({ "W 55 06 03",
            "W 99 09 00 03 00 00 80 3f 00 00 40 40 00 00 10 41 b4 c8 9e 3f d7 a3 40 40 1f 85 0f 41" }));
    QCOMPARE(page->Table_Rows(), (Rows { { "1", "1.2405" }, { "3", "3.01" }, { "9", "8.97" } }));
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(), QStringLiteral("自动标定"));
    QVERIFY(button(page, "BTN_Points_Save")->isEnabled());
    QVERIFY(!T::autoCalibrationTimer(window)->isActive());
    QVERIFY(T::tempTimer(window)->isActive());
    QCOMPARE(nRecvPage, 8);
}

void tst_JuliE2e::readAndPageSwitchKeepTheRunsRows()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "5");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    Ui::zhujiemian *ui = T::ui(connected.window());
    const Points before = gauge.store().calibration().points();
    QCOMPARE(page->Table_Rows(), rowsOf(before));

    // The first window takes 1.000 into row 0; the next one outlasts the test.
    gauge.store().calibration().scriptDistances({ 1.0f });
    const int from = gauge.requests().size();
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(laserDialog(), 10000);
    strStatisticalTime = "600";
    laserDialog()->setTextValue("1.2405");
    laserDialog()->accept();
    QTRY_VERIFY(!laserDialog());
    const Rows run { { "1.000", "1.2405" }, rowsOf(before).at(1), rowsOf(before).at(2) };
    QCOMPARE(page->Table_Rows(), run);

    QCOMPARE(connected.click(ui->BTN_Read), QString());
    QCOMPARE(page->Table_Rows(), run);
    QCOMPARE(connected.click(ui->BTN_BasicSettings), QString());
    QCOMPARE(connected.click(ui->BTN_Calibration), QString());
    QVERIFY(page->isVisible());
    QCOMPARE(page->Table_Rows(), run);
    const QStringList during = requestsAfter(gauge, from);
    QVERIFY2(during.filter(QRegularExpression("^R (55 06|99 09)")).isEmpty(), qPrintable(during.join(", ")));
    QCOMPARE(gauge.store().calibration().points(), before);
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(), QStringLiteral("结束标定"));

    // The stop writes the run's table, also when Read is pressed while the stop
    // waits for the polls to end: that Read runs after the stop and reads the
    // run's table back.
    const int stopFrom = gauge.requests().size();
    bool readWhileStopping = false;
    QTimer::singleShot(500, page, [&] {
        readWhileStopping = ui->BTN_Read->isEnabled() && page->isVisible();
        QTest::mouseClick(ui->BTN_Read, Qt::LeftButton);
    });
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    QVERIFY(readWhileStopping);
    const QStringList stop = requestsAfter(gauge, stopFrom);
    QVERIFY2(stop.size() == 4, qPrintable(stop.join(", ")));
    QCOMPARE(stop.first(), QStringLiteral("W 55 06 03"));
    QVERIFY(stop.at(1).startsWith("W 99 09 00 03 "));
    QCOMPARE(stop.mid(2), QStringList({ "R 55 06", "R 99 09" }));
    const Points written { { 1.0f, 1.2405f }, before.at(1), before.at(2) };
    QCOMPARE(gauge.store().calibration().points(), written);
    QCOMPARE(page->Table_Rows(), rowsOf(written));
}

void tst_JuliE2e::pollGivenUpEndsTheRun()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "60");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();

    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    gauge.stayQuiet(-1);
    const int from = gauge.requests().size();
    ModalBoxCloser closer;
    QTRY_COMPARE_WITH_TIMEOUT(
        button(page, "BTN_Auto_calibration")->text(), QStringLiteral("自动标定"), 20000);
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));
    QCOMPARE(closer.seen(), 1);
    // The poll and its three resends, then nothing written.
    QCOMPARE(requestsAfter(gauge, from), QStringList(4, "R 90 09"));
    QVERIFY(button(page, "BTN_Points_Save")->isEnabled());
    QVERIFY(!T::autoCalibrationTimer(window)->isActive());
    QVERIFY(T::tempTimer(window)->isActive());
    QCOMPARE(nRecvPage, 8);
}

void tst_JuliE2e::pressedDuringThePoll_data()
{
    QTest::addColumn<bool>("inRun"); // during a run's distance poll, else the 10-second poll
    QTest::addColumn<bool>("gaugeGone"); // the poll is never answered
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QStringList>("sent"); // from the poll's first request, each a prefix
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("runAfter");

    const QStringList poll = { "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00" };
    QTest::newRow("point count") << false << false << "BTN_Points_Save" << poll + QStringList { "W 55 06 02" }
                                 << "" << false;
    QTest::newRow("run start") << false << false << "BTN_Auto_calibration" << poll + QStringList { "R 90 09" }
                               << "" << true;
    QTest::newRow("run stop") << true << false << "BTN_Auto_calibration"
                              << QStringList { "R 90 09", "W 55 06 03", "W 99 09 00 03 " } << "" << false;
    // The run ends with the poll; the stop that waited starts no new one.
    QTest::newRow("run stop, the poll given up")
        << true << true << "BTN_Auto_calibration" << QStringList(4, "R 90 09") << "Communication error"
        << false;
}

void tst_JuliE2e::pressedDuringThePoll()
{
    QFETCH(bool, inRun);
    QFETCH(bool, gaugeGone);
    QFETCH(QString, pressed);
    QFETCH(QStringList, sent);
    QFETCH(QString, box);
    QFETCH(bool, runAfter);

    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "60");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    Ui::zhujiemian *ui = T::ui(window);
    const Points before = gauge.store().calibration().points();
    page->findChild<QComboBox *>("Points_Value")->setCurrentIndex(2);
    if (inRun)
        QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    gauge.setHartValue("4A A0", QByteArray::fromHex("0000ac41") + QByteArray::fromHex("00009841"));
    if (gaugeGone)
        gauge.stayQuiet(-1);

    gauge.clearRequests();
    ModalBoxCloser closer;
    connected.pressDuringThePoll(
        sent.first(), [&] { QTest::mouseClick(button(page, qPrintable(pressed)), Qt::LeftButton); });
    const auto fromThePoll = [&] {
        const QStringList all = requestTexts(gauge.requests());
        return all.mid(all.indexOf(sent.first()));
    };
    QTRY_VERIFY_WITH_TIMEOUT(fromThePoll().size() >= sent.size(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        ui->BTN_Read->isEnabled() && !T::polling(window) && !T::pressWaiting(window), 20000);

    const QStringList all = fromThePoll();
    for (int i = 0; i < sent.size(); ++i)
        QVERIFY2(all.at(i).startsWith(sent.at(i)), qPrintable(all.join(", ")));
    if (!runAfter)
        QCOMPARE(all.size(), sent.size());
    QCOMPARE(closer.text(), box);
    QCOMPARE(closer.seen(), box.isEmpty() ? 0 : 1);
    QCOMPARE(T::autoCalibrationTimer(window)->isActive(), runAfter);
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(),
        runAfter ? QStringLiteral("结束标定") : QStringLiteral("自动标定"));
    QCOMPARE(nRecvPage, runAfter ? 5 : 8);
    if (!inRun) // the poll's own answers still reach the header
        QCOMPARE(ui->Board_Temp_Value->text(), QStringLiteral("21.5"));
    if (pressed == "BTN_Points_Save")
        QCOMPARE(page->Table_Rows(), Rows(2));
    else if (!gaugeGone)
        QCOMPARE(gauge.store().calibration().points(), before);
}

void tst_JuliE2e::pressedAsARunWindowEnds_data()
{
    QTest::addColumn<bool>("stop"); // the run's stop, else the main window's Save
    QTest::newRow("stop") << true;
    QTest::newRow("save") << false;
}

void tst_JuliE2e::pressedAsARunWindowEnds()
{
    QFETCH(bool, stop);
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "5");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    const Points before = gauge.store().calibration().points();

    // Windows of 5 s, polls every 2.1 s: the first poll is a sample and the
    // reply to the second ends the window. The press comes while the second
    // poll waits for its reply.
    gauge.store().calibration().scriptDistances({ 1.0f });
    QCOMPARE(connected.click(button(page, "BTN_Auto_calibration")), QString());
    const int from = gauge.requests().size();
    QTRY_VERIFY_WITH_TIMEOUT(requestsAfter(gauge, from).contains("R 90 09"), 5000);
    QPushButton *pressed = stop ? button(page, "BTN_Auto_calibration") : T::ui(window)->BTN_Save;
    ModalBoxCloser closer;
    connected.pressDuringThePoll("R 90 09", [pressed] { QTest::mouseClick(pressed, Qt::LeftButton); });
    QTRY_VERIFY_WITH_TIMEOUT(T::ui(window)->BTN_Read->isEnabled() && !T::pressWaiting(window), 20000);

    // The press wrote the table as it was when pressed: the window it met
    // ending takes no point before it has run, so no laser value is asked
    // for a table already on its way to the gauge.
    QVERIFY(!laserDialog());
    QCOMPARE(closer.seen(), 0);
    const QStringList sent = requestsAfter(gauge, from);
    QVERIFY2(sent.filter(QRegularExpression("^W ")).size() == (stop ? 2 : 1), qPrintable(sent.join(", ")));
    QCOMPARE(gauge.store().calibration().points(), before);
    QCOMPARE(button(page, "BTN_Auto_calibration")->text(),
        stop ? QStringLiteral("自动标定") : QStringLiteral("结束标定"));
    if (stop) {
        QCOMPARE(nRecvPage, 8);
        return;
    }
    // A run that goes on takes the point at its next poll.
    QTRY_VERIFY_WITH_TIMEOUT(laserDialog(), 5000);
    QCOMPARE(page->Table_Rows().first().strRadar, QStringLiteral("1.000"));
    laserDialog()->reject();
}

void tst_JuliE2e::pressedWhileTheRunSwitches()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "60");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    QPushButton *run = button(page, "BTN_Auto_calibration");
    const auto pressSoon
        = [&] { QTimer::singleShot(300, run, [run] { QTest::mouseClick(run, Qt::LeftButton); }); };

    // The start waits a second before its first poll, the stop a second and a
    // half before its writes; the button says what the next press does, and
    // a press there runs once the switch is over.
    pressSoon();
    QCOMPARE(connected.click(run), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!T::pressWaiting(window), 10000);
    QCOMPARE(run->text(), QStringLiteral("自动标定"));
    QVERIFY(!T::autoCalibrationTimer(window)->isActive());
    QVERIFY(requestTexts(gauge.requests()).last().startsWith("W 99 09 00 03 "));

    QCOMPARE(connected.click(run), QString());
    QVERIFY(T::autoCalibrationTimer(window)->isActive());
    const int from = gauge.requests().size();
    pressSoon();
    QCOMPARE(connected.click(run), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!T::pressWaiting(window), 10000);
    QVERIFY(requestsAfter(gauge, from).filter(QRegularExpression("^W 99 09 00 03 ")).size() == 1);
    QCOMPARE(run->text(), QStringLiteral("结束标定"));
    QVERIFY(T::autoCalibrationTimer(window)->isActive());
    QCOMPARE(nRecvPage, 5);
    QVERIFY(T::ui(window)->BTN_Read->isEnabled());
}

void tst_JuliE2e::pressedAsAGivenUpRunEnds_data()
{
    QTest::addColumn<bool>("readPressed"); // the main window's Read, else the run button
    QTest::addColumn<QStringList>("sent"); // what the press sent
    QTest::newRow("Read") << true << QStringList { "R 55 06", "R 99 09" };
    QTest::newRow("run button") << false << QStringList { "R 90 09" };
}

void tst_JuliE2e::pressedAsAGivenUpRunEnds()
{
    QFETCH(bool, readPressed);
    QFETCH(QStringList, sent);
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    juli *page = openForRun(connected, "60");
    QVERIFY2(page, qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    QPushButton *run = button(page, "BTN_Auto_calibration");
    QPushButton *read = T::ui(window)->BTN_Read;
    QPushButton *pressed = readPressed ? read : run;

    QCOMPARE(connected.click(run), QString());
    gauge.stayQuiet(-1);

    // The run ends once its "Communication error" is closed, and the 10-second
    // poll comes back a second and a half later: the press comes in between,
    // the gauge answering again.
    int from = -1;
    bool enabled = false;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, page, [&] {
        if (run->text() != QStringLiteral("自动标定"))
            return;
        watch.stop();
        gauge.clearFaults();
        from = gauge.requests().size();
        enabled = pressed->isEnabled();
        QTest::mouseClick(pressed, Qt::LeftButton);
    });
    ModalBoxCloser closer;
    watch.start();
    QTRY_VERIFY_WITH_TIMEOUT(from >= 0, 20000);
    QVERIFY(enabled);
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));

    // The press was kept, and ran once the run had ended.
    QTRY_VERIFY_WITH_TIMEOUT(requestsAfter(gauge, from).size() >= sent.size(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled() && !T::pressWaiting(window), 10000);
    QCOMPARE(requestsAfter(gauge, from).mid(0, sent.size()), sent);
    QCOMPARE(closer.seen(), 1);
    if (readPressed) {
        QCOMPARE(page->Table_Rows(), rowsOf(gauge.store().calibration().points()));
        QCOMPARE(nRecvPage, 8);
        QCOMPARE(run->text(), QStringLiteral("自动标定"));
    } else {
        QCOMPARE(run->text(), QStringLiteral("结束标定"));
        QVERIFY(T::autoCalibrationTimer(window)->isActive());
        QCOMPARE(nRecvPage, 5);
    }
}

QTEST_MAIN(tst_JuliE2e)
#include "tst_juli_e2e.moc"
