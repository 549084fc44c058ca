// The factory check page against PageLink, which answers at once from the
// simulated gauge's parameter store: the 21 rows of its read, the read's
// failures, the simulation buttons and values, and the picture.

#include "FQC.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"

#include "parameterstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

const QStringList kCommands
    = { "06 00", "90 09", "00 08", "13 01", "12 01", "11 01", "10 01", "30 A0", "09 00", "05 00", "14 02",
          "15 02", "52 06", "21 00", "20 00", "22 00", "11 00", "46 A0", "51 00", "52 00", "53 00" };

const QStringList kLabels = { "Range_Value", "Space_Level_Value", "Near_Blanking_Value", "Max_Dist_Value",
    "Max_Percent_Value", "Min_Dist_Value", "Min_Percent_Value", "Medium_Value", "Damping_Value",
    "Unit_of_Meas_Value", "Offset_4mA_Value", "Offset_20mA_Value", "Distance_Offset_Value",
    "Failure_Mode_Value", "Output_Mode_Value", "Min_Current_Value", "Sensor_Tag_Value", "Sensor_Type_Value",
    "Serial_Num_Value", "Production_Date_Value", "SW_Version_Value" };

QStringList readRequests(int count = 21)
{
    QStringList list;
    for (const QString &command : kCommands.mid(0, count))
        list << "R " + command + " ";
    return list;
}

const QString kStop = QStringLiteral("W 96 09 00 00 00 00 00 00 ");

} // namespace

class tst_Fqc : public QObject, public PageAlone<FQC> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void englishTexts();
    void readFailures_data();
    void readFailures();

    void simulationButtons();
    void simulationFailures();
    void simulationValues_data();
    void simulationValues();

    void proposedImageName();
    void saveImageDialog();
    void failedImageSave_data();
    void failedImageSave();

private:
    QLabel *label(const QString &name) { return m_page->findChild<QLabel *>(name); }
    void setLabels(const QString &text);
    void clearRecords();
};

void tst_Fqc::init() { openPage(); }

void tst_Fqc::cleanup() { closePage(); }

void tst_Fqc::setLabels(const QString &text)
{
    for (const QString &name : kLabels)
        label(name)->setText(text);
}

void tst_Fqc::clearRecords()
{
    m_link->sent.clear();
    m_link->brackets.clear();
}

void tst_Fqc::rows_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("shown");
    const auto f = [](float value) { return ParameterStore::floatLittleEndian(value); };
    const auto text = [](const char *s, int size) { return ParameterStore::padded(s, size); };
    const auto hex = [](const char *s) { return QByteArray::fromHex(s); };
    QTest::newRow("range 100") << 0 << hex("0000c842") << "100.000";
    QTest::newRow("range with its sign bit reads 0") << 0 << hex("0000c8c2") << "0.000";
    QTest::newRow("space") << 1 << f(4.0f) << "4.000";
    QTest::newRow("blind zone") << 2 << f(0.3f) << "0.300";
    QTest::newRow("high adjustment") << 3 << f(1.0f) << "1.000";
    QTest::newRow("high adjustment %") << 4 << f(100.0f) << "100.000";
    QTest::newRow("low adjustment") << 5 << f(10.0f) << "10.000";
    QTest::newRow("low adjustment %") << 6 << f(0.0f) << "0.000";
    QTest::newRow("liquid") << 7 << hex("010001000100000000") << "液体";
    QTest::newRow("solid") << 7 << hex("020001000100000000") << "固体";
    QTest::newRow("damping 600") << 8 << hex("5802") << "600";
    QTest::newRow("metres") << 9 << hex("01") << "m_d";
    QTest::newRow("feet") << 9 << hex("02") << "ft_d";
    QTest::newRow("4 mA offset -100") << 10 << hex("0000c8c2") << "-100.000";
    QTest::newRow("4 mA offset negative zero") << 10 << hex("00000080") << "0.000";
    QTest::newRow("20 mA offset") << 11 << f(0.25f) << "0.250";
    QTest::newRow("distance offset") << 12 << f(-0.5f) << "-0.500";
    QTest::newRow("no change") << 13 << hex("01") << "无变化";
    QTest::newRow("20.5mA") << 13 << hex("02") << "20.5mA";
    QTest::newRow("22mA") << 13 << hex("03") << "22mA";
    QTest::newRow("failure 04 is 4mA") << 13 << hex("04") << "4mA";
    QTest::newRow("failure 0x12 is 4mA") << 13 << hex("12") << "4mA";
    QTest::newRow("4-20mA") << 14 << hex("01") << "4-20mA";
    QTest::newRow("20-4mA") << 14 << hex("02") << "20-4mA";
    QTest::newRow("3.9mA") << 15 << hex("01") << "3.9mA";
    QTest::newRow("minimum 4mA") << 15 << hex("00") << "4mA";
    QTest::newRow("tag") << 16 << text("TANK01", 15) << "TANK01";
    QTest::newRow("TYPE_50") << 17 << hex("00") << "TYPE_50";
    QTest::newRow("other type keeps the label") << 17 << hex("01") << "before";
    QTest::newRow("type 0x10 keeps the label") << 17 << hex("10") << "before";
    QTest::newRow("serial number") << 18 << text("KV1234567", 13) << "KV1234567";
    QTest::newRow("date") << 19 << text("2024-03-15", 13) << "2024-03-15";
    QTest::newRow("software") << 20 << text("V2.31", 13) << "V2.31";
}

