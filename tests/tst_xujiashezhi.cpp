// The false-echo dialog: which rows it shows, what it hands the page on each
// road, what it refuses, and the notice after the gauge took the write.

#include "linkstate.h"
#include "testsupport.h"
#include "ui_xujiashezhi.h"
#include "xujiashezhi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Field texts by operation: end distance, end amplitude, start distance, start amplitude.
struct Entry {
    int nOperation;
    QStringList lstFields;
};

const QStringList kFieldNames { "End_Dist_Value", "End_Amplitude_Value", "Start_Dist_Value",
    "Start_Amplitude_Value" };

QLineEdit *field(xujiashezhi &dialog, int i) { return dialog.findChild<QLineEdit *>(kFieldNames[i]); }

// Chooses the operation and types the texts into the fields it shows.
void enter(xujiashezhi &dialog, const Entry &entry)
{
    dialog.findChild<QComboBox *>("FalseEcho_Settings")->setCurrentIndex(entry.nOperation);
    for (int i = 0; i < entry.lstFields.size(); ++i)
        field(dialog, i)->setText(entry.lstFields[i]);
}

QStringList visibleRowWidgets(xujiashezhi &dialog)
{
    QStringList lstNames;
    for (const char *pName : { "End_Dist", "End_Dist_Value", "End_Dist_2", "End_Amplitude",
             "End_Amplitude_Value", "End_Dist_3", "Start_Dist", "Start_Dist_Value", "End_Dist_4",
             "Start_Amplitude", "Start_Amplitude_Value", "End_Dist_5" }) {
        auto *pWidget = dialog.findChild<QWidget *>(pName);
        if (pWidget && pWidget->isVisibleTo(&dialog))
            lstNames << pName;
    }
    return lstNames;
}

void pressOk(xujiashezhi &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>("BTN_OK"), Qt::LeftButton);
}

// 17 bytes as the gauge sends them: operation, start distance, start
// amplitude, end distance, end amplitude, little-endian.
QByteArray hartBlock(float fStart, qint32 nStartAmp, float fEnd, qint32 nEndAmp)
{
    QByteArray block(17, '\0');
    block[0] = 1;
    qToLittleEndian(fStart, block.data() + 1);
    qToLittleEndian(nStartAmp, block.data() + 5);
    qToLittleEndian(fEnd, block.data() + 9);
    qToLittleEndian(nEndAmp, block.data() + 13);
    return block;
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class tst_Xujiashezhi : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }

    void freshDialog();
    void rowsFollowTheOperation();
    void hartCommands_data();
    void hartCommands();
    void rs485Values_data();
    void rs485Values();
    void refusals_data();
    void refusals();
    void successOnlyAfterTheGaugeTookIt_data();
    void successOnlyAfterTheGaugeTookIt();
    void cancelDeletesTheDialog();
};

void tst_Xujiashezhi::freshDialog()
{
    xujiashezhi dialog;
    dialog.Set_FalseEcho_485(1.0f, 2, 9.5f, 4);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("KVR-120"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    auto *pCombo = dialog.findChild<QComboBox *>("FalseEcho_Settings");
    QCOMPARE(pCombo->currentIndex(), 0);
    QCOMPARE(pCombo->currentText(), QString("新建"));
    QCOMPARE(pCombo->count(), 4);
    QCOMPARE(visibleRowWidgets(dialog), QStringList({ "End_Dist", "End_Dist_Value", "End_Dist_2" }));
    QVERIFY(field(dialog, 0)->text().isEmpty());
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
}

void tst_Xujiashezhi::rowsFollowTheOperation()
{
    xujiashezhi dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    const QByteArray block = hartBlock(2.5f, 30, 7.25f, 255);
    dialog.Set_FalseEcho_Block(reinterpret_cast<const unsigned char *>(block.constData()));
    dialog.show();

    enter(dialog, { 3, {} });
    QCOMPARE(visibleRowWidgets(dialog).size(), 12);
    QCOMPARE(field(dialog, 0)->text(), QString("7.250"));
    QCOMPARE(field(dialog, 1)->text(), QString("255"));
    QCOMPARE(field(dialog, 2)->text(), QString("2.500"));
    QCOMPARE(field(dialog, 3)->text(), QString("30"));

    enter(dialog, { 1, {} });
    QCOMPARE(visibleRowWidgets(dialog), QStringList({ "End_Dist", "End_Dist_Value", "End_Dist_2" }));
    QVERIFY(field(dialog, 0)->text().isEmpty());

    enter(dialog, { 2, {} });
    QVERIFY(visibleRowWidgets(dialog).isEmpty());
}

void tst_Xujiashezhi::hartCommands_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("command");
    QTest::newRow("create new at 5") << Entry { 0, { "5" } } << "3A A0 00 00 00 A0 40 ";
    QTest::newRow("create new at 0") << Entry { 0, { "0" } } << "3A A0 00 00 00 00 00 ";
    QTest::newRow("create new at -0") << Entry { 0, { "-0" } } << "3A A0 00 00 00 00 00 ";
    QTest::newRow("update at 0") << Entry { 1, { "0.0" } } << "3A A0 01 00 00 00 00 ";
    QTest::newRow("delete") << Entry { 2, {} } << "3A A0 02 ";
    QTest::newRow("edit") << Entry { 3, { "5", "8", "1.5", "30" } }
                          << "3A A0 03 00 00 C0 3F 1E 00 00 00 00 00 A0 40 08 00 00 00 ";
    QTest::newRow("edit, amplitude 255") << Entry { 3, { "0", "255", "12.5", "0" } }
                                         << "3A A0 03 00 00 48 41 00 00 00 00 00 00 00 00 FF 00 00 00 ";
}

