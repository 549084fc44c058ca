// The current simulation page against PageLink, which answers at once from the
// simulated gauge's parameter store: its read chain and decodings, the saves
// and their refusals, the simulation's start, current and stop with their
// failures. The serial line itself is in tst_fangzhen_e2e.

#include "fangzhen.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"

#include "parameterstore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

const QStringList kReadChain = { "R 15 02 ", "R 14 02 ", "R 20 00 ", "R 21 00 " };
const QString kStop = QStringLiteral("W 96 09 00 00 00 00 00 00 ");

} // namespace

class tst_Fangzhen : public QObject, public PageAlone<fangzhen> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndEnglishTexts();
    void validator_data();
    void validator();

    void readFillsThePage_data();
    void readFillsThePage();
    void shortRepliesFitNoStep_data();
    void shortRepliesFitNoStep();
    void save_data();
    void save();
    void saveRefused_data();
    void saveRefused();
    void writeGivenUpEndsTheSave();
    void untouchedNonNumbersFromTheGauge_data();
    void untouchedNonNumbersFromTheGauge();

    void simulationStartCurrentAndStop();
    void simulationStartFails_data();
    void simulationStartFails();
    void stopGivenUpKeepsSimulating();
    void currentRefused_data();
    void currentRefused();

private:
    void read();
    void clearRecords();
};

void tst_Fangzhen::init() { openPage(); }

void tst_Fangzhen::cleanup() { closePage(); }

void tst_Fangzhen::read()
{
    comInfo.nProtocol = 0;
    m_page->Start_Read();
    clearRecords();
}

void tst_Fangzhen::clearRecords()
{
    m_link->sent.clear();
    m_link->brackets.clear();
}