void tst_Fqc::rows()
{
    QFETCH(int, step);
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    m_link->store.setHartValue(kCommands.at(step), payload);
    setLabels("before");
    comInfo.nProtocol = 0;
    m_page->Read_Parameters();
    QCOMPARE(m_link->hartRequests(), readRequests());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(label(kLabels.at(step))->text(), shown);
    // Every other row has been filled too.
    QVERIFY(label(kLabels.at(step == 0 ? 20 : 0))->text() != "before");
}

void tst_Fqc::englishTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    FQC page;
    PageLink link(&page);
    const auto text = [&](const char *name) { return page.findChild<QLabel *>(name)->text(); };
    QCOMPARE(text("Basic_Settings_Part"), QStringLiteral("Basic Settings"));
    QCOMPARE(text("Distance_Offset_"), QStringLiteral("Dist. Adjust"));
    QCOMPARE(text("Production_Date_"), QStringLiteral("MFG Date"));
    QCOMPARE(text("Input_Simulation_Value"), QStringLiteral("Please input 4(20)mA simulation value"));
    QCOMPARE(page.findChild<QPushButton *>("BTN_Save_Image")->text(), QStringLiteral("Save to Image"));
    page.Read_Parameters();
    QCOMPARE(text("Medium_Value"), QStringLiteral("liquid"));
    QCOMPARE(text("Unit_of_Meas_Value"), QStringLiteral("m_d"));
    auto *start = page.findChild<QPushButton *>("BTN_Start_Simulation");
    QCOMPARE(start->text(), QStringLiteral("Start sim."));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(start->text(), QStringLiteral("Stop sim."));
    page.findChild<QLineEdit *>("Simulation_Value_4mA")->setText("-4");
    QCOMPARE(withBox([&] {
        QTest::mouseClick(page.findChild<QPushButton *>("BTN_Save_Simulation_Value"), Qt::LeftButton);
    }),
        QStringLiteral("6045 | Please enter a valid current value!"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Fqc::readFailures_data()
{
    QTest::addColumn<int>("wrongCommands");
    QTest::addColumn<int>("giveUpAt");
    QTest::addColumn<QByteArray>("damping"); // "09 00"
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("box");
    const QByteArray damping = QByteArray::fromHex("0500");
    QTest::newRow("other commands: asked again three times")
        << 4 << -1 << damping << QStringList(4, "R 06 00 ") << "提示 | Communication error";
    QTest::newRow("given up at the sixth") << 0 << 5 << damping << readRequests(6) << "";
    QTest::newRow("damping of one byte")
        << 0 << -1 << QByteArray::fromHex("05") << readRequests(9) + QStringList(3, "R 09 00 ")
        << "提示 | Communication error";
}

void tst_Fqc::readFailures()
{
    QFETCH(int, wrongCommands);
    QFETCH(int, giveUpAt);
    QFETCH(QByteArray, damping);
    QFETCH(QStringList, requests);
    QFETCH(QString, box);
    m_link->wrongCommands = wrongCommands;
    m_link->giveUpHartReadAt = giveUpAt;
    m_link->store.setHartValue("09 00", damping);
    setLabels("before");
    comInfo.nProtocol = 0;
    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), box);
    // The read stops there, and shows nothing of what it got.
    QCOMPARE(m_link->hartRequests(), requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    for (const QString &name : kLabels)
        QCOMPARE(label(name)->text(), QStringLiteral("before"));

    // The next read starts again at its first request.
    m_link->giveUpHartReadAt = -1;
    m_link->store.setHartValue("09 00", QByteArray::fromHex("0500"));
    clearRecords();
    m_page->Read_Parameters();
    QCOMPARE(m_link->hartRequests(), readRequests());
    QCOMPARE(label("Damping_Value")->text(), QStringLiteral("5"));
}

void tst_Fqc::simulationButtons()
{
    QPushButton *start = button("BTN_Start_Simulation");
    QVERIFY(!button("BTN_Simulation_4mA")->isEnabled());
    QVERIFY(!button("BTN_Simulation_20mA")->isEnabled());

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(), QStringList({ "R 13 09 " }));
    QCOMPARE(nRecvPage, 8); // the reply is the main window's
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    QVERIFY(button("BTN_Simulation_4mA")->isEnabled());
    QVERIFY(button("BTN_Simulation_20mA")->isEnabled());

    clearRecords();
    QTest::mouseClick(button("BTN_Simulation_20mA"), Qt::LeftButton);
    QTest::mouseClick(button("BTN_Simulation_4mA"), Qt::LeftButton);
    QCOMPARE(
        m_link->hartRequests(), QStringList({ "W 96 09 01 00 00 A0 41 03 ", "W 96 09 01 00 00 80 40 03 " }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0, 1, 0 }));

    clearRecords();
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(), QStringList({ kStop }));
    QCOMPARE(start->text(), QStringLiteral("开始仿真"));
    QVERIFY(!button("BTN_Simulation_4mA")->isEnabled());
    QVERIFY(!button("BTN_Simulation_20mA")->isEnabled());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
}

