// The service page against PageLink (answers at once from the simulated
// gauge's store): both read chains, the saves with their encodings and
// warnings, the resets and the password dialog's write, and how each ends when
// the gauge fails it. End to end over the pseudo-terminal: tst_fuwu_*_e2e.

#include "fuwu.h"
#include "linkstate.h"
#include "mima.h"
#include "pagealone.h"
#include "servicedialog.h"
#include "testsupport.h"

#include "modbusframe.h"
#include "parameterstore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QValidator>
#include <QtTest>

#include <functional>

namespace {

QString frame(const char *bodyHex) { return spacedWithCrc(QByteArray::fromHex(bodyHex)); }

QString floatFrame(const char *head, float value)
{
    return spacedWithCrc(QByteArray::fromHex(head) + ParameterStore::floatBigEndian(value));
}

const QStringList kHartChain = { "R 52 06 ", "R 34 A0 ", "R 33 A0 ", "R 35 A0 ", "R 36 A0 ", "R 37 A0 ",
    "R 38 A0 ", "R 39 A0 ", "R 41 A0 ", "R 42 A0 ", "R 43 A0 ", "R 44 A0 ", "R 45 A0 " };

const QStringList k485Chain
    = { "03 0100", "03 000c", "03 0011", "03 000d", "03 0063", "03 0068", "03 005a", "03 0059", "03 005b",
          "03 005c", "03 005d", "03 005e", "03 0062", "03 005f", "03 0064", "03 0065", "03 0066", "03 0067" };

const char *const kEdits[]
    = { "Dist_Adjust_Value", "Echo_Intensity_Level_Value", "Material_Increase_Rate_Value",
          "Material_Decrease_Rate_Value", "Filter_Curve_Uplift_Value", "Echo_Eval_THR_Value",
          "Reliability_Value", "Low_Percent_Thr_Value", "High_Percent_Thr_Value", "Action_Delay_Time_Value" };

} // namespace

class tst_Fuwu : public QObject, public PageAlone<fuwu> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndEnglishTexts();
    void validators_data();
    void validators();

    void hartReadFillsThePage();
    void hartSave_data();
    void hartSave();
    void hartSaveRefused_data();
    void hartSaveRefused();
    void hartRepliesThatFitNoStep_data();
    void hartRepliesThatFitNoStep();
    void hartWriteGivenUp();
    void hartResets_data();
    void hartResets();

    void rs485ReadFillsThePage();
    void rs485SaveFrames_data();
    void rs485SaveFrames();
    void rs485Feet();
    void rs485SignedIntegers_data();
    void rs485SignedIntegers();
    void rs485SaveAfterBrokenRead();
    void rs485ValuesThatDidNotArrive_data();
    void rs485ValuesThatDidNotArrive();
    void rs485RangeWarnings_data();
    void rs485RangeWarnings();
    void showRangeError_data();
    void showRangeError();
    void rs485Resets_data();
    void rs485Resets();
    void rs485ResetAcknowledgedTwice();

    void untouchedNonNumbersFromTheGauge_data();
    void untouchedNonNumbersFromTheGauge();

    void password_data();
    void password();
    void everyPressGivesADialog();

private:
    void startRead(int protocol);
};

void tst_Fuwu::init() { openPage(); }

void tst_Fuwu::cleanup() { closePage(); }

void tst_Fuwu::startRead(int protocol)
{
    comInfo.nProtocol = protocol;
    m_page->Start_Read();
}

