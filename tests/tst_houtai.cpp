// The backstage page against PageLink, a stand-in for the main window that
// answers at once from the simulated gauge's parameter store, with the gauge's
// HART reply frames: the page's chains, frames, writes and failure handling
// without the serial line's timing. The end-to-end tests are in tst_houtai_e2e.

#include "Houtai.h"
#include "backstagerecord.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"

#include "hartframe.h"
#include "parameterstore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

const QStringList kHartChain
    = { "R 01 A0 ", "R 03 A0 ", "R 06 A0 ", "R 07 A0 ", "R 08 A0 ", "R 09 A0 ", "R 0A A0 " };
const QStringList kRs485Chain
    = { "03 0100", "03 000c", "03 0052", "03 0054", "03 0076", "03 0077", "03 0078", "03 0079", "03 007a" };
const QString kCommunicationError = QStringLiteral("提示 | Communication error");
const QString kSaved = QStringLiteral(
    "Operation is successful | The current modification parameter has been saved successfully!");

} // namespace

using Tamper = std::function<QByteArray(const QByteArray &)>;
Q_DECLARE_METATYPE(Tamper)

class tst_Houtai : public QObject, public PageAlone<Houtai> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndTexts();
    void validators_data();
    void validators();
    void reverseCopy();

    void hartReadFillsThePage();
    void hartFrames_data();
    void hartFrames();
    void hartReplyForAnotherStep();
    void hartSwitchOutsideTheItems();
    void hartSave_data();
    void hartSave();
    void hartSaveRefused_data();
    void hartSaveRefused();
    void hartNanFromTheGaugeGoesBackUntouched();
    void hartWriteGivenUp();

    void rs485ReadFillsThePage();
    void rs485Save_data();
    void rs485Save();
    void rs485NothingChanged();
    void rs485ReadFailures_data();
    void rs485ReadFailures();
    void rs485ValuesThatDidNotArrive();
    void rs485FailedWriteIsSentAgain_data();
    void rs485FailedWriteIsSentAgain();

private:
};

void tst_Houtai::init() { openPage(); }

void tst_Houtai::cleanup() { closePage(); }

void tst_Houtai::formAndTexts()
{
    QStringList edits, combos;
    for (QLineEdit *e : m_page->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        edits << e->objectName();
    for (QComboBox *c : m_page->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly))
        combos << c->objectName();
    QCOMPARE(edits,
        QStringList({ "Precision_Calibration_Value", "Smoothing_Width_Value", "Fill_exception_Times_Value",
            "Empty_Exception_Times_Value", "Smoothing_Times_Value", "Window_Width_Value",
            "Window_Start_Value", "Tarck_Time_Value" }));
    QCOMPARE(combos, QStringList({ "Relay_Set_Value", "Show_Enhance_Value", "Window_Track_Value" }));
    QCOMPARE(m_page->size(), QSize(521, 511));
    QCOMPARE(combo("Relay_Set_Value")->itemText(1), QStringLiteral("关闭"));
    QCOMPARE(combo("Window_Track_Value")->itemText(0), QStringLiteral("取消"));
    // Nothing read yet: no combo offers a value a save could take for the user's.
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), -1);

    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    Houtai page;
    PageLink link(&page);
    QCOMPARE(page.findChild<QLabel *>("Tarck_Time_")->text(), QStringLiteral("Window Time"));
    QCOMPARE(page.findChild<QLabel *>("Smoothing_Width_")->text(), QStringLiteral("Smooth Width"));
    QCOMPARE(page.findChild<QComboBox *>("Show_Enhance_Value")->itemText(1), QStringLiteral("YES"));
    QCOMPARE(page.findChild<QComboBox *>("Relay_Set_Value")->itemText(1), QStringLiteral("Close"));
    QCOMPARE(withBox([&] { page.Save_Parameters(); }), QStringLiteral("6045 | Please read it first!"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Houtai::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partly = QValidator::Intermediate, no = QValidator::Invalid;
    QTest::newRow("width 4.9") << "Smoothing_Width_Value"
                               << "4.9" << ok;
    QTest::newRow("width 5.0") << "Smoothing_Width_Value"
                               << "5.0" << ok;
    QTest::newRow("width 5.1") << "Smoothing_Width_Value"
                               << "5.1" << no;
    QTest::newRow("width two decimals") << "Smoothing_Width_Value"
                                        << "2.55" << no;
    QTest::newRow("width 2 while typing") << "Smoothing_Width_Value"
                                          << "2" << partly;
    QTest::newRow("count 100") << "Fill_exception_Times_Value"
                               << "100" << ok;
    QTest::newRow("count minus") << "Tarck_Time_Value"
                                 << "-1" << no;
    QTest::newRow("count 1000") << "Smoothing_Times_Value"
                                << "1000" << no;
}

void tst_Houtai::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    QVERIFY(edit(field)->validator());
    QCOMPARE(validation(field, text), state);
    QVERIFY(!edit("Window_Width_Value")->validator());
}

