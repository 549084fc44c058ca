// The diagnosis page end to end: the main window, the serial line (a
// pseudo-terminal) and the simulated gauge, with the program's own timing.
// One read with curves per road, the failures that need the line, and the
// false-echo writes as they reach the gauge.

#include "echocurves.h"
#include "linkstate.h"
#include "parameterstore.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "xujiashezhi.h"
#include "zhenduanchecks.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using T = ZhujiemianTester;

namespace {

QStringList packets(const char *command, int first, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("R %1 %2").arg(command).arg(first + i, 2, 10, QLatin1Char('0'));
    return list;
}

const QStringList kHartValues { "R 3A A0 03", "R 32 A0", "R 49 A0", "R 06 00", "R 50 A0", "R 51 A0",
    "R 4B A0" };

// Every distance curve of the gauge drawn point for point, or left empty.
QString distanceCurvesMismatch(
    QCustomPlot *plot, const EchoCurves &curves, const QString &drawn, double range)
{
    const EchoCurves::Curve kinds[] = { EchoCurves::Echo, EchoCurves::Filter, EchoCurves::FalseEcho };
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = curves.curve(kinds[i]);
        const bool shown = drawn.contains(QStringLiteral("EFX")[i]);
        const QString mismatch
            = curveMismatch(plot, i, bytes, shown ? bytes.size() : 0, range / bytes.size());
        if (!mismatch.isEmpty())
            return mismatch;
    }
    return QString();
}

} // namespace

class tst_ZhenduanE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }

    void hartReadWithCurves();
    void rs485ReadWithCurves();
    void rs485ExactRegisterCounts();
    void hartTransferGivenUp();
    void rs485FourthPacketError();
    void falseEchoWrite_data();
    void falseEchoWrite();
    void falseEchoPressedDuringThePoll_data();
    void falseEchoPressedDuringThePoll();
};

void tst_ZhenduanE2e::hartReadWithCurves()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    zhenduan *page = T::zhenduanPage(window);
    const EchoCurves curves = gauge.store().curves();

    // Opening the page reads the values, the echo and the filter curve.
    gauge.clearRequests();
    QTest::mouseClick(T::ui(window)->BTN_Diagnosis, Qt::LeftButton);
    QCOMPARE(
        requestsWithData(gauge.requests()), kHartValues + packets("4C A0", 1, 5) + packets("4D A0", 1, 5));
    QCOMPARE(valueLabels(page), QStringList({ "4.012", "4.000", "28", "OK" }));
    QCustomPlot *plot = page->Wave_Plot();
    QVERIFY(plot && plot->isVisible());
    QCOMPARE(distanceCurvesMismatch(plot, curves, "EF", 30.0), QString());
    QCOMPARE(plot->itemCount(), 2);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);
    QVERIFY(!T::loadingWindow(window)->isVisible());

    // The history alone, with the Read button.
    page->findChild<QCheckBox *>("EchoZoom")->setChecked(false);
    page->findChild<QCheckBox *>("FilterZoom")->setChecked(false);
    page->findChild<QCheckBox *>("HistoricalZoom")->setChecked(true);
    gauge.clearRequests();
    QTest::mouseClick(T::ui(window)->BTN_Read, Qt::LeftButton);
    QCOMPARE(requestsWithData(gauge.requests()), kHartValues + packets("52 A0", 0, 8));
    plot = page->Wave_Plot();
    const QByteArray history = curves.curve(EchoCurves::History);
    QCOMPARE(curveMismatch(plot, 3, history, history.size(), 0.05), QString());
    QCOMPARE(graphPoints(plot, 0), 0);
    QCOMPARE(plot->itemCount(), 0);
    QCOMPARE(T::pages(window).at(1)->findChildren<QCustomPlot *>().size(), 2); // the form's and one drawing
}