void tst_Fuwu::formAndEnglishTexts()
{
    QStringList edits;
    for (QLineEdit *e : m_page->findChildren<QLineEdit *>())
        edits << e->objectName();
    QStringList expected;
    for (const char *name : kEdits)
        expected << name;
    QCOMPARE(edits, expected << "Sensor_Tag_Value");
    QVERIFY(edit("Sensor_Tag_Value")->isReadOnly());
    QList<QWidget *> captionsAndButtons;
    for (QLabel *l : m_page->findChildren<QLabel *>())
        captionsAndButtons << l;
    for (QPushButton *b : m_page->findChildren<QPushButton *>())
        captionsAndButtons << b;
    for (const QWidget *w : std::as_const(captionsAndButtons)) {
        QCOMPARE(w->font().family(), QStringLiteral("Microsoft YaHei UI"));
        QVERIFY2(w->font().pointSize() == 9, qPrintable(w->objectName()));
    }
    QCOMPARE(combo("Relay_Status_Value")->itemText(1), QStringLiteral("启用"));
    // Nothing read yet: no combo offers a value a save could take for the user's.
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), -1);
    for (QWidget *w : m_page->findChildren<QWidget *>())
        if (!w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            QVERIFY2(w->mapTo(m_page, QPoint(w->width(), 0)).x() <= 522, qPrintable(w->objectName()));

    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    fuwu page;
    const auto label = [&](const char *name) { return page.findChild<QLabel *>(name)->text(); };
    QCOMPARE(label("Dist_Adjust"), QStringLiteral("Dist. Adjust"));
    QCOMPARE(label("Echo_Eval_THR"), QStringLiteral("Echo Eval. THR."));
    QCOMPARE(label("SenserTag"), QStringLiteral("Model Number"));
    QCOMPARE(page.findChild<QPushButton *>("BTN_Reset_Fty")->text(), QStringLiteral("Reset FTY. Settings"));
    QCOMPARE(page.findChild<QComboBox *>("Automatic_Gain_Value")->itemText(0), QStringLiteral("Close"));
    PageLink link(&page);
    comInfo.nProtocol = 0;
    QCOMPARE(withBox([&] { page.Save_Parameters(); }), QStringLiteral("6045 | Please read it first!"));
    page.Start_Read();
    QCOMPARE(
        withBox([&] { QTest::mouseClick(page.findChild<QPushButton *>("BTN_Reset_Basic"), Qt::LeftButton); }),
        QStringLiteral("6045 | Recovery Successfully!"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Fuwu::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partly = QValidator::Intermediate, no = QValidator::Invalid;
    QTest::newRow("offset -50.000") << "Dist_Adjust_Value"
                                    << "-50.000" << ok;
    QTest::newRow("offset 49.999") << "Dist_Adjust_Value"
                                   << "49.999" << ok;
    QTest::newRow("offset 50.001") << "Dist_Adjust_Value"
                                   << "50.001" << no;
    QTest::newRow("offset without point") << "Dist_Adjust_Value"
                                          << "5" << partly;
    QTest::newRow("intensity 9") << "Echo_Intensity_Level_Value"
                                 << "9" << ok;
    QTest::newRow("intensity 10") << "Echo_Intensity_Level_Value"
                                  << "10" << no;
    QTest::newRow("speed 1000.0") << "Material_Increase_Rate_Value"
                                  << "1000.0" << ok;
    QTest::newRow("speed 0.000") << "Material_Decrease_Rate_Value"
                                 << "0.000" << no;
    QTest::newRow("speed 0.0") << "Material_Decrease_Rate_Value"
                               << "0.0" << ok;
    QTest::newRow("uplift 100") << "Filter_Curve_Uplift_Value"
                                << "100" << ok;
    QTest::newRow("uplift 5 while typing") << "Filter_Curve_Uplift_Value"
                                           << "5" << partly;
    QTest::newRow("uplift 05") << "Filter_Curve_Uplift_Value"
                               << "05" << no;
    QTest::newRow("delay 101") << "Action_Delay_Time_Value"
                               << "101" << no;
    QTest::newRow("threshold 99") << "Echo_Eval_THR_Value"
                                  << "99" << ok;
    QTest::newRow("threshold 100") << "Reliability_Value"
                                   << "100" << no;
}

void tst_Fuwu::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    QVERIFY(edit(field)->validator());
    QCOMPARE(validation(field, text), state);
}

// --- HART ----------------------------------------------------------------------------

void tst_Fuwu::hartReadFillsThePage()
{
    strSensorTag = "TAGH";
    startRead(0);
    QCOMPARE(m_link->hartRequests(), kHartChain);
    const QStringList shown = { "-0.500", "6", "1.250", "2.500", "12", "35", "15", "25", "75", "12" };
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(edit(kEdits[i])->text(), shown.at(i));
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), 1);
    QCOMPARE(combo("Relay_Status_Value")->currentIndex(), 1);
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TAGH"));
    QCOMPARE(strHartPassword, QStringLiteral("01363534333231"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QVERIFY(button("BTN_Reset_Basic")->isEnabled());

    // Signs and codes as the gauge may send them: a closing threshold's sign is
    // dropped, a negative zero is no negative number, a code byte reads as the byte.
    m_link->store.setHartFloat("42 A0", -30.0f);
    m_link->store.setHartValue("52 06", QByteArray::fromHex("01000080"));
    m_link->store.setHartValue("33 A0", QByteArray::fromHex("12"));
    m_page->Read_Parameters();
    QCOMPARE(edit("Low_Percent_Thr_Value")->text(), QStringLiteral("30"));
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("0.000"));
    QCOMPARE(edit("Echo_Intensity_Level_Value")->text(), QStringLiteral("18"));
}