void tst_Houtai::reverseCopy()
{
    const unsigned char src[3] = { 1, 2, 3 };
    unsigned char dst[3] = {};
    QCOMPARE(Houtai::Reverse_Copy(src, dst, 3), 1);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(dst), 3), QByteArray::fromHex("030201"));
    unsigned char big[129] = {};
    unsigned char out[129] = { 7 };
    QCOMPARE(Houtai::Reverse_Copy(big, out, 129), 0);
    QCOMPARE(out[0], 7);
}

// --- HART -----------------------------------------------------------------------

void tst_Houtai::hartReadFillsThePage()
{
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    QCOMPARE(m_link->hartRequests(), kHartChain);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("1.0025"));
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 1);
    QCOMPARE(combo("Show_Enhance_Value")->currentIndex(), 1);
    QCOMPARE(edit("Smoothing_Width_Value")->text(), QStringLiteral("2.5"));
    // Fill first, then empty, in "08 A0".
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("5"));
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("7"));
    QCOMPARE(edit("Smoothing_Times_Value")->text(), QStringLiteral("8"));
    QCOMPARE(combo("Window_Track_Value")->currentIndex(), 1);
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("1.5"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("0.75"));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QStringLiteral("30"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QVERIFY(edit("Window_Width_Value")->isEnabled());
}

void tst_Houtai::hartFrames_data()
{
    // What the page gets for "08 A0" (fill 9, empty 11 in the store), from the gauge's frame.
    QTest::addColumn<Tamper>("tamper");
    QTest::addColumn<QString>("fill"); // after the read
    QTest::addColumn<QString>("box");
    const auto rebuilt = [](const char *command, const QByteArray &payload) {
        return HartFrame::buildLongReply(
            QByteArray::fromHex("3EB40A5C93"), 'G', QByteArray::fromHex(command), payload);
    };
    const QByteArray data = QByteArray::fromHex("090000000b000000");
    QTest::newRow("five preambles") << Tamper([](const QByteArray &f) { return f; }) << "9"
                                    << "";
    QTest::newRow("twelve preambles")
        << Tamper([](const QByteArray &f) { return QByteArray(7, '\xFF') + f; }) << "9"
        << "";
    QTest::newRow("trailer and a second frame after it") << Tamper([=](const QByteArray &f) {
        return f + QByteArray::fromHex("04CF5FFF00") + rebuilt("08a0", QByteArray::fromHex("0102"));
    }) << "9"
                                                         << "";
    QTest::newRow("one data byte short")
        << Tamper([=](const QByteArray &) { return rebuilt("08a0", data.left(7)); }) << "5"
        << kCommunicationError;
    QTest::newRow("values beyond the frame's end, inside the bytes received")
        << Tamper([=](const QByteArray &) { return rebuilt("08a0", data.left(4)) + data.mid(4); }) << "5"
        << kCommunicationError;
    QTest::newRow("frame cut before its end")
        << Tamper([](const QByteArray &f) { return f.left(f.size() - 3); }) << "5" << kCommunicationError;
    QTest::newRow("only preambles") << Tamper([](const QByteArray &) { return QByteArray(8, '\xFF'); }) << "5"
                                    << kCommunicationError;
}

