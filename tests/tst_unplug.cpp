#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "xinxidefaults.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

using T = ZhujiemianTester;

// The adapter pulled out, and plugged in again.
class tst_Unplug : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void unplugAndPlugInAgain();
    void idleWindowNoticesTheUnplugAndSleeps_data();
    void idleWindowNoticesTheUnplugAndSleeps();
    void pageReadAfterPluggingInAgain_data();
    void pageReadAfterPluggingInAgain();
    void rs485SaveCutOffIsSentAgain();
    void rs485AdapterLearntAgain();
    void calibrationRunEndsOnce();
    void calibrationRunAfterPluggingInAgain_data();
    void calibrationRunAfterPluggingInAgain();
    void diagnosisGateEndsAtOnce();
};

namespace {

QImage argb(const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); }

bool stripIsRed(zhujiemian &w)
{
    return argb(T::ui(w)->Bottom->pixmap().toImage()) == argb(QImage(":/Image/bottom-red_.png"));
}

// The simulated gauge behind a path that stays the same when it is unplugged
// and plugged in again, and the main window connected to it through that path.
class PluggedWindow {
public:
    explicit PluggedWindow(SimulatedGauge::DeviceType type)
        : gauge(type)
    {
        gauge.setLinkPath(dir.filePath("gauge"));
        comInfo.nProtocol = type == SimulatedGauge::DeviceType::QvkHart ? 0
            : type == SimulatedGauge::DeviceType::Qvk485                ? 1
                                                                        : 2;
        window = std::make_unique<zhujiemian>();
        window->show();
        window->Open_Serial_Port(gauge.linkPath(), SimulatedGauge::deviceTypeName(type));
    }

    void unplug()
    {
        gauge.unplug();
        // The port reads the hang-up as nothing read and takes its error from
        // errno, which is left from whatever failed last: with the gauge in a
        // process of its own, not the EAGAIN of this in-process gauge's last read.
        errno = 0;
    }

    // Pulled out and plugged in again, 2.5 s before a press and well before
    // the next poll: the gauge's requests from here on are the press's.
    bool replugBeforeAPress(bool answers)
    {
        unplug();
        if (!QTest::qWaitFor([this] { return stripIsRed(*window); }) || !gauge.replug())
            return false;
        if (!answers)
            gauge.stayQuiet(-1);
        T::tempTimer(*window)->start();
        QTest::qWait(2500);
        gauge.clearRequests();
        return true;
    }

    // Clicks the button; the text of the box it brought up, closed ("" when none came).
    QString click(QAbstractButton *button)
    {
        ModalBoxCloser closer;
        QTest::mouseClick(button, Qt::LeftButton);
        return closer.seen() ? closer.text() : QString();
    }

    QTemporaryDir dir;
    SimulatedGauge gauge;
    std::unique_ptr<zhujiemian> window;
};

} // namespace

void tst_Unplug::unplugAndPlugInAgain()
{
    PluggedWindow plugged(SimulatedGauge::DeviceType::QvkHart);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    T::tempTimer(w)->stop();

    QMetaObject::invokeMethod(&w, "Read_Save_Temp_Slot", Q_ARG(int, 1));
    nRecvPage = 7;
    gauge.delayReplies(1500);
    gauge.clearRequests();
    QTimer::singleShot(300, &gauge, [&plugged] { plugged.unplug(); });
    {
        ModalBoxCloser closer;
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(&w, "Read_Data_Slot", Q_ARG(QString, "11 01 "));
        QCOMPARE(lastSendOutcome, SendOutcome::GivenUp);
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(closer.text(), QString("Communication error"));
    }
    QCOMPARE(nConnected, 0);
    QCOMPARE(T::probeMiss(w), 3);
    QVERIFY(!T::serialPort(w)->isOpen());
    QCOMPARE(gauge.requests().size(), 1);

    // Unplugged, the program sleeps: below 1 % of a core.
    T::tempTimer(w)->stop();
    const qint64 cpuUsed = quietestCpuMicroseconds(3, 1000, 10000);
    QVERIFY2(cpuUsed < 10000, qPrintable(QStringLiteral("%1 us of CPU in 1 s").arg(cpuUsed)));

    // Each tick tries the port again, without a box.
    ModalBoxCloser noBox;
    T::tick(w);
    QCOMPARE(nConnected, 0);
    QTest::qWait(300);
    QCOMPARE(noBox.seen(), 0);

    QVERIFY(gauge.replug());
    T::tick(w);

    QCOMPARE(nConnected, 1);
    QCOMPARE(T::probeMiss(w), 0);
    QCOMPARE(T::ui(w)->Space_Level_Value->text(), QString("4.000"));
}