void tst_Fuwu::hartSave_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("nothing changed") << QStringList() << QStringList() << QStringList();
    QTest::newRow("negative offset") << QStringList { "Dist_Adjust_Value" } << QStringList { "-1.500" }
                                     << QStringList { "W 52 06 00 00 C0 BF " };
    QTest::newRow("zero offset") << QStringList { "Dist_Adjust_Value" } << QStringList { "0" }
                                 << QStringList { "W 52 06 00 00 00 00 " };
    QTest::newRow("same number, other text")
        << QStringList { "Material_Increase_Rate_Value" } << QStringList { "1.25" }
        << QStringList { "W 35 A0 00 00 A0 3F " };
    QTest::newRow("emptied field is left alone")
        << QStringList { "Reliability_Value" } << QStringList { "" } << QStringList();
    QTest::newRow("intensity") << QStringList { "Echo_Intensity_Level_Value" } << QStringList { "7" }
                               << QStringList { "W 33 A0 07 " };
    QTest::newRow("uplift") << QStringList { "Filter_Curve_Uplift_Value" } << QStringList { "50" }
                            << QStringList { "W 37 A0 00 00 48 42 " };
    QTest::newRow("evaluation threshold") << QStringList { "Echo_Eval_THR_Value" } << QStringList { "50" }
                                          << QStringList { "W 38 A0 32 00 00 00 " };
    QTest::newRow("high threshold") << QStringList { "High_Percent_Thr_Value" } << QStringList { "90" }
                                    << QStringList { "W 43 A0 00 00 B4 42 " };
    QTest::newRow("the page's order") << QStringList { "Relay_Status_Value", "Automatic_Gain_Value",
        "Action_Delay_Time_Value", "Dist_Adjust_Value", "Material_Decrease_Rate_Value" }
                                      << QStringList { "0", "0", "99", "2.000", "3.5" }
                                      << QStringList { "W 52 06 00 00 00 40 ", "W 36 A0 00 00 60 40 ",
                                             "W 44 A0 63 00 00 00 ", "W 34 A0 00 ", "W 41 A0 00 " };
}

void tst_Fuwu::hartSave()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    QFETCH(QStringList, writes);
    startRead(0);
    for (int i = 0; i < fields.size(); ++i)
        enter(fields.at(i), values.at(i));
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), writes);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // What was written is what a new read shows.
    m_page->Read_Parameters();
    for (int i = 0; i < fields.size(); ++i) {
        if (values.at(i).isEmpty())
            continue;
        if (QComboBox *c = combo(fields.at(i)))
            QCOMPARE(c->currentIndex(), values.at(i).toInt());
        else
            QCOMPARE(edit(fields.at(i))->text().toFloat(), values.at(i).toFloat());
    }
}

void tst_Fuwu::hartSaveRefused_data()
{
    QTest::addColumn<int>("readUntil"); // HART reads answered before the engine gives up; -1 all
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::newRow("before a read") << 0 << ""
                                   << " | 请先读取一次！";
    QTest::newRow("read broken off before the password") << 12 << ""
                                                         << " | 请先读取一次！";
    QTest::newRow("unfinished minus") << -1 << "-"
                                      << "Setup failed | The entered value is not a valid number!";
}

void tst_Fuwu::hartSaveRefused()
{
    QFETCH(int, readUntil);
    QFETCH(QString, value);
    QFETCH(QString, box);
    m_link->giveUpHartReadAt = readUntil;
    if (readUntil != 0)
        withBox([&] { startRead(0); });
    comInfo.nProtocol = 0;
    if (!value.isEmpty())
        edit("Dist_Adjust_Value")->setText(value);
    m_link->sent.clear();
    m_link->brackets.clear();

    const QString shown = withBox([&] { m_page->Save_Parameters(); });
    QVERIFY2(shown.endsWith(box), qPrintable(shown));
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty());
}

void tst_Fuwu::hartRepliesThatFitNoStep_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QByteArray>("offset"); // the store's "52 06" payload
    QTest::addColumn<bool>("completes");
    QTest::newRow("three other commands, then the right one") << 3 << QByteArray() << true;
    QTest::newRow("four other commands") << 4 << QByteArray() << false;
    QTest::newRow("a float of three bytes") << 0 << QByteArray::fromHex("0000c0") << false;
}

