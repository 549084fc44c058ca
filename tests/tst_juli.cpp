// The calibration page against PageLink, which answers at once from the
// simulated gauge's store: its reads, point count, clear and delete, the save
// with its checks and its frame, the CSV file and the locks of a run. The
// serial line's timing and the automatic calibration's polls are in
// tst_juli_e2e.

#include "juli.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"

#include "parameterstore.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <functional>

using Rows = QList<CalibrationRow>;
using Points = QList<GaugeCalibration::Point>;

class tst_Juli : public QObject, public PageAlone<juli> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void englishTexts();
    void read_data();
    void read();
    void shortRepliesAreAskedAgain_data();
    void shortRepliesAreAskedAgain();
    void pointsSave_data();
    void pointsSave();
    void clearAndDelete();
    void saveWritesSorted_data();
    void saveWritesSorted();
    void saveRefused_data();
    void saveRefused();
    void saveGivenUp();
    void csvRoundTrip();
    void csvRefusals_data();
    void csvRefusals();
    void automaticRunLocksAndStops();
    void saveDuringARunKeepsItsRows();
    void pressWhileTheRunSwitches_data();
    void pressWhileTheRunSwitches();

private:
    QString withBox(const std::function<void()> &fn);
    QComboBox *points() const { return m_page->findChild<QComboBox *>("Points_Value"); }
    QAbstractItemModel *model() const
    {
        return m_page->findChild<QTableView *>("tableView")->findChild<QTableView *>()->model();
    }
    void setRows(const Rows &rows);
    // The run takes the distance after one steady window of a second; the
    // laser value goes into the dialog it opens.
    void takePoint(float distance, const QString &laser);

    QList<int> m_longWaitAtRead;
};

void tst_Juli::init()
{
    m_longWaitAtRead.clear();
    // Connected before the link: it sees nLongWait as the engine would.
    openPage([this] {
        connect(m_page, &PageBase::Read_Data_Signal, this, [this] { m_longWaitAtRead << nLongWait; });
    });
}

void tst_Juli::cleanup() { closePage(); }

QString tst_Juli::withBox(const std::function<void()> &fn)
{
    ModalBoxCloser closer;
    fn();
    return closer.seen() ? closer.text() : QString();
}

void tst_Juli::setRows(const Rows &rows)
{
    model()->removeRows(0, model()->rowCount());
    model()->insertRows(0, rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        model()->setData(model()->index(r, 0), rows[r].strRadar);
        model()->setData(model()->index(r, 1), rows[r].strLaser);
    }
}

void tst_Juli::form()
{
    QCOMPARE(points()->count(), 33);
    QCOMPARE(points()->itemText(0), QStringLiteral("OFF"));
    QCOMPARE(points()->itemText(32), QStringLiteral("32"));
    QVERIFY(button("BTN_Export_Excel")->isHidden());
    QVERIFY(button("BTN_Import_Excel")->isHidden());
    QVERIFY(!button("BTN_Configure")->isHidden());
    QCOMPARE(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("雷达测量值"));
    QCOMPARE(model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("激光测量值"));
}