void tst_Unplug::idleWindowNoticesTheUnplugAndSleeps_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart;
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485;
}

void tst_Unplug::idleWindowNoticesTheUnplugAndSleeps()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    PluggedWindow plugged(type);
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    QTest::qWait(500); // the first paint

    // A read that found nothing on a live line loses nothing.
    emit T::serialPort(w)->errorOccurred(QSerialPort::ReadError);
    QCOMPARE(nConnected, 1);
    QVERIFY(T::serialPort(w)->isOpen());

    plugged.unplug();
    T::tempTimer(w)->start(); // the next poll 10 s away
    // Less than 1 % of a core, measured right after the unplug; a spinning port
    // uses a core in every window.
    const qint64 used = quietestCpuMicroseconds(3, 2000, 20000);
    QVERIFY2(used < 20000, qPrintable(QStringLiteral("%1 us of CPU in 2 s").arg(used)));
    QVERIFY(T::tempTimer(w)->remainingTime() > 0);

    // Lost at once, not at the next poll.
    QCOMPARE(nConnected, 0);
    QCOMPARE(T::probeMiss(w), 3);
    QVERIFY(stripIsRed(w));
    QVERIFY(!T::serialPort(w)->isOpen());
}

void tst_Unplug::pageReadAfterPluggingInAgain_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<bool>("answers"); // the gauge plugged in again answers
    QTest::addColumn<QStringList>("requests"); // what the gauge got from the page button on
    QTest::addColumn<QString>("box");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart << true
                              << QStringList { "HartProbe" } + xinxiHartChain() << QString();
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485 << true
                             << QStringList { "03 0100" } + xinxi485Chain() << QString();
    QTest::newRow("QVK_HART, silent") << SimulatedGauge::DeviceType::QvkHart << false
                                      << QStringList { "HartProbe" } << "Communication error";
    QTest::newRow("QVK_485, silent") << SimulatedGauge::DeviceType::Qvk485 << false
                                     << QStringList { "03 0100" } << "Communication error";
}

void tst_Unplug::pageReadAfterPluggingInAgain()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(bool, answers);
    QFETCH(QStringList, requests);
    QFETCH(QString, box);
    PluggedWindow plugged(type);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    Ui::zhujiemian *ui = T::ui(w);

    // Plugged in again; the page button pressed well before the next poll.
    QVERIFY(plugged.replugBeforeAPress(answers));
    QCOMPARE(nConnected, 0);
    ModalBoxCloser closer;
    QTest::mouseClick(ui->BTN_Information, Qt::LeftButton);
    QCOMPARE(closer.text(), box);
    QCOMPARE(requestTexts(gauge.requests()), requests);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(ui->BTN_Read->isEnabled());
    QCOMPARE(stripIsRed(w), !answers);
    QCOMPARE(nConnected, answers ? 1 : 0);
    Xinxi *page = T::pageOf<Xinxi>(w);
    QCOMPARE(xinxiTexts(page).contains(QString()), !answers);
}

