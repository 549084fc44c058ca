#include "config.h"
#include "linkstate.h"
#include "login.h"
#include "portlist.h"
#include "startup.h"
#include "testsupport.h"
#include "welcome.h"
#include "wizarddriver.h"
#include "zhujiemian.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QtTest>

#include <sys/stat.h>

// The splash window and the start-up wizard up to the connection attempt:
// greeting and saved choices, the step screens, the language, "config.txt",
// a port that cannot be opened, closing and dragging. The whole road to a
// gauge is in tst_wizard_road and tst_wizard_reconnect.
class tst_Wizard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedChoices_data();
    void savedChoices();
    void stepScreens_data();
    void stepScreens();
    void language_data();
    void language();
    void writeConfig_data();
    void writeConfig();
    void configCannotBeWritten_data();
    void configCannotBeWritten();
    void portCannotBeOpened_data();
    void portCannotBeOpened();
    void closeButtonEndsTheWizard();
    void onePortScanPerFill();
    void dragging_data();
    void dragging();

private:
    static void writeConfigFile(const QByteArray &content);
    static QStringList formTexts(QWidget *window);
};

// Two ports that exist only as names, after whatever the system has.
static const char kFakePorts[] = "/tmp/wizard-port-a:/tmp/wizard-port-b";

void tst_Wizard::onePortScanPerFill()
{
    const int before = serialPortScans();
    login w;
    QVERIFY(wizard::combo(&w, "PortName")->count() >= 2);
    QCOMPARE(serialPortScans() - before, 1);
}

void tst_Wizard::initTestCase()
{
    // Closing the wizard must not end the test's own event loops.
    QApplication::setQuitOnLastWindowClosed(false);
}

void tst_Wizard::init()
{
    resetLinkState();
    QFile::remove(QStringLiteral("config.txt"));
    QDir().rmdir(QStringLiteral("config.txt"));
    wizard::removeTranslators();
    qputenv("EXTRA_SERIAL_PORTS", kFakePorts);
}

void tst_Wizard::cleanup()
{
    wizard::closeAllWindows();
    qunsetenv("EXTRA_SERIAL_PORTS");
}