void tst_Juli::englishTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    juli page;
    PageLink link(&page);
    QCOMPARE(page.findChild<QLabel *>("Points")->text(), QStringLiteral("Calibration points"));
    QCOMPARE(
        page.findChild<QPushButton *>("BTN_Auto_calibration")->text(), QStringLiteral("Automatic calibrate"));
    const auto *view = page.findChild<QTableView *>("tableView")->findChild<QTableView *>();
    QCOMPARE(
        view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Laser Measurement Vlaue"));
    auto *combo = page.findChild<QComboBox *>("Points_Value");
    combo->setCurrentIndex(31);
    QCOMPARE(withBox([&] { page.on_BTN_Points_Save_clicked(); }),
        QStringLiteral("At most 30 calibration points!"));
    QCOMPARE(withBox([&] { page.on_BTN_Auto_calibration_clicked(); }),
        QStringLiteral("Please configure parameters first!"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Juli::read_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("index");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("box");

    const QString a = "R 55 06 ";
    QTest::newRow("the gauge's three points")
        << 3 << QStringList { a, "R 99 09 00 03 " } << 3
        << Rows { { "2.000", "2.010" }, { "5.000", "5.020" }, { "9.000", "8.970" } } << "";
    QTest::newRow("no points: OFF, and no rows")
        << 0 << QStringList { a, "R 99 09 00 00 " } << 0 << Rows() << "";
    QTest::newRow("ten points in lower-case digits")
        << 10 << QStringList { a, "R 99 09 00 0a " } << 10
        << Rows { { "2.000", "2.010" }, { "5.000", "5.020" }, { "9.000", "8.970" } }
            + Rows(7, { "0.000", "0.000" })
        << "";
    QTest::newRow("a count above 30 is refused")
        << 31 << QStringList { a } << 5 << Rows(2, { "1", "1" }) << "标定点数不能超过30！";
    QTest::newRow("0x12 is 18, not 12")
        << 0x12 << QStringList { a, "R 99 09 00 12 " } << 18
        << Rows { { "2.000", "2.010" }, { "5.000", "5.020" }, { "9.000", "8.970" } }
            + Rows(15, { "0.000", "0.000" })
        << "";
}

void tst_Juli::read()
{
    QFETCH(int, count);
    QFETCH(QStringList, requests);
    QFETCH(int, index);
    QFETCH(Rows, rows);
    QFETCH(QString, box);

    // What the page showed before: a refused read leaves it.
    points()->setCurrentIndex(5);
    setRows(Rows(2, { "1", "1" }));
    m_link->store.setHartValue("55 06", QByteArray(1, char(count)));
    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), box);
    QCOMPARE(m_link->sent, requests);
    QCOMPARE(points()->currentIndex(), index);
    QCOMPARE(m_page->Table_Rows(), rows);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    // The table read waits as long as a long transfer; nothing else does.
    QCOMPARE(m_longWaitAtRead, requests.size() == 2 ? QList<int>({ 0, 1 }) : QList<int>({ 0 }));
    QCOMPARE(nLongWait, 0);
}

void tst_Juli::shortRepliesAreAskedAgain_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("tableBytes");
    QTest::addColumn<QStringList>("requests");

    QTest::newRow("no point count") << QByteArray() << 0 << QStringList(4, "R 55 06 ");
    QTest::newRow("a table reply one byte short")
        << QByteArray(1, 2) << 2 + 15 << QStringList { "R 55 06 " } + QStringList(4, "R 99 09 00 02 ");
}

void tst_Juli::shortRepliesAreAskedAgain()
{
    QFETCH(QByteArray, count);
    QFETCH(int, tableBytes);
    QFETCH(QStringList, requests);

    // A gauge that answers the right command with too few bytes.
    delete m_link;
    m_link = nullptr;
    QStringList sent;
    connect(m_page, &PageBase::Read_Data_Signal, this, [&](QString inner) {
        sent << "R " + inner;
        cmdInfo.strLastCommand = inner;
        cmdInfo.lstCommand = inner.toLower().split(' ', Qt::SkipEmptyParts).mid(0, 2);
        const QByteArray payload = inner.startsWith("55") ? count : QByteArray(tableBytes, 0);
        m_page->Deliver_Hart_Reply(QString::fromLatin1(payload.toHex()), QByteArray());
        lastSendOutcome = SendOutcome::Replied;
    });
    setRows(Rows(2, { "1", "1" }));
    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), QStringLiteral("Communication error"));
    QCOMPARE(sent, requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);
    QCOMPARE(m_page->Table_Rows(), Rows(2, { "1", "1" }));
    QVERIFY(button("BTN_Points_Save")->isEnabled());
}

void tst_Juli::pointsSave_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("box");

    QTest::newRow("3") << 3 << QStringList { "W 55 06 03 " } << 3 << "";
    QTest::newRow("10") << 10 << QStringList { "W 55 06 0a " } << 10 << "";
    QTest::newRow("30") << 30 << QStringList { "W 55 06 1e " } << 30 << "";
    QTest::newRow("OFF") << 0 << QStringList { "W 55 06 00 " } << 0 << "";
    QTest::newRow("31 is refused") << 31 << QStringList() << 4 << "标定点数不能超过30！";
    QTest::newRow("32 is refused") << 32 << QStringList() << 4 << "标定点数不能超过30！";
    QTest::newRow("no item: nothing") << -1 << QStringList() << 4 << "";
}

