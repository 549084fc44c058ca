// The service page end to end on both roads: the main window, a
// pseudo-terminal and the simulated gauge with the program's own timing. A
// read, a save, a reset and a password change, then a read that shows what
// the gauge took; and the failures that need the serial line.

#include "faultoption.h"
#include "linkstate.h"
#include "servicedialog.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include "parameterstore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using T = ZhujiemianTester;

class tst_FuwuE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void cleanup()
    {
        m_connected.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void hartReadSaveAndReadAgain();
    void rs485ReadSaveAndReadAgain();
    void rs485DroppedReplyAndException();
    void rs485SingleWrites_data();
    void rs485SingleWrites();
    void hartWriteUnanswered();
    void passwordPressedDuringThePoll();
    void resetPressedDuringThePoll();
    void saveThenPasswordDuringOnePoll();

private:
    // Connects a main window to a simulated gauge of that type.
    bool open(SimulatedGauge::DeviceType type);
    SimulatedGauge &gauge() { return m_connected->gauge(); }
    zhujiemian &window() { return m_connected->window(); }
    Ui::zhujiemian *ui() { return T::ui(window()); }
    QString click(QAbstractButton *b) { return m_connected->click(b); }
    QLineEdit *edit(const char *name) { return T::fuwuPage(window())->findChild<QLineEdit *>(name); }
    QComboBox *combo(const char *name) { return T::fuwuPage(window())->findChild<QComboBox *>(name); }
    QPushButton *button(const char *name) { return T::fuwuPage(window())->findChild<QPushButton *>(name); }
    // Switches on each fault, as the simulated gauge's --fault option names it.
    bool applyFaults(const QStringList &faults);

    std::unique_ptr<ConnectedWindow> m_connected;
};

namespace {

const QStringList kHartChain = { "R 52 06", "R 34 A0", "R 33 A0", "R 35 A0", "R 36 A0", "R 37 A0", "R 38 A0",
    "R 39 A0", "R 41 A0", "R 42 A0", "R 43 A0", "R 44 A0", "R 45 A0" };

const QStringList k485Chain
    = { "03 0100", "03 000c", "03 0011", "03 000d", "03 0063", "03 0068", "03 005a", "03 0059", "03 005b",
          "03 005c", "03 005d", "03 005e", "03 0062", "03 005f", "03 0064", "03 0065", "03 0066", "03 0067" };

QString frame(const char *bodyHex) { return spacedWithCrc(QByteArray::fromHex(bodyHex)); }

QString floatFrame(const char *head, float value)
{
    return spacedWithCrc(QByteArray::fromHex(head) + ParameterStore::floatBigEndian(value));
}

QStringList framesSent(const SimulatedGauge &gauge)
{
    QStringList list;
    for (const GaugeRequest &r : gauge.requests())
        list << QString::fromLatin1(r.raw.toHex(' '));
    return list;
}

} // namespace

bool tst_FuwuE2e::open(SimulatedGauge::DeviceType type)
{
    m_connected = std::make_unique<ConnectedWindow>(type);
    if (!m_connected->connected())
        qWarning() << m_connected->error();
    return m_connected->connected();
}

bool tst_FuwuE2e::applyFaults(const QStringList &faults)
{
    for (const QString &fault : faults) {
        QString error;
        if (!applyFaultOption(gauge(), fault, &error)) {
            qWarning() << error;
            return false;
        }
    }
    return true;
}