void tst_Fqc::simulationFailures()
{
    QPushButton *start = button("BTN_Start_Simulation");
    // The present current went unanswered: the simulation does not start.
    m_link->giveUpHartReadAt = 0;
    QCOMPARE(withBox([&] { QTest::mouseClick(start, Qt::LeftButton); }),
        QStringLiteral("提示 | Communication error"));
    QCOMPARE(start->text(), QStringLiteral("开始仿真"));
    QVERIFY(!button("BTN_Simulation_20mA")->isEnabled());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    m_link->giveUpWrites = true;
    clearRecords();
    QCOMPARE(withBox([&] { QTest::mouseClick(button("BTN_Simulation_4mA"), Qt::LeftButton); }),
        QStringLiteral("提示 | Communication error"));
    // A stop the gauge never took: the page still simulates.
    QCOMPARE(withBox([&] { QTest::mouseClick(start, Qt::LeftButton); }),
        QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 96 09 01 00 00 80 40 03 ", kStop }));
    QCOMPARE(start->text(), QStringLiteral("停止仿真"));
    QVERIFY(button("BTN_Simulation_20mA")->isEnabled());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0, 1, 0 }));
}

void tst_Fqc::simulationValues_data()
{
    QTest::addColumn<QString>("value4");
    QTest::addColumn<QString>("value20");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("data4"); // what the 4 mA and 20 mA buttons then send
    QTest::addColumn<QString>("data20");
    QTest::newRow("4 and 20.5") << "4"
                                << "20.5"
                                << ""
                                << "00 00 80 40 "
                                << "00 00 A4 41 ";
    QTest::newRow("zeros") << "0"
                           << "-0"
                           << ""
                           << "00 00 00 00 "
                           << "00 00 00 00 ";
    QTest::newRow("an empty field keeps its value") << ""
                                                    << "21"
                                                    << ""
                                                    << "00 00 80 40 "
                                                    << "00 00 A8 41 ";
    QTest::newRow("negative refuses both") << "3.5"
                                           << "-1"
                                           << "提示 | 请输入有效的电流值！"
                                           << "00 00 80 40 "
                                           << "00 00 A0 41 ";
    QTest::newRow("not a number") << "4mA"
                                  << ""
                                  << "提示 | 请输入有效的电流值！"
                                  << "00 00 80 40 "
                                  << "00 00 A0 41 ";
}