void tst_Juli::pointsSave()
{
    QFETCH(int, index);
    QFETCH(QStringList, requests);
    QFETCH(int, rows);
    QFETCH(QString, box);

    setRows(Rows(4, { "1", "1" }));
    points()->setCurrentIndex(index);
    QCOMPARE(withBox([&] { m_page->on_BTN_Points_Save_clicked(); }), box);
    QCOMPARE(m_link->sent, requests);
    QCOMPARE(model()->rowCount(), rows);
    if (!requests.isEmpty()) {
        QCOMPARE(m_page->Table_Rows(), Rows(rows));
        QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
        QCOMPARE(m_link->store.hartValue("55 06"), QByteArray(1, char(index)));
    } else {
        QVERIFY(m_link->brackets.isEmpty());
    }
}

void tst_Juli::clearAndDelete()
{
    points()->setCurrentIndex(4);
    m_page->on_BTN_Clear_Data_clicked();
    QCOMPARE(m_page->Table_Rows(), Rows(4, { "0.000", "0.000" }));
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty());

    setRows(Rows { { "1", "1" }, { "2", "2" }, { "3", "3" } });
    auto *view = m_page->findChild<QTableView *>("tableView")->findChild<QTableView *>();
    view->setCurrentIndex(model()->index(1, 1));
    m_page->Delete_Data_Slot();
    QCOMPARE(m_page->Table_Rows(), (Rows { { "1", "1" }, { "3", "3" } }));
    QCOMPARE(points()->currentIndex(), 2);

    // Without a current row nothing goes, but the count follows the rows.
    view->setCurrentIndex(QModelIndex());
    points()->setCurrentIndex(7);
    m_page->Delete_Data_Slot();
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(points()->currentIndex(), 2);
}

void tst_Juli::saveWritesSorted_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("request");
    QTest::addColumn<Rows>("shown");

    QTest::newRow("two rows swapped") << Rows { { "3.2", "3.25" }, { "1.5", "1.52" } } << 2
                                      << "W 99 09 00 02 00 00 C0 3F CD CC 4C 40 5C 8F C2 3F 00 00 50 40 "
                                      << Rows { { "1.5", "1.52" }, { "3.2", "3.25" } };
    QTest::newRow("the count is the rows', not the combo's")
        << Rows { { "12.34567", "12.5" }, { "2.000", "2.01" } } << 9
        << "W 99 09 00 02 00 00 00 40 FD 87 45 41 D7 A3 00 40 00 00 48 41 "
        << Rows { { "2", "2.01" }, { "12.3457", "12.5" } };
}

void tst_Juli::saveWritesSorted()
{
    QFETCH(Rows, rows);
    QFETCH(int, index);
    QFETCH(QString, request);
    QFETCH(Rows, shown);

    setRows(rows);
    points()->setCurrentIndex(index);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->sent, QStringList { request });
    QCOMPARE(m_page->Table_Rows(), shown);
    QCOMPARE(points()->currentIndex(), shown.size());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(m_link->store.calibration().points().size(), shown.size());
    QCOMPARE(m_link->store.calibration().points().first().laser, shown.first().strLaser.toFloat());
    QCOMPARE(nLongWait, 0);
}

void tst_Juli::saveRefused_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("box");

    QTest::newRow("empty cells after a point count save") << Rows(3) << "数据不能为0！";
    QTest::newRow("a zero laser value") << Rows { { "1.5", "1.52" }, { "3.2", "0.000" } } << "数据不能为0！";
    QTest::newRow("a negative radar value") << Rows { { "-1.5", "1.52" } } << "数据不能为0！";
    QTest::newRow("a row without its laser cell") << Rows { { "1.5", "" } } << "数据不能为0！";
    QTest::newRow("not a number reads as 0") << Rows { { "1.5", "1.5x" } } << "数据不能为0！";
    QTest::newRow("an unfinished minus reads as 0") << Rows { { "-", "1" } } << "数据不能为0！";
    QTest::newRow("lasers descend once sorted")
        << Rows { { "3.2", "1.52" }, { "1.5", "3.25" } } << "请按升序标定！";
    QTest::newRow("31 rows") << Rows(31, { "1", "1" }) << "标定点数不能超过30！";
}

void tst_Juli::saveRefused()
{
    QFETCH(Rows, rows);
    QFETCH(QString, box);

    setRows(rows);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty());
    QCOMPARE(m_page->Table_Rows(), rows);
}