void tst_Houtai::hartFrames()
{
    QFETCH(Tamper, tamper);
    QFETCH(QString, fill);
    QFETCH(QString, box);
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("5"));
    m_link->store.setHartValue("08 A0", QByteArray::fromHex("090000000b000000"));
    m_link->hartTamper = [&](const QString &inner, const QByteArray &frame) {
        return inner.startsWith("08 A0") ? tamper(frame) : frame;
    };
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), box);
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), fill);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    if (box.isEmpty()) {
        QCOMPARE(m_link->hartRequests(), kHartChain);
        QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("11"));
        return;
    }
    // Never resent: the read ends at the reply that fits no step...
    QCOMPARE(m_link->hartRequests(), kHartChain.mid(0, 5));
    // ...and the next one starts over.
    m_link->hartTamper = nullptr;
    m_link->sent.clear();
    m_page->Read_Parameters();
    QCOMPARE(m_link->hartRequests(), kHartChain);
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("9"));
}

void tst_Houtai::hartReplyForAnotherStep()
{
    comInfo.nProtocol = 0;
    m_link->wrongCommands = 1;
    QCOMPARE(withBox([&] { m_page->Start_Read(); }), kCommunicationError);
    QCOMPARE(m_link->hartRequests(), kHartChain.mid(0, 1));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QString());
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | 请先读取一次！"));
}

void tst_Houtai::hartSwitchOutsideTheItems()
{
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 1);
    // A relay byte that is no item leaves the combo as it was, and a save does
    // not take the combo for a change.
    m_link->store.setHartValue("03 A0", QByteArray::fromHex("02"));
    m_link->store.setHartValue("0A A0", QByteArray::fromHex("01000000000020400000c03f1e000000"));
    m_page->Read_Parameters();
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 1);
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.5"));
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), QStringList());
    combo("Relay_Set_Value")->setCurrentIndex(0);
    combo("Relay_Set_Value")->setCurrentIndex(1);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), QStringList());
}

void tst_Houtai::hartSave_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("nothing changed") << ""
                                     << "" << QStringList();
    QTest::newRow("precision -1.5") << "Precision_Calibration_Value"
                                    << "-1.5" << QStringList { "W 01 A0 00 00 00 00 00 00 F8 BF " };
    QTest::newRow("precision 0") << "Precision_Calibration_Value"
                                 << "0" << QStringList { "W 01 A0 00 00 00 00 00 00 00 00 " };
    QTest::newRow("precision -0") << "Precision_Calibration_Value"
                                  << "-0" << QStringList { "W 01 A0 00 00 00 00 00 00 00 80 " };
    QTest::newRow("precision, same number") << "Precision_Calibration_Value"
                                            << "1.00250" << QStringList();
    QTest::newRow("emptied field is left alone") << "Precision_Calibration_Value"
                                                 << "" << QStringList();
    QTest::newRow("relay on") << "Relay_Set_Value"
                              << "0" << QStringList { "W 03 A0 00 " };
    QTest::newRow("no display enhancement") << "Show_Enhance_Value"
                                            << "0" << QStringList { "W 06 A0 00 " };
    QTest::newRow("smoothing width 0.0") << "Smoothing_Width_Value"
                                         << "0.0" << QStringList { "W 07 A0 00 00 00 00 " };
    QTest::newRow("fill count: the empty count goes as read")
        << "Fill_exception_Times_Value"
        << "9" << QStringList { "W 08 A0 09 00 00 00 07 00 00 00 " };
    QTest::newRow("empty count") << "Empty_Exception_Times_Value"
                                 << "100" << QStringList { "W 08 A0 05 00 00 00 64 00 00 00 " };
    QTest::newRow("smoothing count") << "Smoothing_Times_Value"
                                     << "12" << QStringList { "W 09 A0 0C 00 00 00 " };
    QTest::newRow("window start: the block goes whole")
        << "Window_Start_Value"
        << "-1" << QStringList { "W 0A A0 01 00 00 00 00 00 C0 3F 00 00 80 BF 1E 00 00 00 " };
    QTest::newRow("window tracking cancelled")
        << "Window_Track_Value"
        << "0" << QStringList { "W 0A A0 00 00 00 00 00 00 C0 3F 00 00 40 3F 1E 00 00 00 " };
    QTest::newRow("tracking time") << "Tarck_Time_Value"
                                   << "0"
                                   << QStringList {
                                          "W 0A A0 01 00 00 00 00 00 C0 3F 00 00 40 3F 00 00 00 00 "
                                      };
}

