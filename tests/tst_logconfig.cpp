#include "config.h"
#include "linkstate.h"
#include "log.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

qint64 peakResidentBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// Runs fn on a thread of its own. A read that blocks or keeps growing cannot
// be stopped from outside, so instead of hanging the run or taking the
// machine's memory the whole test ends with a message.
void runBounded(const char *what, const std::function<void()> &fn)
{
    constexpr int kTimeLimitMs = 10000;
    constexpr qint64 kGrowthLimit = 256 * 1024 * 1024;
    const qint64 peakBefore = peakResidentBytes();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QThread> thread(QThread::create(fn));
    thread->start();
    while (!thread->wait(5)) {
        if (peakResidentBytes() - peakBefore > kGrowthLimit)
            qFatal("%s: more than %lld MB taken", what, kGrowthLimit >> 20);
        if (clock.elapsed() > kTimeLimitMs)
            qFatal("%s: no return within %d s", what, kTimeLimitMs / 1000);
    }
}

} // namespace

// The traffic log's record format and the reading of "config.txt".
class tst_LogConfig : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void logRecordFormat();
    void logFailureIsReportedOnce_data();
    void logFailureIsReportedOnce();
    void config_data();
    void config();
    void missingConfig();
    void configThatCouldNeverEnd_data();
    void configThatCouldNeverEnd();
    void fontFamilyIsCached();
};

void tst_LogConfig::logRecordFormat()
{
    QTemporaryDir dir;
    Log log(nullptr, dir.filePath("log.txt"));
    log.Write_Log("ff ff 06 %1 %2");
    log.Append_To_File("second");
    QFile file(dir.filePath("log.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    const QRegularExpression record(
        R"(^\[\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d \d{3}\] ff ff 06 %1 %2\n\r\n\[[^\]]+\] second\n\r\n$)");
    QVERIFY2(record.match(QString::fromUtf8(content)).hasMatch(), content.constData());
}

void tst_LogConfig::logFailureIsReportedOnce_data()
{
    // Log files written in turn, each with two records: "missing" cannot be
    // opened, "full" opens and every write fails; a FIFO (whether someone reads
    // it or not) and a link to /dev/full are not regular files and are not
    // written; a link to a regular file is written (no notice).
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("notice");
    QTest::newRow("cannot open") << QStringList { "missing" } << "打开Log文件失败！";
    QTest::newRow("writes fail") << QStringList { "full" } << "写入Log文件失败！";
    QTest::newRow("writes fail, then cannot open")
        << QStringList { "full", "missing" } << "写入Log文件失败！";
    QTest::newRow("FIFO") << QStringList { "fifo" } << "打开Log文件失败！";
    QTest::newRow("FIFO with a reader") << QStringList { "read fifo" } << "打开Log文件失败！";
    QTest::newRow("link to /dev/full") << QStringList { "device" } << "打开Log文件失败！";
    QTest::newRow("link to a regular file") << QStringList { "link" } << "";
}

void tst_LogConfig::logFailureIsReportedOnce()
{
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QVERIFY(QFile::link("/dev/full", dir.filePath("device")));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("read fifo")).constData(), 0600), 0);
    const int reader
        = ::open(QFile::encodeName(dir.filePath("read fifo")).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    QFile regular(dir.filePath("regular"));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    QVERIFY(QFile::link(regular.fileName(), dir.filePath("link")));
    QStringList notices;
    Log::setFailureHandler([&](const QString &text) { notices << text; });
    Log::resetFailureNotice();
    for (const QString &name : files) {
        Log log(nullptr, dir.filePath(name == "missing" ? "no-such-dir/log.txt" : name));
        std::unique_ptr<NoRoomToWrite> full(name == "full" ? new NoRoomToWrite : nullptr);
        runBounded("logging", [&] {
            log.Write_Log("a");
            log.Write_Log("b");
        });
    }
    Log::setFailureHandler(nullptr);
    QFETCH(QString, notice);
    QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList { notice });
    if (files.contains("link"))
        QVERIFY(regular.size() > 0);
}

