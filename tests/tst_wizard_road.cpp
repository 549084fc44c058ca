#include "config.h"
#include "linkstate.h"
#include "portlist.h"
#include "simulatedgauge.h"
#include "startup.h"
#include "welcome.h"
#include "wizarddriver.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

// The whole road of a start, against the simulated gauge on a pseudo-terminal:
// the splash as the program starts it, the three screens, the connection, the
// success screen and its countdown, and the main window at the eighth second.
// Timing is the program's own: each case takes about fifteen seconds.
class tst_WizardRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeRoad_data();
    void wholeRoad();
};

void tst_WizardRoad::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void tst_WizardRoad::init()
{
    resetLinkState();
    QFile::remove(QStringLiteral("config.txt"));
    wizard::removeTranslators();
}

void tst_WizardRoad::cleanup()
{
    wizard::closeAllWindows();
    qunsetenv("EXTRA_SERIAL_PORTS");
}

void tst_WizardRoad::wholeRoad_data()
{
    // config: "config.txt" before the start (null: none; %gauge is the
    // gauge's index in the port list). chooseGauge: the user picks the
    // gauge's port and device type; otherwise Next is pressed on what is
    // preselected.
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("chooseGauge");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("QVK_HART, first start") << SimulatedGauge::DeviceType::QvkHart << QByteArray() << true
                                           << "Welcome !" << true << QByteArray("0\n0\n%gauge\n");
    QTest::newRow("QVK_485 in Chinese, saved choices")
        << SimulatedGauge::DeviceType::Qvk485 << QByteArray("1\n1\n%gauge\n") << false << "Welcome back !"
        << false << QByteArray("1\n1\n%gauge\n");
    // No language and no device type selected: English and the standard HART
    // framing, with that type's port settings.
    QTest::newRow("HART_STD, saved indexes outside the lists")
        << SimulatedGauge::DeviceType::HartStd << QByteArray("4\n7\n%gauge\n") << false << "Welcome back !"
        << true << QByteArray("0\n2\n%gauge\n");
}

void tst_WizardRoad::wholeRoad()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QByteArray, config);
    QFETCH(bool, chooseGauge);
    QFETCH(bool, english);
    QFETCH(QByteArray, written);

    SimulatedGauge gauge(type);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    gauge.setWirePacing(true);
    qputenv("EXTRA_SERIAL_PORTS", gauge.portPath().toLocal8Bit());
    const QByteArray gaugeIndex = QByteArray::number(serialPortCount() - 1);
    written.replace("%gauge", gaugeIndex);
    if (!config.isNull()) {
        QFile file(QStringLiteral("config.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.replace("%gauge", gaugeIndex));
    }

    // As the program starts.
    Read_Config_File();
    Set_Interface_Font(nCfgLanguage == 0);
    welcome splash;
    splash.setVisible(true);
    QTEST(wizard::label(&splash, "Content")->text(), "greeting");
    QElapsedTimer clock;
    clock.start();
    splash.Start_Login();
    QVERIFY(clock.elapsed() >= 2990);
    QVERIFY(!splash.isVisible());
    login *w = wizard::findWizard();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(wizard::screen(w), QString("language"));

    if (chooseGauge) {
        wizard::combo(w, "PortName")->setCurrentIndex(gaugeIndex.toInt());
        wizard::combo(w, "Protocol")->setCurrentText(SimulatedGauge::deviceTypeName(type));
    }
    QVERIFY(wizard::press(w, "BTN_NextStep"));
    QCOMPARE(wizard::screen(w), QString("port"));
    QVERIFY(wizard::press(w, "BTN_NextStep"));
    QCOMPARE(wizard::screen(w), QString("device"));
    QCOMPARE(comInfo.strPortName, gauge.portPath());

    wizard::CountDownRecorder recorder(w);
    // The countdown starts inside the press, so the time before it is a lower
    // bound; the first text is only seen once the event loop runs, which on a
    // busy machine can be well after the countdown started.
    const qint64 pressedAt = recorder.now();
    // Returns when the first reads are done, the countdown running meanwhile.
    QVERIFY(wizard::press(w, "BTN_NextStep"));
    QCOMPARE(nConnected, 1);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.mainShownAt >= 0, 15000);

    QCOMPARE(recorder.screenAtFirstText, QString("success"));
    QCOMPARE(recorder.texts, QString("8 7 6 5 4 3 2 1").split(' '));
    const qint64 countDown = recorder.mainShownAt - pressedAt;
    QVERIFY2(countDown >= 8000 && countDown < 9500, qPrintable(QString::number(countDown)));
    for (int i = 1; i < recorder.times.size(); ++i) {
        const qint64 step = recorder.times.at(i) - recorder.times.at(i - 1);
        QVERIFY2(step > 800 && step < 1400, qPrintable(QString::number(step)));
    }
    QCOMPARE(recorder.configWhenShown.toUtf8(), written);
    QVERIFY(!recorder.wizardVisibleWhenShown);

    zhujiemian *main = wizard::findMainWindow();
    QCOMPARE(wizard::topLevels<zhujiemian>().size(), 1);
    QVERIFY(main->isVisible());
    QVERIFY(!w->isVisible());

    // The language reached the main window's form and the link state.
    QCOMPARE(comInfo.nLanguage, english ? 0 : 1);
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), english ? 1 : 0);
    QCOMPARE(!main->findChildren<QLabel *>().isEmpty(), true);
    bool englishText = false;
    bool chineseText = false;
    const auto labels = main->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        englishText |= l->text() == QLatin1String("CURRENT SPACE");
        chineseText |= l->text() == QStringLiteral("当前空高");
    }
    QCOMPARE(englishText, english);
    QCOMPARE(chineseText, !english);

    // The port runs with the settings of the type that was used, and the
    // gauge heard the first reads after the probe.
    const bool standard = type == SimulatedGauge::DeviceType::HartStd;
    QSerialPort *port = ZhujiemianTester::serialPort(*main);
    QCOMPARE(port->baudRate(), standard ? 1200 : 9600);
    QCOMPARE(port->parity(), standard ? QSerialPort::OddParity : QSerialPort::NoParity);
    QCOMPARE(comInfo.nProtocol, standard ? 2 : type == SimulatedGauge::DeviceType::Qvk485 ? 1 : 0);
    QVERIFY(gauge.requests().size() >= 2);
}

QTEST_MAIN(tst_WizardRoad)
#include "tst_wizard_road.moc"