void tst_Fangzhen::formAndEnglishTexts()
{
    QCOMPARE(m_page->size(), QSize(521, 511));
    QVERIFY(edit("Sensor_Tag_Value")->isReadOnly());
    QVERIFY(!edit("Current_Value")->isEnabled());
    QVERIFY(!button("BTN_Simulation_Output")->isEnabled());
    QCOMPARE(combo("Failure_Mode_Value")->itemText(3), QStringLiteral("4mA"));
    QCOMPARE(combo("Output_Mode_Value")->count(), 2);
    // Nothing read yet: no combo offers a value a save could take for the user's.
    QCOMPARE(combo("Output_Mode_Value")->currentIndex(), -1);
    // 9 pt throughout, but for the current, the tag's caption and the tag.
    const QMap<QString, int> larger { { "Current_Value", 11 }, { "SenserTag", 11 },
        { "Sensor_Tag_Value", 12 } };
    for (const char *name : { "Current", "Current_Value", "BTN_Simulation_Output", "BTN_Start_Simulation",
             "Compensation_4mA", "Compensation_20mA", "Compensation_4mA_Value", "Compensation_20mA_Value",
             "Current_Output", "Output_Mode_Value", "Failure_Mode_Value", "Failure_Mode", "SenserTag",
             "Sensor_Tag_Value", "Output_Mode" })
        QVERIFY2(m_page->findChild<QWidget *>(name)->font().pointSize() == larger.value(name, 9), name);

    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    fangzhen page;
    PageLink link(&page);
    const auto label = [&](const char *name) { return page.findChild<QLabel *>(name)->text(); };
    QCOMPARE(label("Current"), QStringLiteral("The Current Value"));
    QCOMPARE(label("Compensation_20mA"), QStringLiteral("20mA Compensation value"));
    QCOMPARE(label("SenserTag"), QStringLiteral("Model Number"));
    QCOMPARE(page.findChild<QComboBox *>("Failure_Mode_Value")->itemText(0), QStringLiteral("No Change"));
    auto *start = page.findChild<QPushButton *>("BTN_Start_Simulation");
    QCOMPARE(start->text(), QStringLiteral("Start Simulation"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(start->text(), QStringLiteral("Stop sim."));
    page.findChild<QLineEdit *>("Current_Value")->setText("x");
    QCOMPARE(withBox([&] {
        QTest::mouseClick(page.findChild<QPushButton *>("BTN_Simulation_Output"), Qt::LeftButton);
    }),
        QStringLiteral("6045 | Please enter a valid current value!"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(start->text(), QStringLiteral("Start sim."));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Fangzhen::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partly = QValidator::Intermediate, no = QValidator::Invalid;
    QTest::newRow("0.5") << "0.5" << ok;
    QTest::newRow("-1.25") << "-1.25" << ok;
    QTest::newRow("2.000") << "2.000" << ok;
    QTest::newRow("-2.0") << "-2.0" << ok;
    QTest::newRow("2.5") << "2.5" << no;
    QTest::newRow("1.2345") << "1.2345" << no;
    QTest::newRow("1 stays while typing") << "1" << partly;
    QTest::newRow("3") << "3" << no;
}

void tst_Fangzhen::validator()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    for (const char *name : { "Compensation_4mA_Value", "Compensation_20mA_Value" }) {
        QVERIFY(edit(name)->validator());
        QCOMPARE(validation(name, text), state);
    }
}

void tst_Fangzhen::readFillsThePage_data()
{
    QTest::addColumn<QByteArray>("comp20"); // "15 02" as the gauge holds it
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<QString>("shown20");
    QTest::addColumn<QString>("outputText"); // "" for no item
    QTest::addColumn<QString>("failureText");
    const QByteArray one = QByteArray::fromHex("01");
    QTest::newRow("defaults") << ParameterStore::floatLittleEndian(0.25f) << one << QByteArray::fromHex("03")
                              << "0.250"
                              << "4-20mA"
                              << "22mA";
    QTest::newRow("-0.25, 20-4mA, 4mA") << ParameterStore::floatLittleEndian(-0.25f)
                                        << QByteArray::fromHex("02") << QByteArray::fromHex("04") << "-0.250"
                                        << "20-4mA"
                                        << "4mA";
    QTest::newRow("zero, no change") << ParameterStore::floatLittleEndian(0.0f) << one << one << "0.000"
                                     << "4-20mA"
                                     << "无变化";
    QTest::newRow("negative zero") << QByteArray::fromHex("00000080") << one << one << "0.000"
                                   << "4-20mA"
                                   << "无变化";
    QTest::newRow("tiny negative") << ParameterStore::floatLittleEndian(-0.0001f) << one << one << "0.000"
                                   << "4-20mA"
                                   << "无变化";
    QTest::newRow("-2") << ParameterStore::floatLittleEndian(-2.0f) << one << QByteArray::fromHex("02")
                        << "-2.000"
                        << "4-20mA"
                        << "20.5mA";
    QTest::newRow("codes without an item")
        << ParameterStore::floatLittleEndian(1.0f) << QByteArray::fromHex("12") << QByteArray::fromHex("05")
        << "1.000"
        << ""
        << "";
    QTest::newRow("code 0") << ParameterStore::floatLittleEndian(1.0f) << QByteArray::fromHex("00")
                            << QByteArray::fromHex("00") << "1.000"
                            << ""
                            << "";
}

void tst_Fangzhen::readFillsThePage()
{
    QFETCH(QByteArray, comp20);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, failure);
    QFETCH(QString, shown20);
    QFETCH(QString, outputText);
    QFETCH(QString, failureText);
    m_link->store.setHartValue("15 02", comp20);
    m_link->store.setHartValue("20 00", output);
    m_link->store.setHartValue("21 00", failure);
    strSensorTag = "TANK07";
    comInfo.nProtocol = 0;
    m_page->Start_Read();

    QCOMPARE(m_link->hartRequests(), kReadChain);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TANK07"));
    QCOMPARE(edit("Compensation_20mA_Value")->text(), shown20);
    QCOMPARE(edit("Compensation_4mA_Value")->text(), QStringLiteral("-0.125"));
    QCOMPARE(combo("Output_Mode_Value")->currentText(), outputText);
    QCOMPARE(combo("Failure_Mode_Value")->currentText(), failureText);
    QVERIFY(edit("Compensation_20mA_Value")->isEnabled());

    // A combo without an item is never written back.
    clearRecords();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), QStringList());
}