void tst_Houtai::hartSave()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, writes);
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    if (!field.isEmpty())
        enter(field, value);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), writes);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);

    // Until the next read, a second save sends the same groups again.
    m_link->sent.clear();
    m_page->Save_Parameters();
    QCOMPARE(m_link->hartRequests(), writes);

    // What was written is what a new read shows.
    if (!writes.isEmpty()) {
        m_page->Read_Parameters();
        if (auto *c = combo(field))
            QCOMPARE(c->currentIndex(), value.toInt());
        else
            QCOMPARE(edit(field)->text().toDouble(), value.toDouble());
        m_link->sent.clear();
        m_page->Save_Parameters();
        QCOMPARE(m_link->hartRequests(), QStringList());
    }
}

void tst_Houtai::hartSaveRefused_data()
{
    QTest::addColumn<int>("readOn"); // the road of the read before the save; -1: none
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::newRow("before a read") << -1 << ""
                                   << ""
                                   << "提示 | 请先读取一次！";
    QTest::newRow("after a read on the other road") << 1 << ""
                                                    << ""
                                                    << "提示 | 请先读取一次！";
    QTest::newRow("unfinished minus") << 0 << "Precision_Calibration_Value"
                                      << "-"
                                      << "Setup failed | The entered value is not a valid number!";
    QTest::newRow("lone point") << 0 << "Window_Start_Value"
                                << "."
                                << "Setup failed | The entered value is not a valid number!";
    QTest::newRow("a float too large") << 0 << "Window_Width_Value"
                                       << "1e39"
                                       << "Setup failed | The entered value is not a valid number!";
    QTest::newRow("letters in a count") << 0 << "Smoothing_Times_Value"
                                        << "1x"
                                        << "Setup failed | The entered value is not a valid number!";
}

void tst_Houtai::hartSaveRefused()
{
    QFETCH(int, readOn);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, box);
    if (readOn >= 0) {
        comInfo.nProtocol = readOn;
        m_page->Start_Read();
    }
    comInfo.nProtocol = 0;
    edit("Smoothing_Times_Value")->setText("20"); // a change the refusal must not send
    if (!field.isEmpty())
        enter(field, value);
    m_link->sent.clear();
    m_link->brackets.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QCOMPARE(m_link->sent, QStringList());
    QCOMPARE(m_link->brackets, QList<int>());
}

void tst_Houtai::hartNanFromTheGaugeGoesBackUntouched()
{
    comInfo.nProtocol = 0;
    m_link->store.setHartValue("0A A0", QByteArray::fromHex("010000000000c07f0000403f1e000000"));
    m_page->Start_Read();
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("nan"));
    edit("Tarck_Time_Value")->setText("31");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(
        m_link->hartRequests(), QStringList({ "W 0A A0 01 00 00 00 00 00 C0 7F 00 00 40 3F 1F 00 00 00 " }));
    // Typed by the user, it is no number.
    edit("Window_Width_Value")->setText("nan");
    edit("Window_Width_Value")->setText("inf");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }),
        QStringLiteral("Setup failed | The entered value is not a valid number!"));
    QCOMPARE(m_link->sent, QStringList());
}

void tst_Houtai::hartWriteGivenUp()
{
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    edit("Precision_Calibration_Value")->setText("2");
    edit("Smoothing_Times_Value")->setText("20");
    m_link->giveUpWrites = true;
    m_link->sent.clear();
    m_link->brackets.clear();
    // The engine says nothing about a write outside a page operation: the page does.
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kCommunicationError);
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 01 A0 00 00 00 00 00 00 00 40 " }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(edit("Precision_Calibration_Value")->isEnabled());
}

// --- RS-485 -------------------------------------------------------------------------

void tst_Houtai::rs485ReadFillsThePage()
{
    comInfo.nProtocol = 1;
    m_page->Start_Read();
    QCOMPARE(m_link->modbusRequests(), kRs485Chain);
    QCOMPARE(nSlaveAddr, 5);
    QCOMPARE(edit("Precision_Calibration_Value")->text(), QStringLiteral("1.004"));
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 1);
    QCOMPARE(combo("Show_Enhance_Value")->currentIndex(), 1);
    QCOMPARE(edit("Smoothing_Width_Value")->text(), QStringLiteral("3.500"));
    // Empty first, then fill, in 0x0078.
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("4"));
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("6"));
    QCOMPARE(edit("Smoothing_Times_Value")->text(), QStringLiteral("9"));
    QCOMPARE(combo("Window_Track_Value")->currentIndex(), 1);
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("0.500"));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QStringLiteral("25"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // Any value but 0 is the second item.
    m_link->store.setModbusReadBlock(0x0054, QByteArray::fromHex("0200"));
    m_page->Read_Parameters();
    QCOMPARE(combo("Relay_Set_Value")->currentIndex(), 1);
}