void tst_Wizard::writeConfigFile(const QByteArray &content)
{
    QFile file(QStringLiteral("config.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList tst_Wizard::formTexts(QWidget *window)
{
    QStringList texts;
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *l : labels)
        texts << l->text();
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        texts << b->text();
    return texts;
}

void tst_Wizard::savedChoices_data()
{
    // A config of null means no file. Ports: the system's, then the two fakes;
    // -2 stands for the first fake, -1 for the second.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("port");
    QTest::newRow("no file") << QByteArray() << "Welcome !" << 0 << 0 << 0;
    QTest::newRow("saved choices") << QByteArray("1\n2\n%last\n") << "Welcome back !" << 1 << 2 << -1;
    QTest::newRow("empty file") << QByteArray("") << "Welcome back !" << 0 << 0 << 0;
    QTest::newRow("indexes outside the lists")
        << QByteArray("2\n3\n%past\n") << "Welcome back !" << -1 << -1 << -3;
    QTest::newRow("negative indexes") << QByteArray("-1\n-5\n-1\n") << "Welcome back !" << -1 << -1 << -3;
}

void tst_Wizard::savedChoices()
{
    QFETCH(QByteArray, config);
    QFETCH(int, port);
    const int system = serialPortCount() - 2;
    if (!config.isNull()) {
        config.replace("%last", QByteArray::number(system + 1));
        config.replace("%past", QByteArray::number(system + 2));
        writeConfigFile(config);
    }
    Read_Config_File();

    welcome splash;
    QTEST(wizard::label(&splash, "Content")->text(), "greeting");

    login w;
    QComboBox *ports = wizard::combo(&w, "PortName");
    QStringList names;
    for (int i = 0; i < ports->count(); ++i)
        names << ports->itemText(i);
    QCOMPARE(names.size(), system + 2);
    QCOMPARE(names.mid(system), QString::fromLatin1(kFakePorts).split(':'));
    const auto listed = serialPortList();
    for (int i = 0; i < system; ++i)
        QCOMPARE(names.at(i), listed.at(i).name);

    QTEST(wizard::combo(&w, "Language")->currentIndex(), "language");
    QTEST(wizard::combo(&w, "Protocol")->currentIndex(), "protocol");
    // -1/-2 name the fakes from the end; -3 is no selection.
    const int expectedPort = port >= 0 ? port : port == -3 ? -1 : system + 2 + port;
    QCOMPARE(ports->currentIndex(), expectedPort);
    QCOMPARE(wizard::screen(&w), QString("language"));
}

void tst_Wizard::stepScreens_data()
{
    // N: Next, P: Previous.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("screen");
    QTest::newRow("start") << ""
                           << "language";
    QTest::newRow("language, next") << "N"
                                    << "port";
    QTest::newRow("port, next") << "NN"
                                << "device";
    QTest::newRow("device, previous") << "NNP"
                                      << "port";
    QTest::newRow("port, previous") << "NP"
                                    << "language";
    QTest::newRow("back and forth") << "NNPPNN"
                                    << "device";
}

void tst_Wizard::stepScreens()
{
    QFETCH(QString, presses);
    login w;
    w.show();
    // The port chosen on the way stays chosen when the user comes back.
    wizard::combo(&w, "PortName")->setCurrentIndex(1);
    for (QChar p : presses)
        QVERIFY(wizard::press(&w, p == 'N' ? "BTN_NextStep" : "BTN_PreviousStep"));
    QTEST(wizard::screen(&w), "screen");
    QVERIFY(w.findChild<QWidget *>("BTN_CloseStep")->isVisible());
    QCOMPARE(wizard::combo(&w, "PortName")->currentIndex(), 1);
    if (presses.endsWith(QLatin1String("NN")))
        QCOMPARE(comInfo.strPortName, wizard::combo(&w, "PortName")->itemText(1));
    QVERIFY(!wizard::findMainWindow());
}

void tst_Wizard::language_data()
{
    // The language indexes chosen in turn, each followed by Next (and Previous
    // before the next choice).
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << QList<int> { 0 } << true;
    QTest::newRow("中文") << QList<int> { 1 } << false;
    QTest::newRow("English, then 中文") << QList<int> { 0, 1 } << false;
    QTest::newRow("中文, then English") << QList<int> { 1, 0 } << true;
    QTest::newRow("English twice") << QList<int> { 0, 0 } << true;
    QTest::newRow("no selection") << QList<int> { -1 } << true;
}

void tst_Wizard::language()
{
    QFETCH(QList<int>, choices);
    QFETCH(bool, english);
    login w;
    w.show();
    for (int i = 0; i < choices.size(); ++i) {
        if (i > 0)
            QVERIFY(wizard::press(&w, "BTN_PreviousStep"));
        wizard::combo(&w, "Language")->setCurrentIndex(choices.at(i));
        QVERIFY(wizard::press(&w, "BTN_NextStep"));
    }
    QCOMPARE(wizard::screen(&w), QString("port"));
    QCOMPARE(comInfo.nLanguage, english ? 0 : 1);
    QCOMPARE(int(ucLanguage), english ? 0 : 1);

    // Never more than the one translator, and only for English.
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), english ? 1 : 0);
    const QString englishFamily = Load_Font_Family(QStringLiteral(":/Bahnschrift.ttf"));
    QVERIFY(!englishFamily.isEmpty());
    QCOMPARE(QApplication::font().family() == englishFamily, english);

    // The main window built now speaks the same language as the messages.
    zhujiemian main;
    const QStringList texts = formTexts(&main);
    QCOMPARE(texts.contains("CURRENT OUTPUT"), english);
    QCOMPARE(texts.contains("当前输出"), !english);

    QVERIFY(QDir().mkdir(QStringLiteral("config.txt"))); // cannot be opened for writing
    ModalBoxCloser closer;
    w.Write_Config_File();
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(closer.text(), english ? QString("Failed to open Config file") : QString("打开配置文件失败！"));
}

void tst_Wizard::writeConfig_data()
{
    // Combo indexes as the user left them; -1 is no selection.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("first entries") << 0 << 0 << 0 << QByteArray("0\n0\n0\n");
    QTest::newRow("last entries") << 1 << 2 << 1 << QByteArray("1\n2\n1\n");
    QTest::newRow("QVK_485") << 0 << 1 << 1 << QByteArray("0\n1\n1\n");
    // As they were used: English and the standard HART framing.
    QTest::newRow("no language, no device type") << -1 << -1 << 0 << QByteArray("0\n2\n0\n");
}