void tst_Fuwu::hartRepliesThatFitNoStep()
{
    QFETCH(int, wrong);
    QFETCH(QByteArray, offset);
    QFETCH(bool, completes);
    m_link->wrongCommands = wrong;
    if (!offset.isEmpty())
        m_link->store.setHartValue("52 06", offset);
    comInfo.nProtocol = 0;
    const QString shown = withBox([&] { m_page->Start_Read(); });

    QCOMPARE(m_link->hartRequests().mid(0, 4), QStringList(4, "R 52 06 "));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QVERIFY(button("BTN_Password_Set")->isEnabled());
    if (completes) {
        QCOMPARE(m_link->hartRequests().size(), 4 + 12);
        QCOMPARE(shown, QString());
        QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("-0.500"));
    } else {
        QCOMPARE(m_link->hartRequests().size(), 4);
        QCOMPARE(shown, QStringLiteral("提示 | Communication error"));
        QCOMPARE(edit("Dist_Adjust_Value")->text(), QString());
    }
}

void tst_Fuwu::hartWriteGivenUp()
{
    startRead(0);
    edit("Dist_Adjust_Value")->setText("1.000");
    edit("Reliability_Value")->setText("20");
    m_link->giveUpWrites = true;
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 52 06 00 00 80 3F " })); // the save stopped there
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(edit("Reliability_Value")->isEnabled());
}

void tst_Fuwu::hartResets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("gaugeAnswers");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("box");
    QTest::newRow("basic") << "BTN_Reset_Basic" << true << "W 3E A0 01 "
                           << "提示 | 恢复成功！";
    QTest::newRow("factory") << "BTN_Reset_Fty" << true << "W 3E A0 02 "
                             << "提示 | 复位成功！";
    QTest::newRow("factory, no answer") << "BTN_Reset_Fty" << false << "W 3E A0 02 "
                                        << "提示 | Communication error";
}

void tst_Fuwu::hartResets()
{
    QFETCH(QString, button);
    QFETCH(bool, gaugeAnswers);
    QFETCH(QString, write);
    QFETCH(QString, box);
    startRead(0);
    edit("Reliability_Value")->setText("33");
    m_link->giveUpWrites = !gaugeAnswers;
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { QTest::mouseClick(this->button(button), Qt::LeftButton); }), box);
    QCOMPARE(m_link->hartRequests(), QStringList { write });
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    // No new read: the page keeps what it showed.
    QCOMPARE(edit("Reliability_Value")->text(), QStringLiteral("33"));
}

// --- RS-485 ---------------------------------------------------------------------------

void tst_Fuwu::rs485ReadFillsThePage()
{
    std::memcpy(szSensorTag, "TAG485", 7);
    startRead(1);
    QCOMPARE(m_link->modbusRequests(), k485Chain);
    QCOMPARE(m_link->modbusFrames().at(5), frame("050300680004"));
    const QStringList shown = { "0.250", "5", "1.5", "2.25", "15", "40", "20", "20", "80", "10" };
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(edit(kEdits[i])->text(), shown.at(i));
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), 1);
    QCOMPARE(combo("Relay_Status_Value")->currentIndex(), 1);
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TAG485"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("123456"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // The gauge's other formats: a signed intensity, codes the page does not know.
    m_link->store.setModbusReadBlock(0x0059, QByteArray::fromHex("fe00"));
    m_link->store.setModbusReadBlock(0x0064, QByteArray::fromHex("0700"));
    m_link->store.setModbusReadFloat(0x005B, 1.0f / 3);
    m_page->Read_Parameters();
    QCOMPARE(edit("Echo_Intensity_Level_Value")->text(), QStringLiteral("-2"));
    QCOMPARE(combo("Relay_Status_Value")->currentIndex(), 1);
    QCOMPARE(edit("Material_Increase_Rate_Value")->text(), QStringLiteral("0.333333"));
}

void tst_Fuwu::rs485SaveFrames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sent");
    QTest::newRow("offset") << "Dist_Adjust_Value"
                            << "-1.500" << floatFrame("05100006000204", -1.5f);
    QTest::newRow("gain off") << "Automatic_Gain_Value"
                              << "0" << frame("050600230000");
    QTest::newRow("intensity") << "Echo_Intensity_Level_Value"
                               << "7" << frame("050600220007");
    QTest::newRow("filling") << "Material_Increase_Rate_Value"
                             << "3.5" << floatFrame("05100025000204", 3.5f);
    QTest::newRow("emptying") << "Material_Decrease_Rate_Value"
                              << "0.001" << floatFrame("05100026000204", 0.001f);
    QTest::newRow("uplift") << "Filter_Curve_Uplift_Value"
                            << "0" << floatFrame("05100027000204", 0.0f);
    QTest::newRow("evaluation") << "Echo_Eval_THR_Value"
                                << "50" << frame("0510002800020400000032");
    QTest::newRow("reliability") << "Reliability_Value"
                                 << "99" << frame("0510002900020400000063");
    QTest::newRow("relay off") << "Relay_Status_Value"
                               << "0" << frame("050600260000");
    QTest::newRow("low") << "Low_Percent_Thr_Value"
                         << "30" << floatFrame("05100031000204", 30.0f);
    QTest::newRow("high") << "High_Percent_Thr_Value"
                          << "100" << floatFrame("05100032000204", 100.0f);
    QTest::newRow("delay") << "Action_Delay_Time_Value"
                           << "100" << frame("0510003300020400000064");
}