void tst_Houtai::rs485Save_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("frame"); // without the CRC
    QTest::addColumn<QString>("shown"); // after the next read
    QTest::newRow("precision 1.0, least significant byte first")
        << "Precision_Calibration_Value"
        << "1.0"
        << "05 10 00 22 00 04 08 00 00 00 00 00 00 f0 3f"
        << "1";
    QTest::newRow("precision -1.5") << "Precision_Calibration_Value"
                                    << "-1.5"
                                    << "05 10 00 22 00 04 08 00 00 00 00 00 00 f8 bf"
                                    << "-1.5";
    QTest::newRow("relay on, function 06") << "Relay_Set_Value"
                                           << "0"
                                           << "05 06 00 20 00 00"
                                           << "0";
    QTest::newRow("no display enhancement, big-endian") << "Show_Enhance_Value"
                                                        << "0"
                                                        << "05 10 00 35 00 02 04 00 00 00 00"
                                                        << "0";
    QTest::newRow("smoothing width, big-endian") << "Smoothing_Width_Value"
                                                 << "4.5"
                                                 << "05 10 00 36 00 02 04 40 90 00 00"
                                                 << "4.500";
    QTest::newRow("smoothing width to four decimals") << "Smoothing_Width_Value"
                                                      << "0.12346"
                                                      << "05 10 00 36 00 02 04 3d fc ed 91"
                                                      << "0.123";
    QTest::newRow("fill count: empty then fill, each least significant byte first")
        << "Fill_exception_Times_Value"
        << "9"
        << "05 10 00 37 00 04 08 04 00 00 00 09 00 00 00"
        << "9";
    QTest::newRow("smoothing count, big-endian") << "Smoothing_Times_Value"
                                                 << "12"
                                                 << "05 10 00 39 00 02 04 00 00 00 0c"
                                                 << "12";
    QTest::newRow("window start: the block, least significant byte first")
        << "Window_Start_Value"
        << "1"
        << "05 10 00 38 00 08 10 01 00 00 00 00 00 00 40 00 00 80 3f 19 00 00 00"
        << "1.000";
    QTest::newRow("window tracking cancelled")
        << "Window_Track_Value"
        << "0"
        << "05 10 00 38 00 08 10 00 00 00 00 00 00 00 40 00 00 00 3f 19 00 00 00"
        << "0";
}

void tst_Houtai::rs485Save()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, frame);
    QFETCH(QString, shown);
    comInfo.nProtocol = 1;
    m_page->Start_Read();
    enter(field, value);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kSaved);
    QCOMPARE(m_link->modbusFrames(), QStringList({ spacedWithCrc(QByteArray::fromHex(frame.toLatin1())) }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);

    // Read back big-endian through the gauge's own registers.
    m_page->Read_Parameters();
    if (auto *c = combo(field))
        QCOMPARE(QString::number(c->currentIndex()), shown);
    else
        QCOMPARE(edit(field)->text(), shown);
    QCOMPARE(
        withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("Setup failed | No parameter changes"));
}

void tst_Houtai::rs485NothingChanged()
{
    comInfo.nProtocol = 1;
    comInfo.nLanguage = 1;
    m_link->store.setModbusReadBlock(0x0078, QByteArray::fromHex("0000000500000007"));
    m_page->Start_Read();
    QCOMPARE(edit("Empty_Exception_Times_Value")->text(), QStringLiteral("5"));
    QCOMPARE(edit("Fill_exception_Times_Value")->text(), QStringLiteral("7"));
    // The same number in another text, an emptied field and a combo changed
    // back are no changes.
    edit("Window_Width_Value")->setText("2");
    edit("Smoothing_Times_Value")->clear();
    combo("Relay_Set_Value")->setCurrentIndex(0);
    combo("Relay_Set_Value")->setCurrentIndex(1);
    m_link->sent.clear();
    m_link->brackets.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("设置失败 | 没有参数修改"));
    QCOMPARE(m_link->sent, QStringList());
    QCOMPARE(m_link->brackets, QList<int>());
    QCOMPARE(nRecvPage, 8);
}