void tst_Wizard::writeConfig()
{
    QFETCH(int, language);
    QFETCH(int, protocol);
    QFETCH(int, port);
    QFETCH(QByteArray, written);
    writeConfigFile("9\n9\n9\n9\n9\n9\n"); // longer than what replaces it
    login w;
    wizard::combo(&w, "Language")->setCurrentIndex(language);
    wizard::combo(&w, "Protocol")->setCurrentIndex(protocol);
    wizard::combo(&w, "PortName")->setCurrentIndex(port);
    w.Write_Config_File();
    QCOMPARE(wizard::fileText("config.txt").toUtf8(), written);

    // The next start reads back what was written.
    Read_Config_File();
    login next;
    QCOMPARE(wizard::combo(&next, "Language")->currentIndex(), qMax(language, 0));
    QCOMPARE(wizard::combo(&next, "Protocol")->currentIndex(), protocol < 0 ? 2 : protocol);
    QCOMPARE(wizard::combo(&next, "PortName")->currentIndex(), port);
}

void tst_Wizard::configCannotBeWritten_data()
{
    // What "config.txt" in the working directory is when the wizard saves.
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO nobody reads") << "fifo";
    QTest::newRow("link to /dev/full") << "device";
    QTest::newRow("disk full") << "full";
}

void tst_Wizard::configCannotBeWritten()
{
    QFETCH(QString, kind);
    if (kind == "fifo")
        QCOMPARE(mkfifo("config.txt", 0600), 0);
    else if (kind == "device")
        QVERIFY(QFile::link("/dev/full", "config.txt"));
    login w;
    ModalBoxCloser closer;
    {
        Deadline deadline("saving config.txt");
        std::unique_ptr<NoRoomToWrite> full(kind == "full" ? new NoRoomToWrite : nullptr);
        w.Write_Config_File();
    }
    // Said once, and the wizard goes on.
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(closer.text(), QString("打开配置文件失败！"));
}

void tst_Wizard::portCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("portName");
    // A saved index past the list: no port selected, an empty port name.
    QTest::newRow("no port selected") << QByteArray("0\n0\n%past\n") << "";
    QTest::newRow("device missing") << QByteArray("0\n0\n%last\n") << "/tmp/wizard-port-b";
}

void tst_Wizard::portCannotBeOpened()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, portName);
    const int count = serialPortCount();
    config.replace("%last", QByteArray::number(count - 1));
    config.replace("%past", QByteArray::number(count));
    writeConfigFile(config);
    Read_Config_File();

    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(comInfo.strPortName, portName);
    ModalBoxCloser closer;
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(closer.text(), QString("Serial port failed!The serial port may have been occupied!"));
    QCOMPARE(wizard::screen(&w), QString("failure"));
    QCOMPARE(nConnected, 0);
    zhujiemian *main = wizard::findMainWindow();
    QVERIFY(main);
    QVERIFY(!main->isVisible());

    QVERIFY(wizard::press(&w, "BTN_Reconnect"));
    QCOMPARE(wizard::screen(&w), QString("port"));
    QCOMPARE(nConnectTimes, 0);
    QVERIFY(wizard::press(&w, "BTN_PreviousStep"));
    QCOMPARE(wizard::screen(&w), QString("language"));
}

void tst_Wizard::closeButtonEndsTheWizard()
{
    login w;
    w.show();
    QVERIFY(wizard::press(&w, "BTN_NextStep"));
    QVERIFY(wizard::press(&w, "BTN_CloseStep"));
    QVERIFY(!w.isVisible());
    QVERIFY(!wizard::findMainWindow());
    QVERIFY(!QFile::exists("config.txt"));
}

void tst_Wizard::dragging_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left button") << Qt::LeftButton << true;
    QTest::newRow("right button") << Qt::RightButton << false;
}

void tst_Wizard::dragging()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    login w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint start = w.pos();
    // A spot of the background above the band, where no control is.
    const QPointF local(100, 100);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton which, Qt::MouseButtons held) {
        QMouseEvent event(type, at, w.mapToGlobal(at), which, held, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    send(QEvent::MouseButtonPress, local, button, button);
    send(QEvent::MouseMove, local + QPointF(40, 25), Qt::NoButton, button);
    QCOMPARE(w.pos(), moves ? start + QPoint(40, 25) : start);
    send(QEvent::MouseButtonRelease, local + QPointF(40, 25), button, Qt::NoButton);

    // Released: moving the mouse, even with a button held, leaves the window where it is.
    const QPoint after = w.pos();
    send(QEvent::MouseMove, local + QPointF(90, 90), Qt::NoButton, Qt::MiddleButton);
    QCOMPARE(w.pos(), after);
}

QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