void tst_Fqc::simulationValues()
{
    QFETCH(QString, value4);
    QFETCH(QString, value20);
    QFETCH(QString, box);
    QFETCH(QString, data4);
    QFETCH(QString, data20);
    m_page->findChild<QLineEdit *>("Simulation_Value_4mA")->setText(value4);
    m_page->findChild<QLineEdit *>("Simulation_Value_20mA")->setText(value20);
    QCOMPARE(withBox([&] { QTest::mouseClick(button("BTN_Save_Simulation_Value"), Qt::LeftButton); }), box);
    QVERIFY(m_link->sent.isEmpty()); // nothing is sent by saving

    QTest::mouseClick(button("BTN_Start_Simulation"), Qt::LeftButton);
    clearRecords();
    QTest::mouseClick(button("BTN_Simulation_4mA"), Qt::LeftButton);
    QTest::mouseClick(button("BTN_Simulation_20mA"), Qt::LeftButton);
    QCOMPARE(m_link->hartRequests(),
        QStringList({ "W 96 09 01 " + data4 + "03 ", "W 96 09 01 " + data20 + "03 " }));
}

void tst_Fqc::proposedImageName()
{
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(FQC::Proposed_Image_Name("/opt/radar", time),
        QDir::toNativeSeparators("/opt/radar/Radar20240305140709.png"));
    // The program's folder here is writable: it is the one proposed.
    QCOMPARE(FQC::Image_Folder(), QCoreApplication::applicationDirPath());
}

void tst_Fqc::saveImageDialog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_page->resize(521, 511);
    QTest::mouseClick(button("BTN_Save_Image"), Qt::LeftButton);
    QPointer<QFileDialog> dialog = m_page->findChild<QFileDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList({ "PNG (*.png)", "BMP (*.bmp)", "JPEG (*.jpg *.jpeg)" }));
    const QString proposed = dialog->selectedFiles().value(0);
    QVERIFY2(QFileInfo(proposed).fileName().startsWith("Radar") && proposed.endsWith(".png"),
        qPrintable(proposed));
    QCOMPARE(QFileInfo(proposed).absolutePath(), QCoreApplication::applicationDirPath());
    // A second press while the dialog is open opens no second one.
    QTest::mouseClick(button("BTN_Save_Image"), Qt::LeftButton);
    QCOMPARE(m_page->findChildren<QFileDialog *>().size(), 1);

    for (const char *name : { "page.png", "page.bmp", "page.jpg" }) {
        const QString file = dir.filePath(name);
        emit dialog->fileSelected(file);
        const QImage image(file);
        QVERIFY2(!image.isNull(), name);
        QCOMPARE(image.size(), QSize(521, 511));
    }
    dialog->reject();
    QTRY_VERIFY(dialog.isNull()); // deleted once closed
}

void tst_Fqc::failedImageSave_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no such folder") << "/nonexistent-folder/page.png";
    QTest::newRow("unknown suffix") << "page.xyz";
}

void tst_Fqc::failedImageSave()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = QFileInfo(file).isAbsolute() ? file : dir.filePath(file);
    const QPixmap pixmap = m_page->grab();
    bool saved = true;
    QCOMPARE(
        withBox([&] { saved = m_page->Save_Image(pixmap, path); }), QStringLiteral("提示 | 图片保存失败！"));
    QVERIFY(!saved);
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(tst_Fqc)
#include "tst_fqc.moc"
