// The main window's pages in one registry by owner code, and the receive
// handler's dispatch to them: which owners get a reply and which replies are
// dropped or decoded as idle, on each road.

#include "linkstate.h"
#include "modbus.h"
#include "pagebase.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QtTest>

using T = ZhujiemianTester;

namespace {

// A factory check page that only records what reaches it.
class CheckPage : public PageBase {
public:
    explicit CheckPage(QWidget *parent)
        : PageBase(7, parent)
    {
    }
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) override { hart << strPayload; }
    void Deliver_485_Reply(const QByteArray &baFrame) override { frames << baFrame; }

    QStringList hart;
    QList<QByteArray> frames;
};

} // namespace

class tst_Registry : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void everyPageHasItsOwnerCode();
    void rs485Dispatch_data();
    void rs485Dispatch();
    void hartReplyForTheCheckPage();
};

void tst_Registry::everyPageHasItsOwnerCode()
{
    zhujiemian w;
    const QList<PageBase *> &pages = T::pages(w);
    const char *const names[] = { "jiben", "zhenduan", "fangzhen", "fuwu", "Xinxi", "juli", "Houtai" };
    for (int code = 0; code < 7; ++code) {
        QVERIFY(pages.value(code));
        QCOMPARE(pages.at(code)->Page_Code(), code);
        QCOMPARE(pages.at(code)->metaObject()->className(), names[code]);
    }
    // No factory check page registers: code 7 stays free, and 8 is idle.
    QVERIFY(!pages.value(7));
    QVERIFY(!T::page(w, 7));
    QCOMPARE(nRecvPage, 8);
}

void tst_Registry::rs485Dispatch_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("checkPage");
    QTest::addColumn<QString>("unit"); // what the header's level unit shows afterwards
    QTest::addColumn<int>("delivered"); // frames that reached the check page
    QTest::newRow("2: dropped") << 2 << false << "m" << 0;
    QTest::newRow("5: decoded as idle") << 5 << false << "ft" << 0;
    QTest::newRow("7 without a check page: idle") << 7 << false << "ft" << 0;
    QTest::newRow("7 with a check page: delivered") << 7 << true << "m" << 1;
}

void tst_Registry::rs485Dispatch()
{
    QFETCH(int, owner);
    QFETCH(bool, checkPage);
    QFETCH(QString, unit);
    QFETCH(int, delivered);
    ConnectedWindow connected(SimulatedGauge::DeviceType::Qvk485);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    T::tempTimer(connected.window())->stop();
    auto *page = new CheckPage(&connected.window());
    if (checkPage)
        T::registerPage(connected.window(), page);
    connected.gauge().setModbusReadBlock(0x000C, QByteArray::fromHex("0200")); // feet
    QCOMPARE(T::ui(connected.window())->Level_Unit->text(), QStringLiteral("m"));

    nRecvPage = owner;
    unsigned char buf[200] = {};
    modbus().Read_Registers_Frame(buf, nSendLen, 0x000C, 1);
    QMetaObject::invokeMethod(&connected.window(), "Com_Write_Slot");
    QCOMPARE(requestTexts(connected.gauge().requests()), QStringList({ "03 000c" }));
    QCOMPARE(T::ui(connected.window())->Level_Unit->text(), unit);
    QCOMPARE(page->frames.size(), delivered);
}

void tst_Registry::hartReplyForTheCheckPage()
{
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    T::tempTimer(connected.window())->stop();
    auto *page = new CheckPage(&connected.window());
    T::registerPage(connected.window(), page);
    connected.gauge().setHartFloat("90 09", 4.0f);

    nRecvPage = 7;
    QMetaObject::invokeMethod(&connected.window(), "Read_Data_Slot", Q_ARG(QString, "90 09 "));
    QCOMPARE(page->hart, QStringList({ "00008040" }));
    QCOMPARE(T::ui(connected.window())->Space_Level_Value->text(), QString()); // not decoded as idle
}

QTEST_MAIN(tst_Registry)
#include "tst_registry.moc"