void tst_FuwuE2e::hartReadSaveAndReadAgain()
{
    QVERIFY(open(SimulatedGauge::DeviceType::QvkHart));
    gauge().clearRequests();
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge().requests()), kHartChain);
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("-0.500"));
    QCOMPARE(edit("Filter_Curve_Uplift_Value")->text(), QStringLiteral("12"));
    QCOMPARE(edit("Action_Delay_Time_Value")->text(), QStringLiteral("12"));
    QCOMPARE(combo("Relay_Status_Value")->currentIndex(), 1);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());

    edit("Dist_Adjust_Value")->setText("-2.250");
    edit("Echo_Eval_THR_Value")->setText("60");
    combo("Automatic_Gain_Value")->setCurrentIndex(0);
    gauge().clearRequests();
    QCOMPARE(click(ui()->BTN_Save), QString());
    QCOMPARE(requestTexts(gauge().requests()),
        QStringList({ "W 52 06 00 00 10 c0", "W 38 A0 3c 00 00 00", "W 34 A0 00" }));

    QCOMPARE(click(button("BTN_Reset_Basic")), QStringLiteral("恢复成功！"));
    QCOMPARE(gauge().hartValue("3E A0"), QByteArray::fromHex("01"));

    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    QCOMPARE(openPasswordDialogs().size(), 1);
    QCOMPARE(click(fillPasswordDialog(openPasswordDialogs().first(), "abc123", 0)),
        QStringLiteral("设置成功！重启设备生效！"));
    QCOMPARE(gauge().hartValue("45 A0"), QByteArray::fromHex("00") + "abc123");

    gauge().clearRequests();
    QTest::mouseClick(ui()->BTN_Read, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge().requests()), kHartChain);
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("-2.250"));
    QCOMPARE(edit("Echo_Eval_THR_Value")->text(), QStringLiteral("60"));
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), 0);
    QCOMPARE(strHartPassword, QStringLiteral("00616263313233"));
}

void tst_FuwuE2e::rs485ReadSaveAndReadAgain()
{
    QVERIFY(open(SimulatedGauge::DeviceType::Qvk485));
    gauge().clearRequests();
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge().requests()), k485Chain);
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("0.250"));
    QCOMPARE(edit("Material_Decrease_Rate_Value")->text(), QStringLiteral("2.25"));
    QCOMPARE(edit("High_Percent_Thr_Value")->text(), QStringLiteral("80"));
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), 1);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());

    edit("Reliability_Value")->setText("100");
    gauge().clearRequests();
    QCOMPARE(click(ui()->BTN_Save), QStringLiteral("Reliability out of range! Reasonable range is 0~99"));
    QVERIFY(gauge().requests().isEmpty());

    edit("Reliability_Value")->setText("30");
    edit("Material_Increase_Rate_Value")->setText("7.5");
    combo("Relay_Status_Value")->setCurrentIndex(0);
    QCOMPARE(click(ui()->BTN_Save), QString());
    QCOMPARE(framesSent(gauge()),
        QStringList(
            { floatFrame("05100025000204", 7.5f), frame("051000290002040000001e"), frame("050600260000") }));

    gauge().clearRequests();
    QCOMPARE(click(button("BTN_Reset_Fty")),
        QStringLiteral("The current modification parameter has been saved successfully!"));
    QCOMPARE(framesSent(gauge()), QStringList { frame("050600280002") });

    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    gauge().clearRequests();
    QCOMPARE(click(fillPasswordDialog(openPasswordDialogs().first(), "Zz9 !~", 1)), QString());
    QCOMPARE(framesSent(gauge()), QStringList { frame("05100034000408015a7a3920217e00") });
    QVERIFY(openPasswordDialogs().isEmpty());

    gauge().clearRequests();
    std::memset(ucPassword, 0, sizeof ucPassword);
    QTest::mouseClick(ui()->BTN_Read, Qt::LeftButton);
    QCOMPARE(requestTexts(gauge().requests()), k485Chain);
    QCOMPARE(edit("Reliability_Value")->text(), QStringLiteral("30"));
    QCOMPARE(edit("Material_Increase_Rate_Value")->text(), QStringLiteral("7.5"));
    QCOMPARE(combo("Relay_Status_Value")->currentIndex(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("Zz9 !~"));
}