void tst_Fuwu::rs485SaveFrames()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, sent);
    startRead(1);
    enter(field, value);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(), QStringList { sent });
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);

    // Nothing else is written again; a new read shows what the gauge took.
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QVERIFY(m_link->modbusFrames().isEmpty());
    m_page->Read_Parameters();
    if (QComboBox *c = combo(field))
        QCOMPARE(c->currentIndex(), value.toInt());
    else
        QCOMPARE(edit(field)->text().toFloat(), value.toFloat());
}

void tst_Fuwu::rs485Feet()
{
    m_link->store.setModbusReadBlock(0x000C, QByteArray::fromHex("0200"));
    m_link->store.setModbusReadFloat(0x0011, 1.0f);
    startRead(1);
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("3.281"));

    // Untouched, nothing goes out, though 3.281 ft is not quite 1 m.
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QVERIFY(m_link->modbusFrames().isEmpty());

    edit("Dist_Adjust_Value")->setText("32.809");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }),
        QStringLiteral("Setup failed | The current deviation value exceeds the reasonable range! Reasonable "
                       "range is 0~32.808"));
    QVERIFY(m_link->modbusFrames().isEmpty());

    // Written in metres, multiplied and not rounded.
    edit("Dist_Adjust_Value")->setText("32.808");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(), QStringList { floatFrame("05100006000204", float(32.808f * 0.3048)) });
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("32.808"));
}

void tst_Fuwu::rs485SignedIntegers_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("box");
    QTest::newRow("evaluation threshold")
        << 0x005E << "Echo_Eval_THR_Value"
        << "Setup failed | Echo eval. THR. out of range! Reasonable range is 0~99";
    QTest::newRow("reliability") << 0x005F << "Reliability_Value"
                                 << "Setup failed | Reliability out of range! Reasonable range is 0~99";
    QTest::newRow("delay") << 0x0067 << "Action_Delay_Time_Value"
                           << "Setup failed | ction delay out of range! Reasonable range is 0~100";
}

void tst_Fuwu::rs485SignedIntegers()
{
    QFETCH(int, reg);
    QFETCH(QString, field);
    QFETCH(QString, box);
    m_link->store.setModbusReadBlock(quint16(reg), QByteArray::fromHex("ffffffff"));
    startRead(1);
    QCOMPARE(edit(field)->text(), QStringLiteral("-1"));

    // Out of range even untouched: nothing goes out until it is mended.
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QVERIFY(m_link->modbusFrames().isEmpty());
    edit(field)->setText("0");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames().size(), 1);
}

void tst_Fuwu::rs485SaveAfterBrokenRead()
{
    startRead(1);
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QStringLiteral("0.250"));
    // Changed at the gauge; the next read takes it and breaks off at the register after.
    m_link->store.setModbusReadFloat(0x0011, 0.75f);
    m_link->quietModbusAt = m_link->modbusCount + 3;
    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(edit("Dist_Adjust_Value")->text(), QString());

    // The user types the old value back: the gauge does not hold it, so it goes out.
    m_link->quietModbusAt = -1;
    edit("Dist_Adjust_Value")->setText("0.250");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(), QStringList { floatFrame("05100006000204", 0.25f) });
}

void tst_Fuwu::rs485ValuesThatDidNotArrive_data()
{
    QTest::addColumn<int>("reg"); // its reply carries only `data`
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("unknown"); // the field left empty; "": none
    QTest::newRow("filling speed with 2 of its 4 bytes")
        << 0x005B << QByteArray::fromHex("3fc0") << "Material_Increase_Rate_Value";
    QTest::newRow("evaluation threshold without data") << 0x005E << QByteArray() << "Echo_Eval_THR_Value";
    QTest::newRow("automatic gain without data") << 0x005A << QByteArray() << "Automatic_Gain_Value";
    QTest::newRow("password with 4 of its 7 bytes") << 0x0068 << QByteArray::fromHex("01313233") << "";
}

