#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

// The adapter pulled in the middle of a page's read, and plugged in again.
class tst_Unplug : public QObject {
    Q_OBJECT

private slots:
    void unplugAndPlugInAgain();
};

void tst_Unplug::unplugAndPlugInAgain()
{
    resetLinkState();
    QTemporaryDir dir;
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY(gauge.setLinkPath(dir.filePath("gauge")));
    zhujiemian w;
    w.Open_Serial_Port(gauge.linkPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    ZhujiemianTester::tempTimer(w)->stop();

    QMetaObject::invokeMethod(&w, "Read_Save_Temp_Slot", Q_ARG(int, 1));
    nRecvPage = 7;
    gauge.delayReplies(1500);
    gauge.clearRequests();
    QTimer::singleShot(300, &gauge, [&gauge] { gauge.unplug(); });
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
    QCOMPARE(ZhujiemianTester::probeMiss(w), 3);
    QVERIFY(!ZhujiemianTester::serialPort(w)->isOpen());
    QCOMPARE(gauge.requests().size(), 1);

    // Unplugged, the program sleeps.
    ZhujiemianTester::tempTimer(w)->stop();
    const qint64 cpuUsed = cpuMicrosecondsWhileIdle(3000);
    QVERIFY2(cpuUsed < 30000, qPrintable(QStringLiteral("%1 us of CPU in 3 s").arg(cpuUsed)));

    // Each tick tries the port again, without a box.
    ModalBoxCloser noBox;
    ZhujiemianTester::tick(w);
    QCOMPARE(nConnected, 0);
    QTest::qWait(300);
    QCOMPARE(noBox.seen(), 0);

    QVERIFY(gauge.replug());
    ZhujiemianTester::tick(w);

    QCOMPARE(nConnected, 1);
    QCOMPARE(ZhujiemianTester::probeMiss(w), 0);
    QCOMPARE(ZhujiemianTester::ui(w)->Space_Level_Value->text(), QString("4.000"));
}

QTEST_MAIN(tst_Unplug)
#include "tst_unplug.moc"