void tst_FuwuE2e::rs485DroppedReplyAndException()
{
    QVERIFY(open(SimulatedGauge::DeviceType::Qvk485));
    // The read of the password register goes unanswered.
    QMetaObject::Connection quiet
        = connect(&gauge(), &SimulatedGauge::requestReceived, [&](const GaugeRequest &r) {
              if (r.registerAddress == 0x0068)
                  gauge().stayQuiet(1);
          });
    gauge().clearRequests();
    QCOMPARE(click(ui()->BTN_Service), QStringLiteral("Communication error"));
    disconnect(quiet);
    QCOMPARE(gauge().requests().size(), 6);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());
    QVERIFY(ui()->BTN_Read->isEnabled());
    QVERIFY(button("BTN_Password_Set")->isEnabled());

    // The gauge refuses the password write: no success, the dialog is back as typed.
    QTRY_VERIFY_WITH_TIMEOUT(!T::polling(window()), 5000);
    QTest::mouseClick(ui()->BTN_Read, Qt::LeftButton);
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    mima *dialog = openPasswordDialogs().first();
    gauge().replyWithException(0x04);
    QCOMPARE(click(fillPasswordDialog(dialog, "newpwd", 1)), QStringLiteral("Communication error"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("123456"));
    QCOMPARE(openPasswordDialogs(), QList<mima *> { dialog });
    QCOMPARE(dialog->findChild<QLineEdit *>("Password_Value")->text(), QStringLiteral("newpwd"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());
    QVERIFY(ui()->BTN_Save->isEnabled());
    dialog->close();
}

void tst_FuwuE2e::rs485SingleWrites_data()
{
    // The line while the page reads (an adapter that echoes hands back the
    // read requests) and while the page writes with function 06: the save of
    // the echo intensity level and the basic reset; whether the gauge took them.
    QTest::addColumn<QStringList>("readFaults");
    QTest::addColumn<QStringList>("writeFaults");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the adapter echoes, the gauge is silent")
        << QStringList { "echo" } << QStringList { "echoonly" } << false;
    // The adapter puts a stray byte in front of each copy as it turns the line.
    QTest::newRow("a stray 00 in front of each echo, the gauge is silent")
        << QStringList { "echo=00" } << QStringList { "echoonly=00" } << false;
    QTest::newRow("the echo, then the acknowledgement 600 ms later")
        << QStringList { "echo" } << QStringList { "echo", "delay=600" } << true;
    QTest::newRow("a stray 00 behind the acknowledgement")
        << QStringList() << QStringList { "noiseafter=00" } << true;
}

void tst_FuwuE2e::rs485SingleWrites()
{
    QFETCH(QStringList, readFaults);
    QFETCH(QStringList, writeFaults);
    QFETCH(bool, taken);
    QVERIFY(open(SimulatedGauge::DeviceType::Qvk485));
    QVERIFY(applyFaults(readFaults));
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    QCOMPARE(edit("Echo_Intensity_Level_Value")->text(), QStringLiteral("5"));
    gauge().clearFaults();
    QVERIFY(applyFaults(writeFaults));

    // Each write ends only after all the gauge sends for it: ended on the
    // adapter's echo, it would be over before a late acknowledgement comes.
    int sentToNobody = 0;
    const QMetaObject::Connection count = connect(&gauge(), &SimulatedGauge::bytesSent, this, [&] {
        if (nRecvPage == 8)
            ++sentToNobody;
    });
    edit("Echo_Intensity_Level_Value")->setText("7");
    const QString failed = QStringLiteral("Communication error");
    QCOMPARE(click(ui()->BTN_Save), taken ? QString() : failed);
    QCOMPARE(click(button("BTN_Reset_Basic")),
        taken ? QStringLiteral("The current modification parameter has been saved successfully!") : failed);
    disconnect(count);
    QCOMPARE(sentToNobody, 0);
    QCOMPARE(gauge().modbusWriteBlock(0x06, 0x0022), taken ? QByteArray::fromHex("0007") : QByteArray());
    QCOMPARE(gauge().modbusWriteBlock(0x06, 0x0028), taken ? QByteArray::fromHex("0001") : QByteArray());
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());

    // A write the gauge did not take is not taken for saved: the next save,
    // over the line as it was for the read, sends it.
    gauge().clearFaults();
    QVERIFY(applyFaults(readFaults));
    gauge().clearRequests();
    QCOMPARE(click(ui()->BTN_Save), QString());
    QCOMPARE(requestTexts(gauge().requests()), taken ? QStringList() : QStringList { "06 0022" });
    QCOMPARE(gauge().modbusWriteBlock(0x06, 0x0022), QByteArray::fromHex("0007"));
}

