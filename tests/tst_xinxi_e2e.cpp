// The information page end to end on both roads: the main window, the serial
// line (a pseudo-terminal) and the simulated gauge, with the program's own
// timing. One read per road, and the failures that need the serial line: each
// ends in "Communication error" with the pages unlocked, and the next read works.

#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "xinxidefaults.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

using T = ZhujiemianTester;

class tst_XinxiE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void read_data();
    void read();
    void failure_data();
    void failure();
};

void tst_XinxiE2e::read_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("tag");
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart << xinxiHartChain()
                              << QStringList { "SG-120H", "KV1234567", "V2.31", "UI1.40" }
                              << QDate(2024, 3, 15) << "TANK01";
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485 << xinxi485Chain() << xinxi485Defaults()
                             << xinxi485DefaultDate() << "TANK485";
}

void tst_XinxiE2e::read()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QStringList, chain);
    QFETCH(QStringList, texts);
    QFETCH(QDate, date);
    QFETCH(QString, tag);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    Ui::zhujiemian *ui = T::ui(window);
    Xinxi *page = T::pageOf<Xinxi>(window);
    QVERIFY(page);

    // The first reads after connecting, as the wizard makes them, bring the tag.
    window.Initial_Read();
    // Opening the page reads it.
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Information), QString());
    QCOMPARE(requestTexts(gauge.requests()), chain);
    QCOMPARE(xinxiTexts(page), texts);
    QCOMPARE(xinxiDate(page), date);
    QCOMPARE(page->findChild<QLineEdit *>("Sensor_Tag_Value")->text(), tag);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(page->isVisible());
    QVERIFY(!T::loadingWindow(window)->isVisible());
    QVERIFY(ui->BTN_Read->isEnabled());
    QVERIFY(!ui->BTN_Save->isVisible());
}

void tst_XinxiE2e::failure_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QString>("failing"); // the request the gauge fails: "R 53 00", "03 0027"
    QTest::addColumn<int>("exception"); // Modbus exception code; -1: no reply
    QTest::addColumn<int>("requests"); // sent until the read ended
    QTest::newRow("QVK_485, reply to the date dropped")
        << SimulatedGauge::DeviceType::Qvk485 << "03 0027" << -1 << 5;
    QTest::newRow("QVK_485, exception to the UI version")
        << SimulatedGauge::DeviceType::Qvk485 << "03 006a" << 0x04 << 6;
    // The main window sends it again three times before it gives up.
    QTest::newRow("QVK_HART, no reply to the software version")
        << SimulatedGauge::DeviceType::QvkHart << "R 53 00" << -1 << 3 + 4;
}

void tst_XinxiE2e::failure()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QString, failing);
    QFETCH(int, exception);
    QFETCH(int, requests);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &window = connected.window();
    Ui::zhujiemian *ui = T::ui(window);
    Xinxi *page = T::pageOf<Xinxi>(window);

    QMetaObject::Connection fault
        = connect(&gauge, &SimulatedGauge::requestReceived, [&](const GaugeRequest &r) {
              if (requestText(r) != failing)
                  return;
              if (exception >= 0)
                  gauge.replyWithException(quint8(exception));
              else
                  gauge.stayQuiet(1);
          });
    gauge.clearRequests();
    QCOMPARE(connected.click(ui->BTN_Information), QStringLiteral("Communication error"));
    disconnect(fault);
    QCOMPARE(gauge.requests().size(), requests);
    QCOMPARE(requestTexts(gauge.requests()).last(), failing);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window)->isVisible());
    QVERIFY(ui->BTN_Read->isEnabled());
    QCOMPARE(xinxiTexts(page), QStringList(4, QString()));
    QCOMPARE(xinxiDate(page), QDate(2005, 1, 1));

    // Nothing stays locked: the Read button reads the whole page.
    QTRY_VERIFY_WITH_TIMEOUT(!T::polling(window), 5000);
    QCOMPARE(connected.click(ui->BTN_Read), QString());
    QVERIFY(!xinxiTexts(page).contains(QString()));
    QVERIFY(xinxiDate(page) != QDate(2005, 1, 1));
}

QTEST_MAIN(tst_XinxiE2e)
#include "tst_xinxi_e2e.moc"
