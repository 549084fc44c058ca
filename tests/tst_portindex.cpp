#include "config.h"
#include "linkstate.h"
#include "login.h"
#include "testsupport.h"
#include "wizarddriver.h"

#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

// tools/try.sh writes the index that portindex prints as the third line of
// config.txt: the wizard must then have that very path chosen, however many
// serial ports the machine lists in front of it.
class tst_PortIndex : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void indexChoosesThePathInTheWizard_data();
    void indexChoosesThePathInTheWizard();
    void pathNotListed();
    void simulatorPathShownWhole();
};

namespace {

const char kExtraPorts[] = "/tmp/portindex-a:/tmp/portindex-b";

struct Run {
    int exitCode = -1;
    QByteArray out;
};

Run runPortIndex(const QString &path)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("EXTRA_SERIAL_PORTS"), QString::fromLatin1(kExtraPorts));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PORTINDEX_PATH), { path });
    if (!process.waitForFinished(10000))
        return {};
    return { process.exitCode(), process.readAllStandardOutput() };
}

// The path tools/try.sh gives the simulated gauge, for a user of that id: the
// script's own line that sets it, run by the shell.
QString tryScriptLinkPath(const QString &userId)
{
    QFile script(QStringLiteral(TRY_SCRIPT_PATH));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString line;
    while (!script.atEnd() && !line.startsWith(QLatin1String("link=")))
        line = QString::fromUtf8(script.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("link=")))
        return QString();
    QProcess shell;
    shell.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral("id() { echo %1; }; %2; printf %s \"$link\"").arg(userId, line) });
    if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(shell.readAllStandardOutput());
}

} // namespace

void tst_PortIndex::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void tst_PortIndex::cleanup()
{
    wizard::closeAllWindows();
    qunsetenv("EXTRA_SERIAL_PORTS");
}

void tst_PortIndex::indexChoosesThePathInTheWizard_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("first extra path") << "/tmp/portindex-a";
    QTest::newRow("second extra path") << "/tmp/portindex-b";
}

void tst_PortIndex::indexChoosesThePathInTheWizard()
{
    QFETCH(QString, path);
    const Run run = runPortIndex(path);
    QCOMPARE(run.exitCode, 0);

    QFile config(QStringLiteral("config.txt"));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Text));
    config.write("0\n1\n" + run.out);
    config.close();
    resetLinkState();
    Read_Config_File();

    qputenv("EXTRA_SERIAL_PORTS", kExtraPorts);
    login w;
    QCOMPARE(wizard::combo(&w, "PortName")->currentText(), path);
    QCOMPARE(wizard::combo(&w, "Protocol")->currentText(), QStringLiteral("QVK_485"));
}

void tst_PortIndex::pathNotListed()
{
    const Run run = runPortIndex(QStringLiteral("/tmp/portindex-elsewhere"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
}

// The wizard's port list is narrow and cuts a long name: the simulated gauge's
// path must fit for every user id Debian gives a person (up to 59999).
void tst_PortIndex::simulatorPathShownWhole()
{
    const QString path = tryScriptLinkPath(QStringLiteral("59999"));
    QVERIFY2(path.startsWith(QLatin1Char('/')), "tools/try.sh sets no link= path");
    qputenv("EXTRA_SERIAL_PORTS", path.toLocal8Bit());
    login w;
    QComboBox *ports = wizard::combo(&w, "PortName");
    QVERIFY(ports->findText(path) >= 0);

    QStyleOptionComboBox option;
    option.initFrom(ports);
    option.frame = ports->hasFrame();
    const QRect field
        = ports->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, ports);
    // The style draws the label one pixel in from each side of that field.
    const int room = field.width() - 2;
    const int needed = ports->fontMetrics().horizontalAdvance(path);
    QVERIFY2(needed <= room,
        qPrintable(QStringLiteral("%1 needs %2 px, the list has %3").arg(path).arg(needed).arg(room)));
}

QTEST_MAIN(tst_PortIndex)
#include "tst_portindex.moc"