void tst_Xujiashezhi::hartCommands()
{
    QFETCH(Entry, entry);
    QFETCH(QString, command);

    QPointer<xujiashezhi> pDialog = new xujiashezhi;
    QSignalSpy hart(pDialog, &xujiashezhi::FalseEcho_Settings_Sign);
    QSignalSpy rs485(pDialog, &xujiashezhi::FalseEcho_Settings_485_Sign);
    pDialog->show();
    enter(*pDialog, entry);
    pressOk(*pDialog);
    QCOMPARE(hart.size(), 1);
    QCOMPARE(hart.at(0).at(0).toString(), command);
    QCOMPARE(rs485.size(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pDialog); // handed over: closed and gone
}

void tst_Xujiashezhi::rs485Values_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("operation");
    QTest::addColumn<float>("startDistance");
    QTest::addColumn<int>("startAmplitude");
    QTest::addColumn<float>("endDistance");
    QTest::addColumn<int>("endAmplitude");
    // The dialog was opened with 1.25, 40, 6.5, 50.
    QTest::newRow("create new keeps the others")
        << Entry { 0, { "12.5" } } << 0 << 1.25f << 40 << 12.5f << 50;
    QTest::newRow("update") << Entry { 1, { "3" } } << 1 << 1.25f << 40 << 3.0f << 50;
    QTest::newRow("delete passes what it was given") << Entry { 2, {} } << 2 << 1.25f << 40 << 6.5f << 50;
    QTest::newRow("edit") << Entry { 3, { "5", "8", "1.5", "30" } } << 3 << 1.5f << 30 << 5.0f << 8;
    QTest::newRow("edit, large amplitudes")
        << Entry { 3, { "5", "2147483647", "0", "1000" } } << 3 << 0.0f << 1000 << 5.0f << 2147483647;
}

void tst_Xujiashezhi::rs485Values()
{
    QFETCH(Entry, entry);
    QFETCH(int, operation);
    QFETCH(float, startDistance);
    QFETCH(int, startAmplitude);
    QFETCH(float, endDistance);
    QFETCH(int, endAmplitude);

    comInfo.nProtocol = 1;
    QPointer<xujiashezhi> pDialog = new xujiashezhi;
    pDialog->Set_FalseEcho_485(1.25f, 40, 6.5f, 50);
    QSignalSpy hart(pDialog, &xujiashezhi::FalseEcho_Settings_Sign);
    QSignalSpy rs485(pDialog, &xujiashezhi::FalseEcho_Settings_485_Sign);
    pDialog->show();
    enter(*pDialog, entry);
    pressOk(*pDialog);
    QCOMPARE(hart.size(), 0);
    QCOMPARE(rs485.size(), 1);
    const QList<QVariant> args = rs485.at(0);
    QCOMPARE(static_cast<int>(args.at(0).value<FalseSet>()), operation);
    QCOMPARE(args.at(1).toFloat(), startDistance);
    QCOMPARE(args.at(2).toInt(), startAmplitude);
    QCOMPARE(args.at(3).toFloat(), endDistance);
    QCOMPARE(args.at(4).toInt(), endAmplitude);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pDialog);
}

