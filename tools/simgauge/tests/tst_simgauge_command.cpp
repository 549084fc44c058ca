// Tests of the simgauge command as a user runs it: a process of its own with a
// link to its pseudo-terminal. The link must never outlive the command: once
// the pty is freed the system hands its number to the next terminal opened,
// and a program that opens the link would write into that one.

#include "portclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Far beyond what the command needs, for a machine busy with other work.
constexpr int kPatienceMs = 15000;

// A line of tools/try.sh, e.g. the one that sets `with_script=`.
QString tryScriptLine(const QString &start)
{
    QFile script(QStringLiteral(TRY_SCRIPT_PATH));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!script.atEnd()) {
        const QString line = QString::fromUtf8(script.readLine()).trimmed();
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// The command with its link in a folder of its own, which must be empty again
// once the command has ended. Started directly, or by a shell that puts
// `shellStart` in front of it, as tools/try.sh does.
class GaugeCommand {
public:
    explicit GaugeCommand(const QStringList &arguments, const QString &shellStart = QString())
    {
        m_process.setChildProcessModifier([] {
            // A test runner started in the background of a script ignores
            // SIGINT, and the command would keep that: it leaves an ignored
            // signal alone, as nohup and shells expect.
            for (int signal : { SIGTERM, SIGHUP, SIGINT })
                std::signal(signal, SIG_DFL);
        });
        const QStringList command
            = QStringList { QStringLiteral(SIMGAUGE_COMMAND), QStringLiteral("--link"), link() } + arguments;
        if (shellStart.isEmpty()) {
            m_process.start(command.first(), command.mid(1));
            return;
        }
        // The shell stays the command's parent, and says which process it is.
        const QString script = shellStart + QStringLiteral(" \"$@\" & echo \"simulator $!\"; wait");
        m_process.start(QStringLiteral("bash"),
            QStringList { QStringLiteral("-c"), script, QStringLiteral("bash") } + command);
    }
    ~GaugeCommand()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kPatienceMs);
        }
        // A command that outlived its shell, in a failed test: that process
        // if it is still the one with our link.
        for (const QString &line : std::as_const(m_lines)) {
            if (!line.startsWith(QLatin1String("simulator ")))
                continue;
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(line.mid(10)));
            if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(link().toLocal8Bit()))
                ::kill(pid_t(line.mid(10).toInt()), SIGKILL);
        }
    }

    QString link() const { return m_dir.filePath(QStringLiteral("gauge")); }
    bool linkIsThere() const { return QFileInfo(link()).isSymLink(); }
    QStringList leftInFolder() const
    {
        // QDir::System lists a link whose target is gone, too.
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Waits until the command (or its shell) has printed a line that begins
    // with `start`, whatever it printed before or after it.
    bool waitForLine(const QString &start)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (m_process.canReadLine())
                m_lines << QString::fromLocal8Bit(m_process.readLine()).trimmed();
            for (const QString &line : std::as_const(m_lines))
                if (line.startsWith(start))
                    return true;
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > kPatienceMs)
                return false;
            m_process.waitForReadyRead(500);
        }
    }

    // To the command, or to its shell.
    void sendSignal(int signal) { ::kill(pid_t(m_process.processId()), signal); }
    bool waitForEnd() { return m_process.waitForFinished(kPatienceMs); }
    bool endedNormally() const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // For a failure message: what the command said on stderr (a sanitizer's report).
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QStringList m_lines;
};

} // namespace

class TestSimGaugeCommand : public QObject {
    Q_OBJECT

private slots:
    void signalRemovesTheLink_data();
    void signalRemovesTheLink();
    void unplugsAndPlugsInAgain();
    void endsWithTheScriptThatStartedIt();
};

void TestSimGaugeCommand::signalRemovesTheLink_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSimGaugeCommand::signalRemovesTheLink()
{
    QFETCH(int, signal);
    GaugeCommand command({});
    QVERIFY2(
        command.waitForLine(QStringLiteral("export EXTRA_SERIAL_PORTS=") + command.link()), command.errors());
    QVERIFY(command.linkIsThere());

    command.sendSignal(signal);
    QVERIFY(command.waitForEnd());
    QVERIFY2(command.endedNormally(), command.errors());
    QCOMPARE(command.leftInFolder(), QStringList());
}

void TestSimGaugeCommand::unplugsAndPlugsInAgain()
{
    // Plugged in again after one second, and left so for three: time enough to
    // look at the link.
    GaugeCommand command({ QStringLiteral("--unplug"), QStringLiteral("3,1") });
    QVERIFY2(command.waitForLine(QStringLiteral("export EXTRA_SERIAL_PORTS=")), command.errors());
    QVERIFY2(command.waitForLine(QStringLiteral("unplugged")), command.errors());
    QVERIFY2(command.waitForLine(QStringLiteral("plugged in on ") + command.link()), command.errors());
    QVERIFY(command.linkIsThere());
    QVERIFY(PortClient(command.link()).isOpen());

    command.sendSignal(SIGTERM);
    QVERIFY(command.waitForEnd());
    QVERIFY2(command.endedNormally(), command.errors());
    QCOMPARE(command.leftInFolder(), QStringList());
}

// tools/try.sh starts the simulator so that it ends with the script even when
// the script is killed outright, which leaves the script no trap to run: else
// the simulator would live on with its link, and later runs would find it.
void TestSimGaugeCommand::endsWithTheScriptThatStartedIt()
{
    const QString withScript = tryScriptLine(QStringLiteral("with_script="));
    QVERIFY(!withScript.isEmpty());
    GaugeCommand command({}, withScript + QStringLiteral("; \"${with_script[@]}\""));
    QVERIFY(command.waitForLine(QStringLiteral("simulator ")));
    QVERIFY2(command.waitForLine(QStringLiteral("export EXTRA_SERIAL_PORTS=")), command.errors());
    QVERIFY(command.linkIsThere());

    command.sendSignal(SIGKILL);
    QVERIFY(command.waitForEnd());
    QTRY_COMPARE_WITH_TIMEOUT(command.leftInFolder(), QStringList(), kPatienceMs);
}

QTEST_GUILESS_MAIN(TestSimGaugeCommand)
#include "tst_simgauge_command.moc"