void tst_FuwuE2e::hartWriteUnanswered()
{
    QVERIFY(open(SimulatedGauge::DeviceType::QvkHart));
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    edit("Material_Increase_Rate_Value")->setText("4.000");
    edit("Reliability_Value")->setText("44");
    gauge().stayQuiet(4);
    gauge().clearRequests();
    QCOMPARE(click(ui()->BTN_Save), QStringLiteral("Communication error"));
    // Given up on the first write: the second never went out.
    QCOMPARE(gauge().requests().size(), 4);
    for (const GaugeRequest &r : gauge().requests())
        QCOMPARE(r.command, QStringLiteral("35 A0"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(window())->isVisible());
    QVERIFY(ui()->BTN_Save->isEnabled());
    QVERIFY(edit("Reliability_Value")->isEnabled());
}

void tst_FuwuE2e::passwordPressedDuringThePoll()
{
    QVERIFY(open(SimulatedGauge::DeviceType::QvkHart));
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    QPushButton *ok = fillPasswordDialog(openPasswordDialogs().first(), "abc123", 0);
    // OK is pressed while the poll waits for its first answer.
    bool pressed = false;
    const QMetaObject::Connection press
        = connect(&gauge(), &SimulatedGauge::requestReceived, this, [&](const GaugeRequest &r) {
              if (!pressed && requestText(r) == "R 05 00") {
                  pressed = true;
                  QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
              }
          });
    gauge().clearRequests();
    ModalBoxCloser closer;
    QTRY_VERIFY_WITH_TIMEOUT(closer.seen() > 0, 20000);
    disconnect(press);

    QCOMPARE(closer.text(), QStringLiteral("设置成功！重启设备生效！"));
    const QStringList sent = requestTexts(gauge().requests());
    QCOMPARE(sent.mid(sent.indexOf("R 05 00")),
        QStringList({ "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00",
            "W 45 A0 00 61 62 63 31 32 33" }));
    QCOMPARE(gauge().hartValue("45 A0"), QByteArray::fromHex("00") + "abc123");
    QCOMPARE(nRecvPage, 8);
}

void tst_FuwuE2e::resetPressedDuringThePoll()
{
    QVERIFY(open(SimulatedGauge::DeviceType::Qvk485));
    window().Show_Page(3); // a reset needs no read first
    gauge().clearRequests();
    ModalBoxCloser closer;
    m_connected->pressDuringThePoll(
        "03 000c", [this] { QTest::mouseClick(button("BTN_Reset_Basic"), Qt::LeftButton); });
    QTRY_VERIFY_WITH_TIMEOUT(closer.seen() > 0, 5000);

    QCOMPARE(
        closer.text(), QStringLiteral("The current modification parameter has been saved successfully!"));
    const QStringList sent = requestTexts(gauge().requests());
    QCOMPARE(sent.mid(sent.indexOf("03 000c")),
        QStringList({ "03 000c", "03 0001", "03 006d", "03 0007", "03 0008", "06 0028" }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(ui()->BTN_Read->isEnabled());
}

void tst_FuwuE2e::saveThenPasswordDuringOnePoll()
{
    QVERIFY(open(SimulatedGauge::DeviceType::QvkHart));
    QTest::mouseClick(ui()->BTN_Service, Qt::LeftButton);
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    mima *dialog = openPasswordDialogs().first();
    QPushButton *ok = fillPasswordDialog(dialog, "abc123", 0);
    edit("Reliability_Value")->setText("44");
    gauge().clearRequests();
    ModalBoxCloser closer;
    // Save first: from then on the page waits for the gauge, so the dialog takes
    // no second press until the save is done.
    m_connected->pressDuringThePoll("R 05 00", [&] {
        QTest::mouseClick(ui()->BTN_Save, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTRY_VERIFY_WITH_TIMEOUT(gauge().hartValue("39 A0") == QByteArray::fromHex("2c000000"), 5000);
    QTRY_VERIFY(ok->isEnabled());

    const QStringList sent = requestTexts(gauge().requests());
    QCOMPARE(sent.mid(sent.indexOf("R 05 00")),
        QStringList(
            { "R 05 00", "R 4A A0", "R 90 09", "R 11 01", "R 13 01", "R 20 00", "W 39 A0 2c 00 00 00" }));
    QCOMPARE(closer.seen(), 0);
    QCOMPARE(openPasswordDialogs(), QList<mima *> { dialog });
    QCOMPARE(dialog->findChild<QLineEdit *>("Password_Value")->text(), QStringLiteral("abc123"));
    QCOMPARE(nRecvPage, 8);
    dialog->close();
}

QTEST_MAIN(tst_FuwuE2e)
#include "tst_fuwu_e2e.moc"
