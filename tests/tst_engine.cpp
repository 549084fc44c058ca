#include "faultoption.h"
#include "linkstate.h"
#include "modbus.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QFile>
#include <QtTest>

// How the engine reads HART replies that arrive in pieces, with extra bytes or
// not at all, against the simulated gauge.
class tst_Engine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageReadGivesUp_data();
    void pageReadGivesUp();
    void awkwardReplies_data();
    void awkwardReplies();
    void writeNotTakenIsNotDone_data();
    void writeNotTakenIsNotDone();
    void strayByteBeforeAWrite();
    void waitsDoNotPoll();
    void strayBytesDoNotConnect();
    void lateProbeReplyConnects();
    void writeAcknowledgedAndResentAsWrite();
    void revision0x53StillConnects();
    void headerDecoding();
    void lostGaugeRefusesPageRequests();
    void lateModbusReplyStillCounts();
    void rowsFollowTheDeviceTypeOfEachConnection();

private:
    static int examinedBuffers();
    SimulatedGauge *m_gauge = nullptr;
    zhujiemian *m_window = nullptr;
};

void tst_Engine::init()
{
    resetLinkState();
    QFile::remove("log.txt");
    m_gauge = new SimulatedGauge(SimulatedGauge::DeviceType::QvkHart);
    m_window = new zhujiemian;
    comInfo.nProtocol = 0;
    m_window->Open_Serial_Port(m_gauge->portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    ZhujiemianTester::tempTimer(*m_window)->stop();
    m_gauge->clearRequests();
}

void tst_Engine::cleanup()
{
    delete m_window;
    delete m_gauge;
}

// Replies are logged as compact hex, frames built as spaced hex.
int tst_Engine::examinedBuffers()
{
    QFile log("log.txt");
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const int close = line.indexOf("] ");
        if (close > 0 && !line.mid(close + 2).contains(' '))
            ++n;
    }
    return n;
}

void tst_Engine::pageReadGivesUp_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("noiseEveryMs"); // a byte of noise on the line this often; 0: none
    QTest::addColumn<int>("sends");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("four time-outs") << "quiet@4" << 0 << 4 << 8000 << 12000;
    QTest::newRow("error code: at once, no resend") << "code=5@1" << 0 << 1 << 0 << 1500;
    // The line never falls silent, so no reply can be told complete: each
    // time-out waits at most 1.2 s more for one at 9600 baud, then counts.
    QTest::newRow("noise that never stops") << "quiet" << 100 << 4 << 8000 << 4 * (2000 + 1200) + 5000;
}

