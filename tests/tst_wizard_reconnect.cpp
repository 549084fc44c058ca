#include "linkstate.h"
#include "loading.h"
#include "portlist.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "wizarddriver.h"
#include "zhujiemian.h"

#include <QtTest>

// The wizard when the chosen port has no gauge behind it, against two
// simulated gauges (one silent), and quitting during the countdown. Timing is
// the program's own: six unanswered probes take about twelve seconds.
// Closing the wizard ends the program as the last window closes.
class tst_WizardReconnect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failureThenReconnect();
    void closingDuringTheCountdown();
    void closingReleasesTheLine_data();
    void closingReleasesTheLine();
    void closingWhileTheGaugeIsAsked_data();
    void closingWhileTheGaugeIsAsked();

private:
    static int portIndex(const SimulatedGauge &gauge);
    static void goToDeviceScreen(login *w, const SimulatedGauge &gauge);
};

void tst_WizardReconnect::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void tst_WizardReconnect::init()
{
    resetLinkState();
    QFile::remove(QStringLiteral("config.txt"));
    wizard::removeTranslators();
}

void tst_WizardReconnect::cleanup()
{
    wizard::closeAllWindows();
    qunsetenv("EXTRA_SERIAL_PORTS");
}

int tst_WizardReconnect::portIndex(const SimulatedGauge &gauge)
{
    const auto ports = serialPortList();
    for (int i = 0; i < ports.size(); ++i) {
        if (ports.at(i).name == gauge.portPath())
            return i;
    }
    return -1;
}

// From the COM-port screen: the gauge's port, then its device type.
void tst_WizardReconnect::goToDeviceScreen(login *w, const SimulatedGauge &gauge)
{
    QCOMPARE(wizard::screen(w), QString("port"));
    wizard::combo(w, "PortName")->setCurrentIndex(portIndex(gauge));
    QVERIFY(wizard::press(w, "BTN_NextStep"));
    QCOMPARE(wizard::screen(w), QString("device"));
    wizard::combo(w, "Protocol")->setCurrentText(SimulatedGauge::deviceTypeName(gauge.deviceType()));
}

void tst_WizardReconnect::failureThenReconnect()
{
    SimulatedGauge silent(SimulatedGauge::DeviceType::QvkHart);
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(silent.isOpen() && gauge.isOpen(), qPrintable(silent.errorString() + gauge.errorString()));
    silent.stayQuiet(-1);
    qputenv("EXTRA_SERIAL_PORTS", (silent.portPath() + ':' + gauge.portPath()).toLocal8Bit());

    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    goToDeviceScreen(&w, silent);

    // While the probes wait: the animation in the middle, nothing to press
    // but the close button.
    QString whileProbing;
    QPoint animationAt;
    QTimer::singleShot(1000, [&] {
        whileProbing = wizard::screen(&w);
        animationAt = w.findChild<loading *>()->pos();
    });
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(whileProbing, QString("connecting"));
    QCOMPARE(animationAt, QPoint(265, 165));
    QCOMPARE(wizard::screen(&w), QString("failure"));
    QCOMPARE(nConnected, 0);
    QCOMPARE(silent.requests().size(), 6);
    zhujiemian *first = wizard::findMainWindow();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(!QFile::exists("config.txt"));

    QVERIFY(wizard::press(&w, "BTN_Reconnect"));
    QCOMPARE(nConnectTimes, 0);
    goToDeviceScreen(&w, gauge);
    wizard::CountDownRecorder recorder(&w);
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(nConnected, 1);
    QCOMPARE(silent.requests().size(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.mainShownAt >= 0, 15000);
    QCOMPARE(recorder.screenAtFirstText, QString("success"));
    QCOMPARE(recorder.texts, QString("8 7 6 5 4 3 2 1").split(' '));
    QCOMPARE(recorder.configWhenShown, QString("0\n0\n%1\n").arg(portIndex(gauge)));
    QVERIFY(!recorder.wizardVisibleWhenShown);

    // The window of the first attempt, now on the gauge's port.
    QCOMPARE(wizard::topLevels<zhujiemian>(), QList<zhujiemian *> { first });
    QVERIFY(first->isVisible());
    QVERIFY(!w.isVisible());
}

void tst_WizardReconnect::closingDuringTheCountdown()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    qputenv("EXTRA_SERIAL_PORTS", gauge.portPath().toLocal8Bit());

    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    goToDeviceScreen(&w, gauge);
    wizard::CountDownRecorder recorder(&w);
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(nConnected, 1);
    QVERIFY(!recorder.texts.isEmpty());
    QVERIFY(recorder.mainShownAt < 0);

    // The user quits: the main window must not come up when the count ends.
    QVERIFY(wizard::press(&w, "BTN_CloseStep"));
    QVERIFY(!w.isVisible());
    QTest::qWait(9000);
    QVERIFY(recorder.mainShownAt < 0);
    QVERIFY(!wizard::findMainWindow()->isVisible());
    QVERIFY(!QFile::exists("config.txt"));
}