void tst_LogConfig::config_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("loaded");
    QTest::newRow("three lines") << QByteArray("1\n2\n3\n") << 1 << 2 << 3 << 1;
    QTest::newRow("one line") << QByteArray("0\n") << 0 << 0 << 0 << 1;
    QTest::newRow("not a number") << QByteArray("1\n2x\n4\n") << 1 << 0 << 4 << 1;
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << 0 << 1;
    QTest::newRow("extra lines ignored") << QByteArray("1\n1\n1\n9\n9\n") << 1 << 1 << 1 << 1;
    QTest::newRow("windows line ends") << QByteArray("1\r\n2\r\n5\r\n") << 1 << 2 << 5 << 1;
    // Hand-edited: the bound is far beyond any such line.
    QTest::newRow("first line padded with blanks")
        << QByteArray(QByteArray(300, ' ') + "1\n0\n2\n") << 1 << 0 << 2 << 1;
    QTest::newRow("first line padded with zeros")
        << QByteArray(QByteArray(300, '0') + "1\n0\n2\n") << 1 << 0 << 2 << 1;
    QTest::newRow("padded up to the bound")
        << QByteArray(QByteArray(kMaxConfigBytes - 6, ' ') + "1\n0\n2\n") << 1 << 0 << 2 << 1;
    // A file that the bound would cut is not read: a cut number, or a line left
    // out, would be a choice nobody made.
    QTest::newRow("padded one byte past the bound")
        << QByteArray(QByteArray(kMaxConfigBytes - 5, ' ') + "1\n0\n2\n") << 0 << 0 << 0 << 0;
    QTest::newRow("last line cut by the bound")
        << QByteArray("1\n2\n" + QByteArray(kMaxConfigBytes - 6, '0') + "1234\n") << 0 << 0 << 0 << 0;
}

void tst_LogConfig::config()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile file(dir.filePath("config.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    nCfgLanguage = nCfgProtocol = nCfgPort = nCfgLoaded = 7;
    QFETCH(int, loaded);
    if (!loaded)
        QTest::ignoreMessage(QtDebugMsg, "配置文件不存在");
    Read_Config_File(file.fileName());
    QTEST(nCfgLanguage, "language");
    QTEST(nCfgProtocol, "protocol");
    QTEST(nCfgPort, "port");
    QCOMPARE(nCfgLoaded, loaded);
}

void tst_LogConfig::missingConfig()
{
    nCfgLanguage = nCfgProtocol = nCfgPort = nCfgLoaded = 7;
    QTest::ignoreMessage(QtDebugMsg, "配置文件不存在");
    Read_Config_File("no-such-config.txt");
    QCOMPARE(nCfgLanguage, 0);
    QCOMPARE(nCfgProtocol, 0);
    QCOMPARE(nCfgPort, 0);
    QCOMPARE(nCfgLoaded, 0);
}

void tst_LogConfig::configThatCouldNeverEnd_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("loaded");
    QTest::newRow("FIFO nobody writes") << "fifo" << 0 << 0 << 0;
    QTest::newRow("link to /dev/zero") << "zero" << 0 << 0 << 0;
    // Sparse: a gigabyte on no disk. Past the bound: missing.
    QTest::newRow("a gigabyte-long line") << "long line" << 0 << 0 << 0;
}

void tst_LogConfig::configThatCouldNeverEnd()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.txt");
    if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n2\n");
        QVERIFY(file.seek(qint64(1) << 30));
        file.write("\n3\n");
    }
    nCfgLanguage = nCfgProtocol = nCfgPort = nCfgLoaded = 7;
    QFETCH(int, loaded);
    if (!loaded)
        QTest::ignoreMessage(QtDebugMsg, "配置文件不存在");
    runBounded("reading config.txt", [&] { Read_Config_File(path); });
    QTEST(nCfgLanguage, "language");
    QTEST(nCfgProtocol, "protocol");
    QCOMPARE(nCfgPort, 0);
    QCOMPARE(nCfgLoaded, loaded);
}

void tst_LogConfig::fontFamilyIsCached()
{
    const QString family = Load_Font_Family(":/Bahnschrift.ttf");
    QVERIFY(!family.isEmpty());
    QCOMPARE(QFontDatabase::applicationFontFamilies(0), QStringList { family });
    QCOMPARE(Load_Font_Family(":/Bahnschrift.ttf"), family);
    // A second registration would have taken the next id.
    QVERIFY(QFontDatabase::applicationFontFamilies(1).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "Open font file error");
    QVERIFY(Load_Font_Family(":/missing.ttf").isEmpty());
}

QTEST_MAIN(tst_LogConfig)
#include "tst_logconfig.moc"