void tst_Engine::pageReadGivesUp()
{
    QFETCH(QString, fault);
    QFETCH(int, noiseEveryMs);
    QFETCH(int, sends);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QString error;
    QVERIFY2(applyFaultOption(*m_gauge, fault, &error), qPrintable(error));
    QTimer noise;
    connect(&noise, &QTimer::timeout, m_gauge, [this] { m_gauge->sendStrayBytes(QByteArray(1, '\0')); });
    if (noiseEveryMs > 0)
        noise.start(noiseEveryMs);
    QMetaObject::invokeMethod(m_window, "Read_Save_Temp_Slot", Q_ARG(int, 1));
    nRecvPage = 7;
    ModalBoxCloser closer;
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(m_window, "Read_Data_Slot", Q_ARG(QString, "11 01 "));
    QCOMPARE(lastSendOutcome, SendOutcome::GivenUp);
    QVERIFY2(
        clock.elapsed() >= minMs && clock.elapsed() <= maxMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(closer.text(), QString("Communication error"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(ZhujiemianTester::tempTimer(*m_window)->isActive()); // the bracket is closed
    const QList<GaugeRequest> sent = m_gauge->requests();
    QCOMPARE(sent.size(), sends);
    for (const GaugeRequest &r : sent) {
        QCOMPARE(r.kind, GaugeRequest::HartRead);
        QCOMPARE(r.command, QString("11 01"));
    }
}

void tst_Engine::awkwardReplies_data()
{
    // The fault as the simulated gauge's --fault option names it; the buffers
    // the engine examined and the requests the gauge saw until the answer.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("buffers");
    QTest::addColumn<int>("sends");
    QTest::newRow("split in two, 150 ms apart") << "split=2,150" << 1 << 1;
    QTest::newRow("six preambles") << "preambles=1@1" << 1 << 1;
    QTest::newRow("bad frame then good frame") << "badgood@1" << 1 << 1;
    QTest::newRow("noise byte before the reply") << "noise=00@1" << 1 << 1;
    QTest::newRow("own request echoed first") << "echo@1" << 1 << 1;
    QTest::newRow("late reply to the probe first") << "late@1" << 1 << 1;
    QTest::newRow("warning code and status bits") << "code=8,0xC0@1" << 1 << 1;
    QTest::newRow("other command answered") << "command=13_01@1" << 2 << 2;
    QTest::newRow("inner bytes changed, XOR right") << "inner@1" << 2 << 2;
    QTest::newRow("another gauge's address") << "otheraddress@1" << 2 << 2;
    QTest::newRow("only our echo") << "echoonly@1" << 2 << 2;
    QTest::newRow("gauge received our frame garbled") << "code=0x82@1" << 2 << 2;
}

void tst_Engine::awkwardReplies()
{
    QFETCH(QString, fault);
    QFETCH(int, buffers);
    QFETCH(int, sends);
    QString error;
    QVERIFY2(applyFaultOption(*m_gauge, fault, &error), qPrintable(error));
    QFile::remove("log.txt");
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(m_window, "Read_Data_Slot", Q_ARG(QString, "90 09 "));
    QCOMPARE(lastSendOutcome, SendOutcome::Replied);
    QCOMPARE(examinedBuffers(), buffers);
    QCOMPARE(m_gauge->requests().size(), sends);
    QCOMPARE(cmdInfo.lstCommand, QStringList({ "90", "09" }));
    QCOMPARE(ZhujiemianTester::ui(*m_window)->Space_Level_Value->text(), QString("4.000"));
    // A garbled request is sent again at once, not after the time-out.
    if (fault.startsWith("code=0x82"))
        QVERIFY(clock.elapsed() < 2000);
}

void tst_Engine::writeNotTakenIsNotDone_data()
{
    QTest::addColumn<bool>("slowGauge"); // else an adapter that echoes and a gauge that never answers
    QTest::newRow("late answer to the resent write before") << true;
    QTest::newRow("echo instead of the answer") << false;
}

void tst_Engine::writeNotTakenIsNotDone()
{
    QFETCH(bool, slowGauge);
    const QByteArray before = m_gauge->hartValue("13 01");
    if (slowGauge) {
        // Both answers to the low adjustment come 2.5 s late: the second one
        // arrives while the high adjustment waits, which the gauge never takes.
        m_gauge->delayReplies(2500, 2);
        QMetaObject::invokeMethod(m_window, "Write_Data_Slot", Q_ARG(QString, "11 01 00 00 20 41 "));
        QCOMPARE(lastSendOutcome, SendOutcome::Acknowledged);
        m_gauge->stayQuiet(4);
    } else {
        m_gauge->echoRequests(-1, true);
    }
    nRecvPage = 7;
    ModalBoxCloser closer;
    QMetaObject::invokeMethod(m_window, "Write_Data_Slot", Q_ARG(QString, "13 01 00 00 a0 40 "));
    QCOMPARE(lastSendOutcome, SendOutcome::GivenUp);
    QCOMPARE(closer.text(), QString("Communication error"));
    QCOMPARE(m_gauge->hartValue("13 01"), before);
}

void tst_Engine::strayByteBeforeAWrite()
{
    // The gauge takes the write at once; the stray byte must not hide its acknowledgement.
    m_gauge->sendStrayBytes(QByteArray(1, '\0'));
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(m_window, "Write_Data_Slot", Q_ARG(QString, "11 01 00 00 30 41 "));
    QCOMPARE(lastSendOutcome, SendOutcome::Acknowledged);
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(m_gauge->requests().size(), 1);
}

void tst_Engine::waitsDoNotPoll()
{
    // A wait wakes for the events that end it, not every few milliseconds.
    struct TimerCounter : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Timer)
                ++n;
            return false;
        }
    } counter;
    m_gauge->delayReplies(1500);
    QElapsedTimer clock;
    qint64 replyWrittenAt = -1;
    // Timed from the moment the gauge wrote its reply, so that a late start of
    // the gauge's own delay on a loaded machine does not count against the wait.
    connect(m_gauge, &SimulatedGauge::bytesSent, &counter, [&] { replyWrittenAt = clock.elapsed(); });
    qApp->installEventFilter(&counter);
    clock.start();
    QMetaObject::invokeMethod(m_window, "Read_Data_Slot", Q_ARG(QString, "90 09 "));
    const qint64 elapsed = clock.elapsed();
    qApp->removeEventFilter(&counter);
    QCOMPARE(lastSendOutcome, SendOutcome::Replied);
    QVERIFY2(counter.n < 10, qPrintable(QString::number(counter.n)));
    QVERIFY(replyWrittenAt >= 0);
    // The wait ends with the 400 ms of silence after the reply.
    QVERIFY2(elapsed - replyWrittenAt < 400 + 150,
        qPrintable(QStringLiteral("%1 ms after the reply").arg(elapsed - replyWrittenAt)));
}