void tst_Fangzhen::shortRepliesFitNoStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("requestsBefore"); // requests of the chain before the short one
    QTest::newRow("compensation of three bytes") << "15 02" << QByteArray::fromHex("00003f") << 0;
    QTest::newRow("empty output mode") << "20 00" << QByteArray() << 2;
    QTest::newRow("empty failure mode") << "21 00" << QByteArray() << 3;
}

void tst_Fangzhen::shortRepliesFitNoStep()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, payload);
    QFETCH(int, requestsBefore);
    m_link->store.setHartValue(command, payload);
    comInfo.nProtocol = 0;
    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), QStringLiteral("提示 | Communication error"));
    // Asked again three times, then the read ends like a give-up.
    QCOMPARE(
        m_link->hartRequests(), kReadChain.mid(0, requestsBefore) + QStringList(4, "R " + command + " "));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(edit("Compensation_20mA_Value")->text(), QString());
}

void tst_Fangzhen::save_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("nothing changed") << ""
                                     << "" << QStringList();
    QTest::newRow("failure mode 4mA") << "Failure_Mode_Value"
                                      << "3" << QStringList { "W 21 00 04 " };
    QTest::newRow("output mode 20-4mA") << "Output_Mode_Value"
                                        << "1" << QStringList { "W 20 00 02 " };
    QTest::newRow("20 mA 0.5") << "Compensation_20mA_Value"
                               << "0.5" << QStringList { "W 15 02 00 00 00 3F " };
    QTest::newRow("4 mA -0.5") << "Compensation_4mA_Value"
                               << "-0.5" << QStringList { "W 14 02 00 00 00 BF " };
    QTest::newRow("4 mA 0.000") << "Compensation_4mA_Value"
                                << "0.000" << QStringList { "W 14 02 00 00 00 00 " };
    QTest::newRow("a 1 left while typing is 1.0") << "Compensation_20mA_Value"
                                                  << "1" << QStringList { "W 15 02 00 00 80 3F " };
    QTest::newRow("the same number, another text") << "Compensation_20mA_Value"
                                                   << "0.25" << QStringList { "W 15 02 00 00 80 3E " };
    QTest::newRow("the text shown") << "Compensation_20mA_Value"
                                    << "0.250" << QStringList();
    QTest::newRow("emptied field is left alone") << "Compensation_4mA_Value"
                                                 << "" << QStringList();
}

void tst_Fangzhen::save()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, writes);
    read();
    if (auto *c = combo(field))
        c->setCurrentIndex(value.toInt());
    else if (auto *e = edit(field))
        e->setText(value);

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), writes);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // What was written is what a new read shows.
    if (!writes.isEmpty()) {
        m_page->Read_Parameters();
        if (auto *c = combo(field))
            QCOMPARE(c->currentIndex(), value.toInt());
        else
            QCOMPARE(edit(field)->text().toFloat(), value.toFloat());
    }
}

void tst_Fangzhen::saveRefused_data()
{
    QTest::addColumn<int>("readUntil"); // -1: no read; 4: a whole read; else the read given up there
    QTest::addColumn<QString>("value"); // into the 20 mA compensation
    QTest::addColumn<QString>("box");
    QTest::newRow("before a read") << -1 << "0.5"
                                   << "提示 | 请先读取一次！";
    QTest::newRow("read cut short") << 2 << "0.5"
                                    << "提示 | 请先读取一次！";
    QTest::newRow("unfinished minus") << 4 << "-"
                                      << "Setup failed | The entered value is not a valid number!";
    QTest::newRow("lone point") << 4 << "."
                                << "Setup failed | The entered value is not a valid number!";
}