void tst_WizardReconnect::closingReleasesTheLine_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("after a failed connection") << false;
    QTest::newRow("during the countdown") << true;
}

void tst_WizardReconnect::closingReleasesTheLine()
{
    QFETCH(bool, answers);
    // The gauge keeps its side of the line open, as the simulator started by
    // hand does: an exclusive flag left behind outlives the program, and the
    // next start by an ordinary user finds the port occupied.
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    if (!answers)
        gauge.stayQuiet(-1);
    qputenv("EXTRA_SERIAL_PORTS", gauge.portPath().toLocal8Bit());

    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    goToDeviceScreen(&w, gauge);
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(wizard::screen(&w), QString(answers ? "success" : "failure"));
    QCOMPARE(exclusiveLine(gauge.portPath()), 1);

    // As in the program: the wizard is the last window, and closing it ends
    // the event loop.
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, &w, [&] { QVERIFY(wizard::press(&w, "BTN_CloseStep")); });
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, &QCoreApplication::quit);
    stuck.start(15000);
    QCOMPARE(QApplication::exec(), 0);
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(stuck.isActive()); // ended by the closing, not by the guard
    QCOMPARE(exclusiveLine(gauge.portPath()), 0);
}

void tst_WizardReconnect::closingWhileTheGaugeIsAsked_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<int>("delayMs"); // the gauge answers after this; -1: never
    QTest::addColumn<int>("closeAtRequest"); // the wizard is closed as the gauge gets this one
    QTest::newRow("QVK_HART, the probes unanswered") << SimulatedGauge::DeviceType::QvkHart << -1 << 2;
    // Each answer's end of silence falls after the request's fixed second.
    QTest::newRow("QVK_485, the first reads of a slow gauge") << SimulatedGauge::DeviceType::Qvk485 << 700 << 3;
}

void tst_WizardReconnect::closingWhileTheGaugeIsAsked()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(int, delayMs);
    QFETCH(int, closeAtRequest);
    SimulatedGauge gauge(type);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    if (delayMs < 0)
        gauge.stayQuiet(-1);
    else
        gauge.delayReplies(delayMs, -1);
    qputenv("EXTRA_SERIAL_PORTS", gauge.portPath().toLocal8Bit());

    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    goToDeviceScreen(&w, gauge);

    // The user closes the wizard while a request waits for its answer, inside
    // the connection step: the event loop of the program ends.
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, &w, [&] { QVERIFY(wizard::press(&w, "BTN_NextStep")); });
    connect(&gauge, &SimulatedGauge::requestReceived, &w, [&] {
        if (gauge.requests().size() == closeAtRequest)
            QTimer::singleShot(0, &w, [&] { QVERIFY(wizard::press(&w, "BTN_CloseStep")); });
    });
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, &QCoreApplication::quit);
    stuck.start(25000);
    {
        // A wait that no longer ends spins and never returns to the guard.
        Deadline deadline("the program's end", 30000);
        QCOMPARE(QApplication::exec(), 0);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(stuck.isActive()); // ended by the closing, not by the guard
    QCOMPARE(exclusiveLine(gauge.portPath()), 0);
}

QTEST_MAIN(tst_WizardReconnect)
#include "tst_wizard_reconnect.moc"
