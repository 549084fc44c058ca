// The backstage page end to end: the main window, a pseudo-terminal and the
// simulated gauge, with the program's own timing. One read, save and read
// again per road, and the failures that need the serial line.

#include "Houtai.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using T = ZhujiemianTester;

namespace {

const QStringList kHartChain
    = { "R 01 A0", "R 03 A0", "R 06 A0", "R 07 A0", "R 08 A0", "R 09 A0", "R 0A A0" };
const QStringList kRs485Chain
    = { "03 0100", "03 000c", "03 0052", "03 0054", "03 0076", "03 0077", "03 0078", "03 0079", "03 007a" };
const QString kSaved = QStringLiteral("The current modification parameter has been saved successfully!");

QString frame(const char *bodyHex) { return spacedWithCrc(QByteArray::fromHex(bodyHex)); }

} // namespace

class tst_HoutaiE2e : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void cleanup() { m_connected.reset(); }
    void hartReadSaveRead();
    void rs485ReadSaveRead();
    void hartReplyTooShortForItsStep();
    void rs485WriteUnanswered();
    void rs485SaveRefusedForAnIncompleteWindowBlock();

private:
    bool connect(SimulatedGauge::DeviceType type);
    // Opens the page as the revealed Backstage button does; returns the box's text.
    QString openPage();
    QString save() { return m_connected->click(T::ui(*m_window)->BTN_Save); }
    QString read() { return m_connected->click(T::ui(*m_window)->BTN_Read); }
    QStringList asked() const { return requestTexts(m_gauge->requests()); }
    QStringList framesSent() const;
    QLineEdit *edit(const char *name) { return m_page->findChild<QLineEdit *>(name); }
    QComboBox *combo(const char *name) { return m_page->findChild<QComboBox *>(name); }

    std::unique_ptr<ConnectedWindow> m_connected;
    SimulatedGauge *m_gauge = nullptr;
    zhujiemian *m_window = nullptr;
    Houtai *m_page = nullptr;
};

bool tst_HoutaiE2e::connect(SimulatedGauge::DeviceType type)
{
    m_connected = std::make_unique<ConnectedWindow>(type);
    if (!m_connected->connected())
        return false;
    m_gauge = &m_connected->gauge();
    m_window = &m_connected->window();
    m_page = T::houtaiPage(*m_window);
    return m_page != nullptr;
}

QString tst_HoutaiE2e::openPage()
{
    T::ui(*m_window)->BTN_Backstage->show();
    m_gauge->clearRequests();
    return m_connected->click(T::ui(*m_window)->BTN_Backstage);
}

QStringList tst_HoutaiE2e::framesSent() const
{
    QStringList list;
    for (const GaugeRequest &r : m_gauge->requests())
        list << QString::fromLatin1(r.raw.toHex(' '));
    return list;
}

void tst_HoutaiE2e::hartReadSaveRead()
{
    QVERIFY2(connect(SimulatedGauge::DeviceType::QvkHart), qPrintable(m_connected->error()));
    // Twelve preambles: the page finds its values where the engine found the frame.
    m_gauge->addPreambles(7, 7);
    QCOMPARE(openPage(), QString());
    QCOMPARE(asked(), kHartChain);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("1.0025"));
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("5"));
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("7"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("0.75"));
    QCOMPARE(combo("Window_Track_Value")->currentIndex(), 1);
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());

    edit("Precision_Calibration_Value")->setText("-1.5");
    combo("Relay_Set_Value")->setCurrentIndex(0);
    edit("Fill_exception_Times_Value")->setText("9");
    edit("Window_Width_Value")->setText("2.5");
    m_gauge->clearRequests();
    QCOMPARE(save(), QString());
    QCOMPARE(asked(),
        QStringList({ "W 01 A0 00 00 00 00 00 00 f8 bf", "W 03 A0 00", "W 08 A0 09 00 00 00 07 00 00 00",
            "W 0A A0 01 00 00 00 00 00 20 40 00 00 40 3f 1e 00 00 00" }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(edit("Window_Width_Value")->isEnabled());

    m_gauge->clearRequests();
    QCOMPARE(read(), QString());
    QCOMPARE(asked(), kHartChain);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("-1.5"));
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 0);
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("9"));
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("7"));
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.5"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("0.75"));
}