void tst_Fuwu::rs485ValuesThatDidNotArrive()
{
    QFETCH(int, reg);
    QFETCH(QByteArray, data);
    QFETCH(QString, unknown);
    m_link->shortenModbusReplies(reg, data);
    QCOMPARE(withBox([&] { startRead(1); }), QString());
    QCOMPARE(m_link->modbusRequests(), k485Chain);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    for (const char *name : kEdits)
        QCOMPARE(edit(name)->text().isEmpty(), unknown == name);
    QCOMPARE(combo("Automatic_Gain_Value")->currentIndex(), unknown == "Automatic_Gain_Value" ? -1 : 1);

    // Another change is saved alone: the unknown value is never written.
    m_link->tamper = nullptr;
    edit("Dist_Adjust_Value")->setText("1.5");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(), QStringList { floatFrame("05100006000204", 1.5f) });
}

void tst_Fuwu::rs485RangeWarnings_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::newRow("offset above 10") << 0 << "Dist_Adjust_Value"
                                     << "10.001"
                                     << "Setup failed | The current deviation value exceeds the reasonable "
                                        "range! Reasonable range is 0~10";
    QTest::newRow("offset in Chinese") << 1 << "Dist_Adjust_Value"
                                       << "11"
                                       << "设置失败 | 当前距离偏移值超过合理范围! 合理范围为0~10";
    QTest::newRow("negative offset passes") << 0 << "Dist_Adjust_Value"
                                            << "-45.000"
                                            << "";
    QTest::newRow("intensity")
        << 0 << "Echo_Intensity_Level_Value"
        << "12"
        << "Setup failed | The value of the echo intensity exceeds the reasonable range! "
           "Reasonable range0~9";
    QTest::newRow("filling 0.0") << 0 << "Material_Increase_Rate_Value"
                                 << "0.0"
                                 << "Setup failed | The filling speed exceeds the reasonable range.! "
                                    "Reasonable range0.001~1000";
    QTest::newRow("emptying in Chinese") << 1 << "Material_Decrease_Rate_Value"
                                         << "1000.5"
                                         << "设置失败 | 排空速度值超过合理范围! 合理范围为0.001~1000";
    QTest::newRow("uplift") << 0 << "Filter_Curve_Uplift_Value"
                            << "101"
                            << "Setup failed | The filter curve uplift exceeds the reasonable range.! "
                               "Reasonable range0~100";
    QTest::newRow("evaluation") << 0 << "Echo_Eval_THR_Value"
                                << "100"
                                << "Setup failed | Echo eval. THR. out of range! Reasonable range is 0~99";
    QTest::newRow("reliability in Chinese") << 1 << "Reliability_Value"
                                            << "100"
                                            << "设置失败 | 可靠性阈值超过合理范围! 合理范围为0~99";
    QTest::newRow("low") << 0 << "Low_Percent_Thr_Value"
                         << "100.5"
                         << "Setup failed | Low percent Thr. out of range! Reasonable range is 0~100";
    QTest::newRow("high") << 0 << "High_Percent_Thr_Value"
                          << "101"
                          << "Setup failed | High percent Thr. out of range! Reasonable range is 0~100";
    QTest::newRow("delay") << 0 << "Action_Delay_Time_Value"
                           << "101"
                           << "Setup failed | ction delay out of range! Reasonable range is 0~100";
    QTest::newRow("delay in Chinese") << 1 << "Action_Delay_Time_Value"
                                      << "101"
                                      << "设置失败 | 动作延迟超过合理范围! 合理范围为0~100";
}

void tst_Fuwu::rs485RangeWarnings()
{
    QFETCH(int, language);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, box);
    startRead(1);
    comInfo.nLanguage = language;
    // A change before the refused field is not written either.
    edit("Dist_Adjust_Value")->setText("1.000");
    enter(field, value);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->modbusFrames().isEmpty(), !box.isEmpty());
}

void tst_Fuwu::showRangeError_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("box");
    QTest::newRow("Chinese") << 1 << "回波评估阈值" << 0 << 99
                             << "设置失败 | 回波评估阈值超过合理范围! 合理范围为0~99";
    QTest::newRow("English") << 0 << "ction delay" << 0 << 100
                             << "Setup failed | ction delay out of range! Reasonable range is 0~100";
}

void tst_Fuwu::showRangeError()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, box);
    comInfo.nLanguage = language;
    QCOMPARE(withBox([&] { m_page->Show_Range_Error(name, min, max); }), box);
    QVERIFY(m_link->sent.isEmpty());
}