void tst_Unplug::rs485SaveCutOffIsSentAgain()
{
    PluggedWindow plugged(SimulatedGauge::DeviceType::Qvk485);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    Ui::zhujiemian *ui = T::ui(w);
    Houtai *page = T::houtaiPage(w);
    ui->BTN_Backstage->show();
    QCOMPARE(plugged.click(ui->BTN_Backstage), QString());
    page->findChild<QLineEdit *>("Smoothing_Width_Value")->setText("4.5");
    page->findChild<QLineEdit *>("Tarck_Time_Value")->setText("40");

    // Pulled out while the first write waits for its answer.
    gauge.stayQuiet(1);
    bool bPulled = false;
    connect(&gauge, &SimulatedGauge::requestReceived, &gauge, [&](const GaugeRequest &request) {
        if (bPulled || request.kind != GaugeRequest::ModbusWriteMultiple)
            return;
        bPulled = true;
        QTimer::singleShot(0, &gauge, [&plugged] { plugged.unplug(); });
    });
    gauge.clearRequests();
    QCOMPARE(plugged.click(ui->BTN_Save), QStringLiteral("Communication error"));
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "10 0036" }));
    QVERIFY(!T::serialPort(w)->isOpen());
    QCOMPARE(nRecvPage, 8);

    // Neither value reached the gauge: once it is back, the next save sends both.
    QVERIFY(gauge.replug());
    gauge.clearRequests();
    QCOMPARE(plugged.click(ui->BTN_Save),
        QStringLiteral("The current modification parameter has been saved successfully!"));
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "03 0100", "10 0036", "10 0038" }));
}

void tst_Unplug::rs485AdapterLearntAgain()
{
    PluggedWindow plugged(SimulatedGauge::DeviceType::Qvk485);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    T::tempTimer(w)->stop();
    w.Show_Page(3); // a reset needs no read first
    QPushButton *reset = T::fuwuPage(w)->findChild<QPushButton *>("BTN_Reset_Basic");
    const QString saved = QStringLiteral("The current modification parameter has been saved successfully!");

    // An adapter that hands back all it is sent, as the probe shows: the one
    // copy of the reset that comes back is its echo, not the gauge's answer.
    gauge.echoRequests(-1);
    T::tick(w);
    QCOMPARE(nConnected, 1);
    gauge.echoRequests(-1, true);
    QCOMPARE(plugged.click(reset), QStringLiteral("Communication error"));
    QVERIFY(gauge.modbusWriteBlock(0x06, 0x0028).isEmpty());

    // Another adapter in its place, one that echoes nothing: the one copy is
    // the gauge's answer.
    plugged.unplug();
    QTRY_VERIFY(!T::serialPort(w)->isOpen());
    gauge.clearFaults();
    QVERIFY(gauge.replug());
    gauge.clearRequests();
    QCOMPARE(plugged.click(reset), saved);
    QCOMPARE(requestTexts(gauge.requests()), QStringList({ "03 0100", "06 0028" }));
    QCOMPARE(gauge.modbusWriteBlock(0x06, 0x0028), QByteArray::fromHex("0001"));
}

void tst_Unplug::calibrationRunEndsOnce()
{
    PluggedWindow plugged(SimulatedGauge::DeviceType::QvkHart);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    QCOMPARE(plugged.click(T::ui(w)->BTN_Calibration), QString());
    strStatisticalTime = "60";
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    auto *run = T::juliPage(w)->findChild<QPushButton *>("BTN_Auto_calibration");
    gauge.clearRequests();
    QCOMPARE(plugged.click(run), QString());

    // Pulled out between two of the run's distance polls: the run ends, and
    // says so once.
    QTRY_VERIFY(requestTexts(gauge.requests()).contains("R 90 09"));
    QTest::qWait(800);
    ModalBoxCloser closer;
    plugged.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(run->text(), QStringLiteral("自动标定"), 10000);
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));
    QCOMPARE(closer.seen(), 1);
    QVERIFY(!T::autoCalibrationTimer(w)->isActive());
    QCOMPARE(nRecvPage, 8);
}