void tst_ZhenduanE2e::rs485ReadWithCurves()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    zhenduan *page = T::zhenduanPage(window);
    QVERIFY(page->findChild<QCheckBox *>("HistoricalZoom")->isHidden());
    const EchoCurves curves = gauge.store().curves();

    gauge.clearRequests();
    QTest::mouseClick(T::ui(window)->BTN_Diagnosis, Qt::LeftButton);
    QStringList expected { "03 0100 1", "03 000c 1", "03 0004 2", "03 0060 2", "03 006e 2", "03 0058 2",
        "03 006c 1", "03 0069 2", "03 0075 1", "03 0071 1", "03 006f 2", "03 006f 1", "03 006f 1",
        "03 006f 1", "03 006f 1", "03 0072 2", "03 0070 2", "03 0070 1", "03 0070 1", "03 0070 1",
        "03 0070 1" };
    QCOMPARE(requestsWithData(gauge.requests()), expected);
    QCOMPARE(valueLabels(page), QStringList({ "4.021", "4.000", "31", "OK" }));
    QCustomPlot *plot = page->Wave_Plot();
    QVERIFY(plot && plot->isVisible());
    QCOMPARE(distanceCurvesMismatch(plot, curves, "EF", 30.0), QString());
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());

    // Read again with the range coming with 2 of its 4 bytes, the surface
    // farther away: the first read's range is not taken for it. Without a
    // range the curves have no distance scale and are not drawn; the values
    // are shown, and the distance axis holds their arrows.
    gauge.setModbusReadBlock(0x0004, QByteArray::fromHex("41f0"));
    gauge.setModbusReadBlock(
        0x006E, ParameterStore::floatBigEndian(12.5f) + ParameterStore::floatBigEndian(12.0f));
    gauge.clearRequests();
    QTest::mouseClick(T::ui(window)->BTN_Read, Qt::LeftButton);
    QCOMPARE(requestsWithData(gauge.requests()), expected);
    QCOMPARE(valueLabels(page), QStringList({ "12.500", "12.000", "31", "OK" }));
    plot = page->Wave_Plot();
    QVERIFY(plot && plot->isVisible());
    QCOMPARE(graphPoints(plot, 0), 0);
    QCOMPARE(graphPoints(plot, 1), 0);
    QCOMPARE(plot->itemCount(), 2);
    for (int i = 0; i < plot->itemCount(); ++i) {
        const double key = qobject_cast<QCPItemLine *>(plot->item(i))->start->coords().x();
        QVERIFY2(plot->xAxis->range().contains(key), qPrintable(QString::number(key)));
    }
    QCOMPARE(nRecvPage, 8);
}

void tst_ZhenduanE2e::rs485ExactRegisterCounts()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    zhenduan *page = T::zhenduanPage(window);

    // Every read answered with exactly two bytes per register asked: the
    // effective distance and the point count of 0x0075 do not arrive.
    gauge.setTextbookReplies(true);
    gauge.clearRequests();
    ModalBoxCloser closer;
    QTest::mouseClick(T::ui(window)->BTN_Diagnosis, Qt::LeftButton);
    QCOMPARE(requestsWithData(gauge.requests()).size(), 21);
    QCOMPARE(valueLabels(page), QStringList({ "4.021", "", "31", "OK" }));
    QCustomPlot *plot = page->Wave_Plot();
    QVERIFY(plot && plot->isVisible());
    QCOMPARE(graphPoints(plot, 0), 1021);
    QCOMPARE(graphPoints(plot, 1), 1021);
    QCOMPARE(plot->itemCount(), 1); // the real-time distance's arrow
    QCOMPARE(closer.seen(), 0);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
}

void tst_ZhenduanE2e::hartTransferGivenUp()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    zhenduan *page = T::zhenduanPage(window);

    // The third echo packet never comes: asked four times, then given up.
    gauge.silencePackets(-1, 2);
    gauge.clearRequests();
    ModalBoxCloser closer;
    QTest::mouseClick(T::ui(window)->BTN_Diagnosis, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen(), 1, 1000);
    QCOMPARE(closer.text(), QStringLiteral("Communication error"));
    QCOMPARE(requestsWithData(gauge.requests()).mid(7),
        packets("4C A0", 1, 3) + packets("4C A0", 3, 1) + packets("4C A0", 3, 1) + packets("4C A0", 3, 1));
    QCOMPARE(nRecvPage, 8);
    // Later requests of any page wait the usual time again.
    QCOMPARE(nLongWait, 0);
    QVERIFY(!page->Wave_Plot());
    QVERIFY(page->findChild<QPushButton *>("BTN_FalseEcho_Settings")->isEnabled());
    QVERIFY(!T::loadingWindow(window)->isVisible());
}