void tst_Engine::strayBytesDoNotConnect()
{
    // Stray bytes, and an echo of our own probe, during the first probe's wait.
    delete m_window;
    resetLinkState();
    m_gauge->stayQuiet(1);
    m_window = new zhujiemian;
    QTimer::singleShot(
        300, [this] { m_gauge->sendStrayBytes(QByteArray::fromHex("00ff13ffffffffff028000008206")); });
    m_window->Open_Serial_Port(m_gauge->portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    QCOMPARE(nConnectTimes, 1);
    QCOMPARE(comInfo.strLongAddr, QString::fromLatin1(m_gauge->longAddress().toHex()).toUpper());
}

void tst_Engine::lateProbeReplyConnects()
{
    // The reply to the first probe begins 300 ms before its time-out and ends
    // after it: it still names the gauge, without a second probe.
    delete m_window;
    resetLinkState();
    m_gauge->delayReplies(1700, 1);
    m_window = new zhujiemian;
    m_window->Open_Serial_Port(m_gauge->portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    QCOMPARE(nConnectTimes, 0);
    QCOMPARE(m_gauge->requests().size(), 1);
}

void tst_Engine::writeAcknowledgedAndResentAsWrite()
{
    QMetaObject::invokeMethod(m_window, "Write_Data_Slot", Q_ARG(QString, "11 01 00 00 20 41 "));
    QCOMPARE(lastSendOutcome, SendOutcome::Acknowledged);
    // The acknowledgement leaves the words of the write.
    QCOMPARE(cmdInfo.lstCommand.mid(0, 2), QStringList({ "11", "01" }));
    QCOMPARE(cmdInfo.lstCommand.size(), 7);
    QCOMPARE(m_gauge->hartValue("11 01"), QByteArray::fromHex("00002041"));

    m_gauge->clearRequests();
    m_gauge->stayQuiet(1);
    QMetaObject::invokeMethod(m_window, "Write_Data_Slot", Q_ARG(QString, "11 01 00 00 a0 41 "));
    QCOMPARE(lastSendOutcome, SendOutcome::Acknowledged);
    const QList<GaugeRequest> sent = m_gauge->requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(1).kind, GaugeRequest::HartWrite);
    QCOMPARE(m_gauge->hartValue("11 01"), QByteArray::fromHex("0000a041"));
}

void tst_Engine::revision0x53StillConnects()
{
    delete m_window;
    resetLinkState();
    m_gauge->setSoftwareRevision(0x53);
    m_window = new zhujiemian;
    m_window->Open_Serial_Port(m_gauge->portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    QCOMPARE(nConnectTimes, 0);
}

void tst_Engine::headerDecoding()
{
    Ui::zhujiemian *ui = ZhujiemianTester::ui(*m_window);
    const auto read = [this](const char *command) {
        QMetaObject::invokeMethod(m_window, "Read_Data_Slot", Q_ARG(QString, command));
    };
    // Negative temperatures show as they are.
    m_gauge->setHartValue("4A A0", QByteArray::fromHex("0000b0c0") + QByteArray::fromHex("0000c841"));
    read("4A A0 ");
    QCOMPARE(ui->Board_Temp_Value->text(), QString("-5.5"));
    QCOMPARE(ui->Probe_Temp_Value->text(), QString("25.0"));

    // Feet, then metres again.
    m_gauge->setHartValue("05 00", QByteArray::fromHex("02"));
    for (const char *c : { "05 00 ", "90 09 ", "11 01 ", "13 01 " })
        read(c);
    QCOMPARE(ui->Level_Unit->text(), QString("ft"));
    QCOMPARE(ui->Space_Level_Unit->text(), QString("ft"));
    m_gauge->setHartValue("05 00", QByteArray::fromHex("01"));
    for (const char *c : { "05 00 ", "90 09 ", "11 01 ", "13 01 " })
        read(c);
    QCOMPARE(ui->Level_Unit->text(), QString("m"));
    QCOMPARE(ui->Space_Level_Unit->text(), QString("m"));
    QCOMPARE(ui->Current_Percent_Value->text(), QString("66.67"));

    // Equal adjustments have no span: the percentage keeps its last value.
    // The level takes a distance and a low adjustment read for it.
    m_gauge->setHartFloat("13 01", 10.0f);
    for (const char *c : { "90 09 ", "11 01 ", "13 01 " })
        read(c);
    QCOMPARE(ui->Level_Value->text(), QString("6.000"));
    QCOMPARE(ui->Current_Percent_Value->text(), QString("66.67"));
    read("20 00 ");
    QCOMPARE(ui->Current_Level_Value->text(), QString("14.667"));
}

void tst_Engine::lostGaugeRefusesPageRequests()
{
    ZhujiemianTester::probeMiss(*m_window) = 3;
    nConnected = 0;
    nRecvPage = 7;
    ModalBoxCloser closer;
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(m_window, "Read_Data_Slot", Q_ARG(QString, "11 01 "));
    QCOMPARE(lastSendOutcome, SendOutcome::GivenUp);
    QVERIFY(clock.elapsed() < 1000 + 500);
    QCOMPARE(closer.text(), QString("Communication error"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(m_gauge->requests().isEmpty());
}

void tst_Engine::lateModbusReplyStillCounts()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    resetLinkState();
    comInfo.nProtocol = 1;
    m_window->Open_Serial_Port(gauge.portPath(), "QVK_485");
    QCOMPARE(nConnected, 1);
    ZhujiemianTester::tempTimer(*m_window)->stop();
    // The reply starts before the fixed wait of 1 s ends (at 850 ms) and is
    // complete only after it (at 1100 ms, before 400 ms of silence would have
    // ended the first half): 150 ms to spare on each side for a busy machine.
    gauge.delayReplies(850);
    gauge.splitReplies(2, 250);
    nRecvPage = 5; // decoded as idle on this road
    unsigned char buf[200];
    int len = 0;
    modbus m;
    m.Read_Registers_Frame(buf, len, 0x000C, 1);
    nSendLen = len;
    QMetaObject::invokeMethod(m_window, "Com_Write_Slot");
    QCOMPARE(lastSendOutcome, SendOutcome::Replied);

    gauge.stayQuiet(1);
    QMetaObject::invokeMethod(m_window, "Com_Write_Slot");
    QCOMPARE(lastSendOutcome, SendOutcome::NoReply);
}

void tst_Engine::rowsFollowTheDeviceTypeOfEachConnection()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    delete m_window;
    resetLinkState();
    comInfo.nProtocol = 1;
    m_window = new zhujiemian;
    m_window->show();
    m_window->Open_Serial_Port(gauge.portPath(), "QVK_485");
    QVERIFY(!ZhujiemianTester::ui(*m_window)->Current_Level_Value->isVisible());
    nConnected = 0;
    comInfo.nProtocol = 0;
    m_window->Open_Serial_Port(m_gauge->portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    QVERIFY(ZhujiemianTester::ui(*m_window)->Current_Level_Value->isVisible());
    QVERIFY(ZhujiemianTester::ui(*m_window)->Current_Percent->isVisible());
}

QTEST_MAIN(tst_Engine)
#include "tst_engine.moc"