void tst_Fangzhen::saveRefused()
{
    QFETCH(int, readUntil);
    QFETCH(QString, value);
    QFETCH(QString, box);
    if (readUntil >= 0) {
        m_link->giveUpHartReadAt = readUntil;
        read();
    }
    edit("Compensation_20mA_Value")->setText(value);
    clearRecords();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty()); // no operation was opened
}

void tst_Fangzhen::untouchedNonNumbersFromTheGauge_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("20 mA NaN") << "15 02"
                               << "Compensation_20mA_Value" << float(qQNaN()) << "nan";
    QTest::newRow("4 mA minus infinity") << "14 02"
                                         << "Compensation_4mA_Value" << float(-qInf()) << "-inf";
}

void tst_Fangzhen::untouchedNonNumbersFromTheGauge()
{
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(float, value);
    QFETCH(QString, shown);
    m_link->store.setHartFloat(command, value);
    read();
    QCOMPARE(edit(field)->text(), shown);

    // Left alone, it neither blocks the save nor goes back to the gauge.
    combo("Failure_Mode_Value")->setCurrentIndex(3);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), QStringList { "W 21 00 04 " });
}

void tst_Fangzhen::writeGivenUpEndsTheSave()
{
    read();
    edit("Compensation_20mA_Value")->setText("0.5");
    combo("Failure_Mode_Value")->setCurrentIndex(3);
    m_link->giveUpWrites = true;
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | Communication error"));
    // The first write was given up: the second is never sent.
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 15 02 00 00 00 3F " }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    // Still a change: the next save sends both again.
    m_link->giveUpWrites = false;
    clearRecords();
    m_page->Save_Parameters();
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 15 02 00 00 00 3F ", "W 21 00 04 " }));
}

void tst_Fangzhen::simulationStartCurrentAndStop()
{
    read();
    QPushButton *start = button("BTN_Start_Simulation");
    QPushButton *output = button("BTN_Simulation_Output");
    QLineEdit *current = edit("Current_Value");

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(), QStringList({ "R 05 00 ", "R 13 09 " }));
    QCOMPARE(current->text(), QStringLiteral("14.667"));
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    QVERIFY(output->isEnabled());
    QVERIFY(current->isEnabled());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);

    clearRecords();
    current->setText("20");
    QTest::mouseClick(output, Qt::LeftButton);
    current->setText("12");
    QTest::mouseClick(output, Qt::LeftButton);
    QCOMPARE(
        m_link->hartRequests(), QStringList({ "W 96 09 01 00 00 A0 41 03 ", "W 96 09 01 00 00 40 41 03 " }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0, 1, 0 }));

    // Reading the page does not end the simulation.
    clearRecords();
    m_page->Read_Parameters();
    QCOMPARE(m_link->hartRequests(), kReadChain);
    QVERIFY(output->isEnabled());

    clearRecords();
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(), QStringList({ kStop }));
    QCOMPARE(current->text(), QString());
    QVERIFY(!output->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("开始仿真"));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
}

void tst_Fangzhen::simulationStartFails_data()
{
    QTest::addColumn<int>("giveUpAt"); // HART read given up by the engine (-1: none)
    QTest::addColumn<int>("wrongCommands");
    QTest::addColumn<QByteArray>("unit"); // the "05 00" payload
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("box"); // shown by the page (the engine shows its own)
    const QByteArray one = QByteArray::fromHex("01");
    QTest::newRow("05 00 given up") << 0 << 0 << one << QStringList { "R 05 00 " } << "";
    QTest::newRow("13 09 given up") << 1 << 0 << one << QStringList { "R 05 00 ", "R 13 09 " } << "";
    QTest::newRow("other commands") << -1 << 4 << one << QStringList(4, "R 05 00 ")
                                    << "提示 | Communication error";
    QTest::newRow("empty 05 00") << -1 << 0 << QByteArray() << QStringList(4, "R 05 00 ")
                                 << "提示 | Communication error";
}