void tst_Houtai::rs485ReadFailures_data()
{
    QTest::addColumn<int>("quietAt"); // index of the Modbus request left unanswered; -1: none
    QTest::addColumn<QByteArray>(
        "reply007a"); // the gauge's reply for 0x007A instead of its own; empty: its own
    QTest::addColumn<int>("requests");
    QTest::newRow("no reply for 0x0077") << 5 << QByteArray() << 6;
    QTest::newRow("0x007A with a bad CRC") << -1 << QByteArray::fromHex("0503040000000100ff") << 9;
}

void tst_Houtai::rs485ReadFailures()
{
    QFETCH(int, quietAt);
    QFETCH(QByteArray, reply007a);
    QFETCH(int, requests);
    comInfo.nProtocol = 1;
    m_link->quietModbusAt = quietAt;
    if (!reply007a.isEmpty())
        m_link->tamper
            = [&](const QByteArray &reply) { return message.usComm == 0x007A ? reply007a : reply; };
    QCOMPARE(withBox([&] { m_page->Start_Read(); }), kCommunicationError);
    QCOMPARE(m_link->modbusRequests(), kRs485Chain.mid(0, requests));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QString());
    QVERIFY(edit("Tarck_Time_Value")->isEnabled());
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | 请先读取一次！"));
}

void tst_Houtai::rs485ValuesThatDidNotArrive()
{
    // The window block comes with 12 of its 16 bytes: the tracking time is unknown.
    comInfo.nProtocol = 1;
    m_link->shortenModbusReplies(0x007A, QByteArray::fromHex("000000014000000000000000"));
    QCOMPARE(withBox([&] { m_page->Start_Read(); }), QString());
    QCOMPARE(m_link->modbusRequests(), kRs485Chain);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(combo("Window_Track_Value")->currentIndex(), 1);
    QCOMPARE(edit("Window_Width_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(edit("Window_Start_Value")->text(), QStringLiteral("0.000"));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QString());

    // The block goes whole: not with a value the gauge never sent, and the
    // save says so.
    m_link->tamper = nullptr;
    edit("Window_Width_Value")->setText("3");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kBlockNotWholeBox);
    QVERIFY(m_link->sent.isEmpty());

    // Once the user has entered it too, the block is written.
    edit("Tarck_Time_Value")->setText("30");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kSaved);
    QCOMPARE(m_link->modbusFrames(),
        QStringList({ spacedWithCrc(QByteArray::fromHex("05100038000810"
                                                        "010000000000404000000000"
                                                        "1e000000")) }));
    QCOMPARE(edit("Tarck_Time_Value")->text(), QStringLiteral("30"));
}

void tst_Houtai::rs485FailedWriteIsSentAgain_data()
{
    // What the gauge answers to the second write (0x0038); empty: nothing.
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("no reply") << QByteArray();
    QTest::newRow("exception reply") << withCrc(QByteArray::fromHex("059002"));
    QTest::newRow("echo too short") << withCrc(QByteArray::fromHex("0510003800"));
}

void tst_Houtai::rs485FailedWriteIsSentAgain()
{
    QFETCH(QByteArray, reply);
    comInfo.nProtocol = 1;
    m_page->Start_Read();
    edit("Smoothing_Width_Value")->setText("4.5");
    edit("Tarck_Time_Value")->setText("40");
    if (reply.isEmpty())
        m_link->quietModbusAt = m_link->modbusCount + 1; // the second write
    else
        m_link->tamper = [&](const QByteArray &own) { return message.usComm == 0x0038 ? reply : own; };
    m_link->sent.clear();
    m_link->brackets.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kCommunicationError);
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0036", "10 0038" }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(edit("Tarck_Time_Value")->text(), QStringLiteral("40"));

    // The acknowledged write is not sent again; the other one is.
    m_link->tamper = nullptr;
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kSaved);
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0038" }));
    QCOMPARE(
        m_link->store.modbusWriteBlock(16, 0x0038), QByteArray::fromHex("01000000000000400000003f28000000"));
}

QTEST_MAIN(tst_Houtai)
#include "tst_houtai.moc"