void tst_HoutaiE2e::rs485ReadSaveRead()
{
    QVERIFY2(connect(SimulatedGauge::DeviceType::Qvk485), qPrintable(m_connected->error()));
    QCOMPARE(openPage(), QString());
    QCOMPARE(asked(), kRs485Chain);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("1.004"));
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("4"));
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("6"));
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());

    edit("Precision_Calibration_Value")->setText("1.0");
    combo("Show_Enhance_Value")->setCurrentIndex(0);
    edit("Fill_exception_Times_Value")->setText("9");
    edit("Smoothing_Times_Value")->setText("12");
    edit("Window_Start_Value")->setText("1");
    m_gauge->clearRequests();
    QCOMPARE(save(), kSaved);
    // Ids 1, 5 and 8 least significant byte first, 3 and 7 big-endian.
    QCOMPARE(framesSent(),
        QStringList({ frame("051000220004080000000000"
                            "00f03f"),
            frame("05100035000204"
                  "00000000"),
            frame("05100037000408"
                  "0400000009000000"),
            frame("05100039000204"
                  "0000000c"),
            frame("05100038000810"
                  "01000000000000400000803f19000000") }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());

    m_gauge->clearRequests();
    QCOMPARE(read(), QString());
    QCOMPARE(asked(), kRs485Chain);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("1"));
    QCOMPARE(combo("Show_Enhance_Value")->currentIndex(), 0);
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("9"));
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("4"));
    QCOMPARE(edit("Smoothing_Times_Value")->text(), QStringLiteral("12"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("1.000"));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QStringLiteral("25"));
}

void tst_HoutaiE2e::hartReplyTooShortForItsStep()
{
    QVERIFY2(connect(SimulatedGauge::DeviceType::HartStd), qPrintable(m_connected->error()));
    // The engine passes only the answer to the command asked (another command
    // is not the reply), so what reaches the page and fits no step is an
    // answer without the bytes its value needs: three of the double's eight.
    m_gauge->setHartValue("01 A0", QByteArray::fromHex("000000"));
    // Not asked again: the read ends at once, and nothing stays locked.
    QCOMPARE(openPage(), QStringLiteral("Communication error"));
    QCOMPARE(asked(), kHartChain.mid(0, 1));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());
    QVERIFY(edit("Precision_Calibration_Value")->isEnabled());
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QString());
}

void tst_HoutaiE2e::rs485WriteUnanswered()
{
    QVERIFY2(connect(SimulatedGauge::DeviceType::Qvk485), qPrintable(m_connected->error()));
    QCOMPARE(openPage(), QString());
    edit("Smoothing_Width_Value")->setText("4.5");
    edit("Tarck_Time_Value")->setText("40");
    m_gauge->stayQuiet(1);
    m_gauge->clearRequests();
    QCOMPARE(save(), QStringLiteral("Communication error"));
    QCOMPARE(asked(), QStringList({ "10 0036" }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());
    QVERIFY(edit("Tarck_Time_Value")->isEnabled());

    // Nothing reached the gauge: the next save sends both.
    m_gauge->clearRequests();
    QCOMPARE(save(), kSaved);
    QCOMPARE(asked(), QStringList({ "10 0036", "10 0038" }));
}

void tst_HoutaiE2e::rs485SaveRefusedForAnIncompleteWindowBlock()
{
    QVERIFY2(connect(SimulatedGauge::DeviceType::Qvk485), qPrintable(m_connected->error()));
    // The window block comes with 8 of its 16 bytes: tracking and width, but
    // neither the start nor the tracking time.
    m_gauge->setModbusReadBlock(0x007A, QByteArray::fromHex("0000000140000000"));
    QCOMPARE(openPage(), QString());
    QCOMPARE(asked(), kRs485Chain);
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(edit("Window_Start_Value")->text(), QString());
    QCOMPARE(edit("Tarck_Time_Value")->text(), QString());

    // The width is written with its whole block: the save is refused before
    // anything goes out, the smoothing count changed beside it included.
    edit("Window_Width_Value")->setText("3");
    edit("Smoothing_Times_Value")->setText("12");
    m_gauge->clearRequests();
    QCOMPARE(
        withBox([&] { QTest::mouseClick(T::ui(*m_window)->BTN_Save, Qt::LeftButton); }), kBlockNotWholeBox);
    QVERIFY(m_gauge->requests().isEmpty());
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("3"));
    QCOMPARE(edit("Smoothing_Times_Value")->text(), QStringLiteral("12"));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!T::loadingWindow(*m_window)->isVisible());
}

QTEST_MAIN(tst_HoutaiE2e)
#include "tst_houtai_e2e.moc"