void tst_Fangzhen::simulationStartFails()
{
    QFETCH(int, giveUpAt);
    QFETCH(int, wrongCommands);
    QFETCH(QByteArray, unit);
    QFETCH(QStringList, requests);
    QFETCH(QString, box);
    read();
    m_link->store.setHartValue("05 00", unit);
    m_link->hartReadCount = 0;
    m_link->giveUpHartReadAt = giveUpAt;
    m_link->wrongCommands = wrongCommands;
    QPushButton *start = button("BTN_Start_Simulation");

    QCOMPARE(withBox([&] { QTest::mouseClick(start, Qt::LeftButton); }), box);
    QCOMPARE(m_link->hartRequests(), requests);
    // Back to the off state, with nothing sent to the gauge.
    QCOMPARE(start->text(), QStringLiteral("开始仿真"));
    QVERIFY(!button("BTN_Simulation_Output")->isEnabled());
    QCOMPARE(edit("Current_Value")->text(), QString());
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // The next read is a read, and the next start a start.
    m_link->giveUpHartReadAt = -1;
    m_link->store.setHartValue("05 00", QByteArray::fromHex("01"));
    clearRecords();
    m_page->Read_Parameters();
    QCOMPARE(m_link->hartRequests(), kReadChain);
    QCOMPARE(edit("Compensation_20mA_Value")->text(), QStringLiteral("0.250"));
    clearRecords();
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(), QStringList({ "R 05 00 ", "R 13 09 " }));
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
}

void tst_Fangzhen::stopGivenUpKeepsSimulating()
{
    read();
    QPushButton *start = button("BTN_Start_Simulation");
    QTest::mouseClick(start, Qt::LeftButton);
    m_link->giveUpWrites = true;
    clearRecords();
    QCOMPARE(withBox([&] { QTest::mouseClick(start, Qt::LeftButton); }),
        QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->hartRequests(), QStringList({ kStop }));
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    QVERIFY(button("BTN_Simulation_Output")->isEnabled());
    QCOMPARE(edit("Current_Value")->text(), QStringLiteral("14.667"));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // A simulated current that was given up is said so as well.
    clearRecords();
    QCOMPARE(withBox([&] { QTest::mouseClick(button("BTN_Simulation_Output"), Qt::LeftButton); }),
        QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->hartRequests().size(), 1);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
}

void tst_Fangzhen::currentRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("write"); // "" when refused
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a number") << "abc"
                                  << "";
    QTest::newRow("unfinished minus") << "-"
                                      << "";
    QTest::newRow("negative") << "-1"
                              << "";
    QTest::newRow("infinite") << "inf"
                              << "";
    QTest::newRow("zero") << "0"
                          << "W 96 09 01 00 00 00 00 03 ";
    QTest::newRow("minus zero is zero") << "-0"
                                        << "W 96 09 01 00 00 00 00 03 ";
    QTest::newRow("3.8") << "3.8"
                         << "W 96 09 01 33 33 73 40 03 ";
}

void tst_Fangzhen::currentRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, write);
    read();
    QTest::mouseClick(button("BTN_Start_Simulation"), Qt::LeftButton);
    clearRecords();
    edit("Current_Value")->setText(text);
    const QString shown
        = withBox([&] { QTest::mouseClick(button("BTN_Simulation_Output"), Qt::LeftButton); });
    if (write.isEmpty()) {
        QCOMPARE(shown, QStringLiteral("提示 | 请输入有效的电流值！"));
        QVERIFY(m_link->sent.isEmpty());
        QVERIFY(m_link->brackets.isEmpty()); // refused before the bracket
    } else {
        QCOMPARE(shown, QString());
        QCOMPARE(m_link->hartRequests(), QStringList({ write }));
    }
}

QTEST_MAIN(tst_Fangzhen)
#include "tst_fangzhen.moc"