void tst_Fuwu::rs485Resets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("box");
    QTest::newRow("basic") << "BTN_Reset_Basic" << 0 << "" << frame("050600280001")
                           << "Operation is successful | The current modification parameter has been saved "
                              "successfully!";
    QTest::newRow("factory in Chinese")
        << "BTN_Reset_Fty" << 1 << "" << frame("050600280002") << "操作成功 | 当前修改参数已保存成功!";
    QTest::newRow("no reply") << "BTN_Reset_Fty" << 0 << "quiet" << frame("050600280002")
                              << "提示 | Communication error";
    QTest::newRow("exception reply") << "BTN_Reset_Basic" << 0 << "exception" << frame("050600280001")
                                     << "提示 | Communication error";
}

void tst_Fuwu::rs485Resets()
{
    QFETCH(QString, button);
    QFETCH(int, language);
    QFETCH(QString, failure);
    QFETCH(QString, sent);
    QFETCH(QString, box);
    startRead(1);
    comInfo.nLanguage = language;
    edit("Reliability_Value")->setText("33");
    m_link->sent.clear();
    m_link->brackets.clear();
    if (failure == "quiet")
        m_link->quietModbusAt = m_link->modbusCount;
    if (failure == "exception")
        m_link->exceptionRegister = 0x0028;

    QCOMPARE(withBox([&] { QTest::mouseClick(this->button(button), Qt::LeftButton); }), box);
    QCOMPARE(m_link->modbusFrames(), QStringList { sent });
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(edit("Reliability_Value")->text(), QStringLiteral("33"));

    // The next save is a save again, not a reset.
    m_link->quietModbusAt = -1;
    m_link->exceptionRegister = -1;
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(), QStringList { frame("0510002900020400000021") });
}

void tst_Fuwu::rs485ResetAcknowledgedTwice()
{
    startRead(1);
    // The acknowledgement comes again while its box is up; each box is closed
    // at the next look.
    QList<QMessageBox *> boxes;
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (boxes.contains(box)) {
            box->buttons().constFirst()->click();
            return;
        }
        boxes << box;
        if (boxes.size() == 1)
            QTimer::singleShot(0, m_link, &PageLink::repeatModbusReply);
    });
    look.start();
    m_link->sent.clear();
    QTest::mouseClick(button("BTN_Reset_Fty"), Qt::LeftButton);

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->modbusFrames(), QStringList { frame("050600280002") });
}

// --- values that are no numbers ---------------------------------------------------------

void tst_Fuwu::untouchedNonNumbersFromTheGauge_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("source"); // HART command or Modbus register
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent"); // the save of the reliability threshold alone
    const QString hartReliability = "W 39 A0 1e 00 00 00 ";
    const QString rs485Reliability = frame("051000290002040000001e");
    QTest::newRow("HART offset NaN") << 0 << "Dist_Adjust_Value"
                                     << "52 06" << float(qQNaN()) << "nan" << hartReliability;
    QTest::newRow("HART filling speed minus infinity")
        << 0 << "Material_Increase_Rate_Value"
        << "35 A0" << float(-qInf()) << "-inf" << hartReliability;
    QTest::newRow("RS-485 offset infinity") << 1 << "Dist_Adjust_Value"
                                            << "0011" << float(qInf()) << "inf" << rs485Reliability;
    QTest::newRow("RS-485 uplift NaN") << 1 << "Filter_Curve_Uplift_Value"
                                       << "005d" << float(qQNaN()) << "nan" << rs485Reliability;
}

void tst_Fuwu::untouchedNonNumbersFromTheGauge()
{
    QFETCH(int, protocol);
    QFETCH(QString, field);
    QFETCH(QString, source);
    QFETCH(float, value);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    if (protocol == 1)
        m_link->store.setModbusReadFloat(quint16(source.toUInt(nullptr, 16)), value);
    else
        m_link->store.setHartFloat(source, value);
    startRead(protocol);
    QCOMPARE(edit(field)->text(), shown);

    // Left alone, it neither blocks the save nor goes back to the gauge.
    edit("Reliability_Value")->setText("30");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(protocol == 1 ? m_link->modbusFrames() : m_link->hartRequests(), QStringList { sent });

    // Typed by the user, it is no number.
    edit(field)->setText(shown == "nan" ? "inf" : "nan");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }),
        QStringLiteral("Setup failed | The entered value is not a valid number!"));
    QVERIFY(m_link->sent.isEmpty());
}

// --- password -------------------------------------------------------------------------

