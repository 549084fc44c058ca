// tools/try.sh as a user runs it, with the real program and simulated gauge
// but without its install and build steps: stopping the script ends what it
// started, and a program that dies is reported with its own status.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Far beyond what the script needs, for a machine busy with other work.
constexpr int kPatienceMs = 20000;

// A copy of the script in a folder of its own, whose build/ holds the real
// program and simulated gauge. `id -u` answers this test's process id, so the
// link and the lock are this test's alone, and cmake does nothing.
class TryScript {
public:
    // program: the text of a stand-in for build/radargauge; empty for the program itself.
    explicit TryScript(const QByteArray &program = QByteArray())
        : m_userId(QStringLiteral("t%1").arg(QCoreApplication::applicationPid()))
    {
        const QString root = m_root.path();
        m_ready = QDir().mkpath(root + QStringLiteral("/tools"))
            && QDir().mkpath(root + QStringLiteral("/build/tools/simgauge"))
            && QDir().mkpath(root + QStringLiteral("/build/tools/portindex"))
            && QFile::copy(QStringLiteral(TRY_SCRIPT_PATH), root + QStringLiteral("/tools/try.sh"))
            && writeScript(root + QStringLiteral("/tools/install-deps.sh"), "exit 0\n")
            && QFile::link(
                QStringLiteral(SIMGAUGE_COMMAND), root + QStringLiteral("/build/tools/simgauge/simgauge"))
            && QFile::link(
                QStringLiteral(PORTINDEX_PATH), root + QStringLiteral("/build/tools/portindex/portindex"))
            && (program.isEmpty()
                    ? QFile::link(QStringLiteral(RADARGAUGE_PATH), root + QStringLiteral("/build/radargauge"))
                    : writeScript(root + QStringLiteral("/build/radargauge"), program));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setChildProcessModifier([] {
            // A shell started with a signal ignored could not trap it: as from a terminal.
            for (int signal : { SIGTERM, SIGHUP, SIGINT })
                std::signal(signal, SIG_DFL);
        });
    }
    ~TryScript()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kPatienceMs);
        }
        // What outlived it in a failed test.
        for (const QString &process : running())
            ::kill(pid_t(process.section(QLatin1Char(' '), 0, 0).toInt()), SIGKILL);
        QFile::remove(link());
        QFile::remove(link() + QStringLiteral(".lock"));
    }

    bool ready() const { return m_ready; }
    QString root() const { return m_root.path(); }
    QString link() const { return QStringLiteral("/tmp/gauge-") + m_userId; }

    void start(bool onVirtualScreen)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TRY_USER_ID"), m_userId);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
            onVirtualScreen ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        // The program says when it has its screen.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.screen=true"));
        m_process.setProcessEnvironment(environment);
        QStringList arguments { QStringLiteral("-c"),
            QStringLiteral("id() { echo \"$TRY_USER_ID\"; }; cmake() { :; }; export -f id cmake; "
                           "exec bash \"$0\" \"$@\""),
            root() + QStringLiteral("/tools/try.sh") };
        if (onVirtualScreen)
            arguments << QStringLiteral("--xvfb");
        m_process.start(QStringLiteral("bash"), arguments);
    }

    bool waitForOutput(const QString &text)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_output.contains(text)) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > kPatienceMs)
                return false;
            m_process.waitForReadyRead(500);
            m_output += QString::fromLocal8Bit(m_process.readAll());
        }
        return true;
    }
    QByteArray output() const { return m_output.toLocal8Bit(); }
    QString programLog() const
    {
        QFile log(root() + QStringLiteral("/build/try/radargauge.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    void sendSignal(int signal) { ::kill(pid_t(m_process.processId()), signal); }
    bool waitForEnd()
    {
        const bool bEnded = m_process.waitForFinished(kPatienceMs);
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return bEnded;
    }
    int exitCode() const { return m_process.exitCode(); }

    // "pid command line" of every live process started from this folder.
    QStringList running() const
    {
        QStringList processes;
        const QByteArray root = m_root.path().toLocal8Bit();
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            if (pid.toInt() <= 0)
                continue;
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!commandLine.open(QIODevice::ReadOnly))
                continue;
            QByteArray text = commandLine.readAll();
            if (text.contains(root))
                processes << pid + QLatin1Char(' ') + QString::fromLocal8Bit(text.replace('\0', ' '));
        }
        return processes;
    }
    bool programRuns() const
    {
        for (const QString &process : running())
            if (process.section(QLatin1Char(' '), 1, 1) == root() + QStringLiteral("/build/radargauge"))
                return true;
        return false;
    }
    bool lockIsFree() const
    {
        const int fd = ::open(QFile::encodeName(link() + QStringLiteral(".lock")).constData(), O_RDONLY);
        const bool bFree = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return bFree;
    }

private:
    static bool writeScript(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("#!/bin/bash\n" + text) > 0
            && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QTemporaryDir m_root;
    QString m_userId;
    bool m_ready = false;
    QProcess m_process;
    QString m_output;
};

} // namespace