void tst_Unplug::calibrationRunAfterPluggingInAgain_data()
{
    QTest::addColumn<bool>("answers"); // the gauge plugged in again answers
    QTest::addColumn<QStringList>("requests"); // the first the gauge got from the press on
    QTest::addColumn<QString>("box");
    QTest::newRow("answering") << true << QStringList { "HartProbe", "R 90 09" } << QString();
    QTest::newRow("silent") << false << QStringList { "HartProbe" } << "Communication error";
}

void tst_Unplug::calibrationRunAfterPluggingInAgain()
{
    QFETCH(bool, answers);
    QFETCH(QStringList, requests);
    QFETCH(QString, box);
    PluggedWindow plugged(SimulatedGauge::DeviceType::QvkHart);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);
    Ui::zhujiemian *ui = T::ui(w);
    QCOMPARE(plugged.click(ui->BTN_Calibration), QString());
    strStatisticalTime = "60";
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    auto *run = T::juliPage(w)->findChild<QPushButton *>("BTN_Auto_calibration");

    // Plugged in again; the run started well before the next poll.
    QVERIFY(plugged.replugBeforeAPress(answers));
    ModalBoxCloser closer;
    QTest::mouseClick(run, Qt::LeftButton);

    if (answers) {
        // The run's polls reach the gauge found again.
        QTRY_VERIFY_WITH_TIMEOUT(gauge.requests().size() >= requests.size(), 10000);
        QCOMPARE(requestTexts(gauge.requests()).mid(0, requests.size()), requests);
        QCOMPARE(run->text(), QStringLiteral("结束标定"));
        QVERIFY(T::autoCalibrationTimer(w)->isActive());
        QCOMPARE(nRecvPage, 5);
    } else {
        // Not found: the run ends as one whose gauge is gone, once.
        QTRY_COMPARE_WITH_TIMEOUT(run->text(), QStringLiteral("自动标定"), 20000);
        QCOMPARE(requestTexts(gauge.requests()), requests);
        QVERIFY(!T::autoCalibrationTimer(w)->isActive());
        QVERIFY(T::tempTimer(w)->isActive());
        QVERIFY(ui->BTN_Read->isEnabled());
        QVERIFY(T::juliPage(w)->findChild<QPushButton *>("BTN_Points_Save")->isEnabled());
        QCOMPARE(nRecvPage, 8);
    }
    QCOMPARE(closer.text(), box);
    QCOMPARE(closer.seen(), box.isEmpty() ? 0 : 1);
    QCOMPARE(stripIsRed(w), !answers);
}

void tst_Unplug::diagnosisGateEndsAtOnce()
{
    PluggedWindow plugged(SimulatedGauge::DeviceType::QvkHart);
    SimulatedGauge &gauge = plugged.gauge;
    zhujiemian &w = *plugged.window;
    QCOMPARE(nConnected, 1);

    // Pulled out in the second the page waits between its last value and its
    // first curve packet, when no request waits for an answer.
    QElapsedTimer sinceUnplug;
    connect(&gauge, &SimulatedGauge::requestReceived, &gauge, [&](const GaugeRequest &request) {
        if (requestText(request) != "R 4B A0")
            return;
        QTimer::singleShot(700, &gauge, [&] {
            plugged.unplug();
            sinceUnplug.start();
        });
    });
    gauge.clearRequests();
    ModalBoxCloser closer;
    QTest::mouseClick(T::ui(w)->BTN_Diagnosis, Qt::LeftButton);

    // The read ends where it would have sent its curve request: once, and
    // without waiting out that request on a dead line with the pages unlocked.
    QVERIFY(sinceUnplug.isValid());
    QVERIFY2(sinceUnplug.elapsed() < 2500, qPrintable(QString::number(sinceUnplug.elapsed())));
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(requestTexts(gauge.requests()).last(), QStringLiteral("R 4B A0"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);
    QVERIFY(T::ui(w)->BTN_Read->isEnabled());
}

QTEST_MAIN(tst_Unplug)
#include "tst_unplug.moc"