void tst_Fuwu::password_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<bool>("gaugeAnswers");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("box");
    QTest::newRow("HART, on") << 0 << 1 << true << "W 45 A0 01 41 42 43 78 79 7A "
                              << "提示 | 设置成功！重启设备生效！";
    QTest::newRow("HART, off, no answer") << 0 << 0 << false << "W 45 A0 00 41 42 43 78 79 7A "
                                          << "提示 | Communication error";
    QTest::newRow("RS-485, on") << 1 << 1 << true << frame("051000340004080141424378797a00") << "";
    QTest::newRow("RS-485, off, no answer")
        << 1 << 0 << false << frame("051000340004080041424378797a00") << "提示 | Communication error";
}

void tst_Fuwu::password()
{
    QFETCH(int, protocol);
    QFETCH(int, switchIndex);
    QFETCH(bool, gaugeAnswers);
    QFETCH(QString, sent);
    QFETCH(QString, box);
    startRead(protocol);
    const QString passwordBefore = strHartPassword;
    m_link->sent.clear();
    m_link->brackets.clear();
    m_link->giveUpWrites = !gaugeAnswers;
    if (!gaugeAnswers)
        m_link->quietModbusAt = m_link->modbusCount;

    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    QCOMPARE(openPasswordDialogs().size(), 1);
    QPointer<mima> dialog = openPasswordDialogs().first();
    QPushButton *ok = fillPasswordDialog(dialog, "ABCxyz", switchIndex);
    QCOMPARE(withBox([&] { QTest::mouseClick(ok, Qt::LeftButton); }), box);

    QCOMPARE(protocol == 1 ? m_link->modbusFrames() : m_link->hartRequests(), QStringList { sent });
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(button("BTN_Password_Set")->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (gaugeAnswers) {
        QVERIFY(!dialog); // closed and gone
        QCOMPARE(strHartPassword, QStringLiteral("0%1").arg(switchIndex) + "41424378797a");
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("ABCxyz"));
        QCOMPARE(nPasswordSwitch, switchIndex);
        if (protocol == 1) {
            // The gauge holds it: the next read finds it.
            QCOMPARE(m_link->store.modbusWriteBlock(0x10, 0x0034), QByteArray::fromHex("0141424378797a00"));
            std::memset(ucPassword, 0, sizeof ucPassword);
            m_page->Read_Parameters();
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("ABCxyz"));
        }
    } else {
        // Back with the entry as typed; the link state still holds the gauge's password.
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>("Password_Value")->text(), QStringLiteral("ABCxyz"));
        QCOMPARE(strHartPassword, passwordBefore);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6),
            protocol == 1 ? QByteArray("123456") : QByteArray(6, '\0'));
        dialog->close();
    }
}

void tst_Fuwu::everyPressGivesADialog()
{
    startRead(1);
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    const QList<mima *> dialogs = openPasswordDialogs();
    QCOMPARE(dialogs.size(), 2);
    // While an operation runs, no dialog can start another.
    QList<bool> enabledDuringRead;
    const QMetaObject::Connection watch
        = connect(m_page, &PageBase::Read_Save_Temp_Signal, this, [&](int flag) {
              if (flag == 1)
                  enabledDuringRead << dialogs.at(0)->isEnabled() << dialogs.at(1)->isEnabled();
          });
    m_page->Read_Parameters();
    disconnect(watch);
    QCOMPARE(enabledDuringRead, QList<bool>({ false, false }));
    QVERIFY(dialogs.at(0)->isEnabled() && dialogs.at(1)->isEnabled());
    // Each of them sets the password.
    m_link->sent.clear();
    QPushButton *ok = fillPasswordDialog(dialogs.at(0), "qwerty", 0);
    QCOMPARE(withBox([&] { QTest::mouseClick(ok, Qt::LeftButton); }), QString());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("qwerty"));
    QCOMPARE(openPasswordDialogs(), QList<mima *> { dialogs.at(1) });
    ok = fillPasswordDialog(dialogs.at(1), "asdfgh", 1);
    QCOMPARE(withBox([&] { QTest::mouseClick(ok, Qt::LeftButton); }), QString());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ucPassword), 6), QByteArray("asdfgh"));
    QCOMPARE(m_link->modbusFrames().size(), 2);
    QCOMPARE(openPasswordDialogs().size(), 0);
    // A dialog left open goes with the page.
    QTest::mouseClick(button("BTN_Password_Set"), Qt::LeftButton);
    QCOMPARE(openPasswordDialogs().size(), 1);
    // Both go with the page.
    delete m_link;
    m_link = nullptr;
    delete m_page;
    m_page = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(openPasswordDialogs().size(), 0);
}

QTEST_MAIN(tst_Fuwu)
#include "tst_fuwu.moc"