class tst_TryScript : public QObject {
    Q_OBJECT

private slots:
    void stopEndsWhatItStarted_data();
    void stopEndsWhatItStarted();
    void programThatDiesOnTheVirtualScreen();
};

void tst_TryScript::stopEndsWhatItStarted_data()
{
    QTest::addColumn<int>("signal");
    // kill, or the end of a time limit: with --xvfb nobody can close the program.
    QTest::newRow("SIGTERM") << int(SIGTERM);
    // No trap runs.
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

void tst_TryScript::stopEndsWhatItStarted()
{
    QFETCH(int, signal);
    TryScript script;
    QVERIFY(script.ready());
    script.start(false);
    QVERIFY2(script.waitForOutput(QStringLiteral("the program's own output")), script.output());
    QTRY_VERIFY_WITH_TIMEOUT(script.programRuns(), kPatienceMs);
    QVERIFY(QFileInfo(script.link()).isSymLink());

    script.sendSignal(signal);
    QVERIFY2(script.waitForEnd(), script.output());
    QTRY_COMPARE_WITH_TIMEOUT(script.running(), QStringList(), kPatienceMs);
    QVERIFY(!QFileInfo(script.link()).isSymLink());
    QVERIFY(script.lockIsFree());
}

// The virtual screen ends with its last client, and xvfb-run, finding it gone
// when it tidies up, would end with a status of its own. A process that ends a
// moment after it has let go of the screen shows it every time.
void tst_TryScript::programThatDiesOnTheVirtualScreen()
{
    TryScript script("(exec -a \"$0-itself\" \"" RADARGAUGE_PATH "\") &\n"
                     "echo $! >program.pid\n"
                     "wait $!\n"
                     "status=$?\n"
                     "sleep 1\n"
                     "exit $status\n");
    QVERIFY(script.ready());
    script.start(true);
    QTRY_VERIFY_WITH_TIMEOUT(script.programLog().contains(QStringLiteral("QXcbScreen")), kPatienceMs);
    QFile pidFile(script.root() + QStringLiteral("/build/try/program.pid"));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const pid_t program = pid_t(pidFile.readAll().trimmed().toInt());
    QVERIFY(program > 0);

    // Killed outright: a sanitizer build would turn a SIGSEGV into an exit status of its own.
    ::kill(program, SIGKILL);
    QVERIFY2(script.waitForEnd(), script.output());
    QVERIFY2(script.output().contains("the program ended with status 137 (SIGKILL)"), script.output());
    QCOMPARE(script.exitCode(), 137);
    QTRY_COMPARE_WITH_TIMEOUT(script.running(), QStringList(), kPatienceMs);
    QVERIFY(!QFileInfo(script.link()).isSymLink());
}

QTEST_GUILESS_MAIN(tst_TryScript)
#include "tst_tryscript.moc"