void tst_Xujiashezhi::refusals_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("language");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("warningTitle");
    QTest::addColumn<QString>("warning");

    const QString empty = "数据不能为空！";
    const QString invalidZh = "输入的数值无效！";
    const QString invalidEn = "The entered value is not a valid number!";
    QTest::newRow("empty end distance") << 0 << 1 << Entry { 0, { "" } } << empty << ""
                                        << "";
    QTest::newRow("edit with one field emptied")
        << 1 << 1 << Entry { 3, { "5", "8", "", "30" } } << empty << ""
        << "";
    QTest::newRow("not a number, Chinese") << 0 << 1 << Entry { 1, { "abc" } } << ""
                                           << "设置失败" << invalidZh;
    QTest::newRow("not a number, English") << 1 << 0 << Entry { 0, { "1,5" } } << ""
                                           << "Setup failed" << invalidEn;
    QTest::newRow("negative distance, HART") << 0 << 0 << Entry { 3, { "5", "8", "-1", "30" } } << ""
                                             << "Setup failed" << invalidEn;
    QTest::newRow("negative distance, RS-485") << 1 << 0 << Entry { 0, { "-0.5" } } << ""
                                               << "Setup failed" << invalidEn;
    QTest::newRow("amplitude above a byte on HART") << 0 << 0 << Entry { 3, { "5", "256", "1", "30" } } << ""
                                                    << "Setup failed" << invalidEn;
    QTest::newRow("negative amplitude on RS-485") << 1 << 1 << Entry { 3, { "5", "8", "1", "-3" } } << ""
                                                  << "设置失败" << invalidZh;
    QTest::newRow("amplitude not whole") << 1 << 0 << Entry { 3, { "5", "12.5", "1", "3" } } << ""
                                         << "Setup failed" << invalidEn;
    QTest::newRow("amplitude beyond 32 bits") << 1 << 0 << Entry { 3, { "5", "2147483648", "1", "3" } } << ""
                                              << "Setup failed" << invalidEn;
    QTest::newRow("infinite distance") << 1 << 0 << Entry { 0, { "inf" } } << ""
                                       << "Setup failed" << invalidEn;
}

void tst_Xujiashezhi::refusals()
{
    QFETCH(int, protocol);
    QFETCH(int, language);
    QFETCH(Entry, entry);
    QFETCH(QString, notice);
    QFETCH(QString, warningTitle);
    QFETCH(QString, warning);

    comInfo.nProtocol = protocol;
    comInfo.nLanguage = language;
    xujiashezhi dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy hart(&dialog, &xujiashezhi::FalseEcho_Settings_Sign);
    QSignalSpy rs485(&dialog, &xujiashezhi::FalseEcho_Settings_485_Sign);
    dialog.show();
    enter(dialog, entry);
    {
        // Either the notice of the program's message box or the warning.
        ModalBoxCloser closer;
        pressOk(dialog);
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(closer.title(), notice.isEmpty() ? warningTitle : QStringLiteral("提示"));
        QCOMPARE(closer.text(), notice.isEmpty() ? warning : notice);
    }
    QCOMPARE(hart.size() + rs485.size(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QPushButton *>("BTN_OK")->isEnabled());
    QVERIFY(dialog.findChild<QComboBox *>("FalseEcho_Settings")->isEnabled());
    QCOMPARE(field(dialog, 0)->text(), entry.lstFields.value(0));
}

void tst_Xujiashezhi::successOnlyAfterTheGaugeTookIt_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("HART, acknowledged") << 0 << true << QStringList { "修改成功！" };
    QTest::newRow("HART, given up") << 0 << false << QStringList();
    QTest::newRow("RS-485, answered") << 1 << true << QStringList { "修改成功！" };
    QTest::newRow("RS-485, no reply") << 1 << false << QStringList();
}

void tst_Xujiashezhi::successOnlyAfterTheGaugeTookIt()
{
    QFETCH(int, protocol);
    QFETCH(bool, acknowledged);
    QFETCH(QStringList, notices);

    comInfo.nProtocol = protocol;
    QPointer<xujiashezhi> pDialog = new xujiashezhi;
    bool bHiddenDuringWrite = false;
    auto page = [&]() {
        // The page's slot: the dialog is out of the way and locked while it writes.
        bHiddenDuringWrite
            = !pDialog->isVisible() && !pDialog->findChild<QPushButton *>("BTN_OK")->isEnabled();
        pDialog->Set_Write_Outcome(acknowledged);
    };
    connect(pDialog, &xujiashezhi::FalseEcho_Settings_Sign, page);
    connect(pDialog, &xujiashezhi::FalseEcho_Settings_485_Sign, page);
    pDialog->show();
    enter(*pDialog, { 2, {} });
    ModalBoxCloser closer;
    pressOk(*pDialog);
    QVERIFY(bHiddenDuringWrite);
    QCOMPARE(closer.seen(), notices.size());
    QCOMPARE(closer.text(), notices.value(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pDialog);
}

void tst_Xujiashezhi::cancelDeletesTheDialog()
{
    QPointer<xujiashezhi> pDialog = new xujiashezhi;
    QSignalSpy hart(pDialog, &xujiashezhi::FalseEcho_Settings_Sign);
    pDialog->show();
    enter(*pDialog, { 0, { "5" } });
    QTest::mouseClick(pDialog->findChild<QPushButton *>("BTN_Cancel"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pDialog);
    QCOMPARE(hart.size(), 0);
}

QTEST_MAIN(tst_Xujiashezhi)
#include "tst_xujiashezhi.moc"