void tst_ZhenduanE2e::rs485FourthPacketError()
{
    comInfo.nLanguage = 1;
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    zhenduan *page = T::zhenduanPage(window);

    gauge.misnumberPackets(-1, 1);
    ModalBoxCloser closer;
    QTest::mouseClick(T::ui(window)->BTN_Diagnosis, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen(), 1, 1000);
    QCOMPARE(closer.title(), QStringLiteral("通讯出错"));
    QCOMPARE(closer.text(), QStringLiteral("接收曲线数据异常,请重试!"));
    // Each error starts the echo curve over from its count register.
    QCOMPARE(requestsWithData(gauge.requests()).filter("03 0071").size(), 4);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!page->Wave_Plot());
    QVERIFY(!T::loadingWindow(window)->isVisible());
}

void tst_ZhenduanE2e::falseEchoWrite_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart
                              << QByteArray::fromHex("030000c03f1e0000000000a04008000000");
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485
                             << QByteArray::fromHex("033fc000000000001e40a0000000000008")
            + QByteArray(1, '\0');
}

void tst_ZhenduanE2e::falseEchoWrite()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QByteArray, written);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhenduan *page = T::zhenduanPage(connected.window());
    nUnit = 1; // metres, as the first reads leave it

    xujiashezhi *dialog = openFalseEchoDialog(page);
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>("FalseEcho_Settings")->setCurrentIndex(3);
    dialog->findChild<QLineEdit *>("Start_Dist_Value")->setText("1.5");
    dialog->findChild<QLineEdit *>("Start_Amplitude_Value")->setText("30");
    dialog->findChild<QLineEdit *>("End_Dist_Value")->setText("5");
    dialog->findChild<QLineEdit *>("End_Amplitude_Value")->setText("8");
    gauge.clearRequests();
    QCOMPARE(connected.click(dialog->findChild<QPushButton *>("BTN_OK")), QStringLiteral("修改成功！"));

    const QList<GaugeRequest> requests = gauge.requests();
    QCOMPARE(requests.size(), 1);
    if (type == SimulatedGauge::DeviceType::QvkHart) {
        QCOMPARE(requests.first().kind, GaugeRequest::HartWrite);
        QCOMPARE(requests.first().command, QStringLiteral("3A A0"));
    } else {
        QCOMPARE(requests.first().raw.left(7), QByteArray::fromHex("05100030000912"));
    }
    QCOMPARE(requests.first().data.toHex(), written.toHex());
    QCOMPARE(nRecvPage, 8);
}

void tst_ZhenduanE2e::falseEchoPressedDuringThePoll_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<bool>("closed"); // the dialog closed while its OK waits
    QTest::addColumn<QStringList>("sent"); // from the poll's first request
    const QStringList hartPoll { "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00" };
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart << false
                              << hartPoll + QStringList { "W 3A A0 02" };
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485 << false
                             << QStringList { "03 000c", "03 0001", "03 006d", "03 0007", "03 0008",
                                    "10 0030" };
    QTest::newRow("QVK_HART, closed while waiting")
        << SimulatedGauge::DeviceType::QvkHart << true << hartPoll;
}

void tst_ZhenduanE2e::falseEchoPressedDuringThePoll()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(bool, closed);
    QFETCH(QStringList, sent);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    QPointer<xujiashezhi> dialog = openFalseEchoDialog(T::zhenduanPage(connected.window()));
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>("FalseEcho_Settings")->setCurrentIndex(2); // delete
    QPushButton *ok = dialog->findChild<QPushButton *>("BTN_OK");

    gauge.clearRequests();
    ModalBoxCloser closer;
    // An impatient double press: the dialog stands there until the poll is over.
    connected.pressDuringThePoll(sent.first(), [&] {
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        if (closed)
            dialog->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!T::pressWaiting(connected.window()) && !T::polling(connected.window()), 10000);

    // One write and one notice, or none for a dialog closed meanwhile; the
    // pages are free again either way.
    QCOMPARE(closer.text(), closed ? QString() : QStringLiteral("修改成功！"));
    QCOMPARE(closer.seen(), closed ? 0 : 1);
    const QStringList all = requestTexts(gauge.requests());
    QCOMPARE(all.mid(all.indexOf(sent.first())), sent);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(T::ui(connected.window())->BTN_Read->isEnabled());
    QVERIFY(
        T::zhenduanPage(connected.window())->findChild<QPushButton *>("BTN_FalseEcho_Settings")->isEnabled());
}

QTEST_MAIN(tst_ZhenduanE2e)
#include "tst_zhenduan_e2e.moc"