void tst_Juli::saveGivenUp()
{
    const Rows rows { { "3.2", "3.25" }, { "1.5", "1.52" } };
    setRows(rows);
    m_link->giveUpWrites = true;
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("Communication error"));
    QCOMPARE(m_link->sent.size(), 1);
    // Not written: the table stays as the user left it.
    QCOMPARE(m_page->Table_Rows(), rows);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nLongWait, 0);
    QCOMPARE(nRecvPage, 8);
}

void tst_Juli::csvRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    setRows(Rows { { "2.500", "2.51" }, { "12.34567", "12.5" } });
    QCOMPARE(withBox([&] { m_page->Export_Table(path); }), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("雷达测量值,激光测量值,\n2.5,2.51,\n12.3457,12.5,\n"));
    file.close();

    setRows(Rows(2, { "0.000", "0.000" }));
    points()->setCurrentIndex(2);
    QCOMPARE(withBox([&] { m_page->Import_Table(path); }), QString());
    QCOMPARE(m_page->Table_Rows(), (Rows { { "2.5", "2.51" }, { "12.3457", "12.5" } }));
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty());
}

void tst_Juli::csvRefusals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");

    const QByteArray good = "雷达测量值,激光测量值,\r\n1.5,1.52,\r\n3.2,3.25,\r\n";
    QTest::newRow("CRLF accepted") << good << 2 << "";
    QTest::newRow("the file cannot be opened") << QByteArray() << 2 << "打开标定文件失败!";
    QTest::newRow("three lines for five points") << good
            + "4,4,\n" << 5 << "标定文件中标定点数与界面上点数不相等，请重新设置标定点数!";
    QTest::newRow("a zero laser value")
        << QByteArray("h\n1.5,0,\n3.2,3.25,\n") << 2 << "标定导入文件错误，请选择正确的导入文件!";
    QTest::newRow("semicolons") << QByteArray("h\n1.5;1.52\n") << 1
                                << "标定导入文件错误，请选择正确的导入文件!";
}

void tst_Juli::csvRefusals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, index);
    QFETCH(QString, box);

    QTemporaryDir dir;
    QString path = dir.filePath("table.csv");
    if (text.isEmpty()) {
        path = dir.filePath("missing/table.csv");
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const Rows before(index + 1, { "7", "7" });
    setRows(before);
    points()->setCurrentIndex(index);
    QCOMPARE(withBox([&] { m_page->Import_Table(path); }), box);
    const Rows accepted { { "1.5", "1.52" }, { "3.2", "3.25" } };
    QCOMPARE(m_page->Table_Rows(), box.isEmpty() ? accepted : before);
}

