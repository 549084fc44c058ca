// The basic settings page when the gauge fails it, end to end over a
// pseudo-terminal: each failure ends the operation with "Communication error",
// gives the replies back to the main window (owner code 8) and lets the
// 10-second poll run again.

#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include "parameterstore.h"

#include <QLineEdit>
#include <QtTest>

using T = ZhujiemianTester;

class tst_JibenFailuresE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void rs485DroppedReplyAndRefusedWrite();
    void hartStormOfOtherCommands();

private:
    // Waits for the poll: a request only the poll makes, after the failure.
    static bool pollSeen(
        const SimulatedGauge &gauge, const std::function<bool(const GaugeRequest &)> &isPoll);
};

bool tst_JibenFailuresE2e::pollSeen(
    const SimulatedGauge &gauge, const std::function<bool(const GaugeRequest &)> &isPoll)
{
    for (const GaugeRequest &r : gauge.requests())
        if (isPoll(r))
            return true;
    return false;
}

void tst_JibenFailuresE2e::rs485DroppedReplyAndRefusedWrite()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    jiben *page = T::jibenPage(window);
    const auto edit = [&](const char *name) { return page->findChild<QLineEdit *>(name); };
    const auto isPoll = [](const GaugeRequest &r) { return r.registerAddress == 0x006D; };

    // The gauge leaves the low adjustment's read unanswered.
    QMetaObject::Connection quiet
        = connect(&gauge, &SimulatedGauge::requestReceived, [&](const GaugeRequest &r) {
              if (r.registerAddress == 0x0007)
                  gauge.stayQuiet(1);
          });
    gauge.clearRequests();
    QCOMPARE(connected.click(T::ui(window)->BTN_BasicSettings), QStringLiteral("Communication error"));
    disconnect(quiet);
    QCOMPARE(gauge.requests().size(), 3);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
    QVERIFY(T::ui(window)->BTN_Read->isEnabled());
    QVERIFY(edit("Range_Value")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(pollSeen(gauge, isPoll), 15000);

    // A full read, then a save whose second write the gauge refuses.
    QTRY_VERIFY_WITH_TIMEOUT(!T::polling(window), 5000);
    QTest::mouseClick(T::ui(window)->BTN_Read, Qt::LeftButton);
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("5"));
    edit("Min_Dist_Value")->setText("12");
    edit("Damping_Value")->setText("9");
    QMetaObject::Connection refuse
        = connect(&gauge, &SimulatedGauge::requestReceived, [&](const GaugeRequest &r) {
              if (r.registerAddress == 0x0020)
                  gauge.replyWithException(0x04);
          });
    gauge.clearRequests();
    QCOMPARE(connected.click(T::ui(window)->BTN_Save), QStringLiteral("Communication error"));
    disconnect(refuse);
    QCOMPARE(gauge.requests().size(), 2);
    QCOMPARE(gauge.modbusWriteBlock(0x0002), ParameterStore::floatBigEndian(12.0f));
    QVERIFY(gauge.modbusWriteBlock(0x0020).isEmpty());
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("9"));
    QVERIFY(T::ui(window)->BTN_Save->isEnabled());
    gauge.clearRequests();
    QTRY_VERIFY_WITH_TIMEOUT(pollSeen(gauge, isPoll), 15000);

    // The next save sends what the gauge did not take, and only that.
    QTRY_VERIFY_WITH_TIMEOUT(!T::polling(window), 5000);
    gauge.clearRequests();
    QCOMPARE(connected.click(T::ui(window)->BTN_Save), QString());
    QCOMPARE(gauge.requests().size(), 1);
    QCOMPARE(gauge.requests().first().registerAddress, quint16(0x0020));
    QCOMPARE(gauge.modbusReadBlock(0x0024), QByteArray::fromHex("0009"));
}

void tst_JibenFailuresE2e::hartStormOfOtherCommands()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();

    // Every reply names another command: the page asks again three times, then gives up.
    gauge.answerWithCommand("13 01", -1);
    gauge.clearRequests();
    QCOMPARE(connected.click(T::ui(window)->BTN_BasicSettings), QStringLiteral("Communication error"));
    QCOMPARE(gauge.requests().size(), 4);
    for (const GaugeRequest &r : gauge.requests()) {
        QCOMPARE(r.kind, GaugeRequest::HartRead);
        QCOMPARE(r.command, QStringLiteral("11 01"));
    }
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
    QVERIFY(T::ui(window)->BTN_Read->isEnabled());

    gauge.clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(
        pollSeen(gauge, [](const GaugeRequest &r) { return r.command == "90 09"; }), 15000);
}

QTEST_MAIN(tst_JibenFailuresE2e)
#include "tst_jiben_failures_e2e.moc"
