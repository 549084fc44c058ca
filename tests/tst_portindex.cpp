#include "config.h"
#include "linkstate.h"
#include "login.h"
#include "testsupport.h"
#include "wizarddriver.h"

#include <QFile>
#include <QProcess>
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

QTEST_MAIN(tst_PortIndex)
#include "tst_portindex.moc"