void tst_Juli::automaticRunLocksAndStops()
{
    QSignalSpy runs(m_page, &juli::Auto_Calibration_Temp_Signal);
    strStatisticalTime = "5";
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    m_page->Read_Parameters();
    m_link->sent.clear();
    m_link->brackets.clear();

    m_page->on_BTN_Auto_calibration_clicked();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.last().first().toInt(), 1);
    QCOMPARE(nRecvPage, 5);
    QCOMPARE(button("BTN_Auto_calibration")->text(), QStringLiteral("结束标定"));
    // Another operation's end enables every page; the run keeps its locks.
    m_page->Set_Enabled(false);
    m_page->Set_Enabled(true);
    for (const char *name :
        { "BTN_Points_Save", "BTN_Clear_Data", "BTN_Configure", "BTN_Export_Excel", "BTN_Import_Excel" })
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(!points()->isEnabled());
    QVERIFY(button("BTN_Auto_calibration")->isEnabled());
    QVERIFY(m_link->sent.isEmpty());

    // While the run is on, neither Read nor coming back to the page reads the
    // gauge's table over the run's rows.
    const Rows runRows = m_page->Table_Rows();
    QCOMPARE(runRows.size(), 3);
    m_link->store.calibration().setPoints({ { 7.0f, 7.01f } });
    m_page->Read_Parameters();
    m_page->Start_Read();
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty());
    QCOMPARE(m_page->Table_Rows(), runRows);
    QCOMPARE(nRecvPage, 5);

    // The stop checks the table first: with a zero in it nothing is written.
    model()->setData(model()->index(2, 1), "0");
    QCOMPARE(withBox([&] { m_page->on_BTN_Auto_calibration_clicked(); }), QStringLiteral("数据不能为0！"));
    QCOMPARE(runs.last().first().toInt(), 0);
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(button("BTN_Points_Save")->isEnabled());
    QCOMPARE(button("BTN_Auto_calibration")->text(), QStringLiteral("自动标定"));
    QCOMPARE(nRecvPage, 8);

    // A run and a stop with a table the gauge can take: its count, then the table.
    model()->setData(model()->index(2, 1), "8.97");
    m_page->on_BTN_Auto_calibration_clicked();
    points()->setCurrentIndex(7);
    QCOMPARE(withBox([&] { m_page->on_BTN_Auto_calibration_clicked(); }), QString());
    QCOMPARE(m_link->sent,
        QStringList({ "W 55 06 03 ",
            "W 99 09 00 03 00 00 00 40 00 00 A0 40 00 00 10 41 D7 A3 00 40 D7 A3 A0 40 1F 85 0F 41 " }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(points()->currentIndex(), 3);
}

void tst_Juli::takePoint(float distance, const QString &laser)
{
    const QString reply = QString::fromLatin1(ParameterStore::floatLittleEndian(distance).toHex());
    cmdInfo.lstCommand = QStringList { "90", "09" };
    m_page->Parse_Read_Reply(reply);
    QTest::qWait(1100);
    m_page->Parse_Read_Reply(reply);
    auto *dialog = m_page->findChild<QInputDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->setTextValue(laser);
    dialog->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_Juli::saveDuringARunKeepsItsRows()
{
    strStatisticalTime = "1";
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    m_page->Read_Parameters();
    const Rows gauge = m_page->Table_Rows();
    QCOMPARE(gauge, (Rows { { "2.000", "2.010" }, { "5.000", "5.020" }, { "9.000", "8.970" } }));

    // Calibrated from the far end: the run's first point lies beyond the
    // gauge's second row, and a save sorts it there.
    m_page->on_BTN_Auto_calibration_clicked();
    takePoint(6.0f, "6.01");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->store.calibration().points(), (Points { { 5, 5.02f }, { 6, 6.01f }, { 9, 8.97f } }));
    QCOMPARE(points()->currentIndex(), 1);

    // The next point goes into the row after the run's first one.
    takePoint(3.0f, "3.01");
    QCOMPARE(m_page->Table_Rows(), (Rows { { "6.000", "6.01" }, { "3.000", "3.01" }, gauge.at(2) }));
    QCOMPARE(points()->currentIndex(), 2);
    QCOMPARE(withBox([&] { m_page->on_BTN_Auto_calibration_clicked(); }), QString());
    QCOMPARE(m_link->store.calibration().points(), (Points { { 3, 3.01f }, { 6, 6.01f }, { 9, 8.97f } }));
    QCOMPARE(m_page->Table_Rows(), (Rows { { "3", "3.01" }, { "6", "6.01" }, { "9", "8.97" } }));
}

void tst_Juli::pressWhileTheRunSwitches_data()
{
    QTest::addColumn<bool>("stopping");
    QTest::addColumn<QList<int>>("runs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("while it starts") << false << QList<int> { 1 } << "结束标定" << QStringList();
    QTest::newRow("while it stops") << true << QList<int> { 1, 0 } << "自动标定"
                                    << QStringList { "W 55 06 00 ", "W 99 09 00 00 " };
}

void tst_Juli::pressWhileTheRunSwitches()
{
    QFETCH(bool, stopping);
    QFETCH(QList<int>, runs);
    QFETCH(QString, text);
    QFETCH(QStringList, sent);

    strStatisticalTime = "5";
    strRangeOfError = "0.005";
    strMultipleOfError = "2";
    if (stopping)
        m_page->on_BTN_Auto_calibration_clicked();
    // The main window waits inside the signal, processing events: a second
    // click (a double click) arrives there.
    QList<int> seen;
    connect(m_page, &juli::Auto_Calibration_Temp_Signal, this, [&](int flag) {
        seen << flag;
        if (seen.size() == 1)
            m_page->on_BTN_Auto_calibration_clicked();
    });
    m_page->on_BTN_Auto_calibration_clicked();
    QCOMPARE((stopping ? QList<int> { 1 } : QList<int>()) + seen, runs);
    QCOMPARE(button("BTN_Auto_calibration")->text(), text);
    QCOMPARE(button("BTN_Points_Save")->isEnabled(), stopping);
    QCOMPARE(nRecvPage, stopping ? 8 : 5);
    QCOMPARE(m_link->sent, sent);
}

QTEST_MAIN(tst_Juli)
#include "tst_juli.moc"
