// The automatic calibration's settings dialog and how the settings are read.

#include "calibrationsettings.h"
#include "linkstate.h"
#include "peizhi.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

const char *const kFields[] = { "Statistical_time_Value", "Range_of_Error_Value", "Multiple_of_Error_Value" };

QStringList fieldTexts(QWidget *pDialog)
{
    QStringList lstTexts;
    for (const char *pName : kFields)
        lstTexts << pDialog->findChild<QLineEdit *>(pName)->text();
    return lstTexts;
}

void type(QWidget *pDialog, const QStringList &lstTexts)
{
    for (int i = 0; i < 3; ++i)
        pDialog->findChild<QLineEdit *>(kFields[i])->setText(lstTexts[i]);
}

QStringList settings() { return { strStatisticalTime, strRangeOfError, strMultipleOfError }; }

} // namespace

class tst_Peizhi : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }

    void okStores_data();
    void okStores();
    void cancelPutsTheFieldsBack();
    void readingTheSettings_data();
    void readingTheSettings();
};

void tst_Peizhi::okStores_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("warning");

    const QStringList before { "5", "0.01", "3" };
    QTest::newRow("numbers") << QStringList { "10", "0.005", "2" } << 1 << QStringList { "10", "0.005", "2" }
                             << "";
    QTest::newRow("emptied: not configured")
        << QStringList { "", "0.005", "" } << 1 << QStringList { "", "0.005", "" } << "";
    QTest::newRow("seconds not whole")
        << QStringList { "2.5", "0.005", "2" } << 1 << before << "输入的数值无效！";
    QTest::newRow("error not a number")
        << QStringList { "10", "abc", "2" } << 0 << before << "The entered value is not a valid number!";
    QTest::newRow("negative error") << QStringList { "10", "-0.1", "2" } << 0 << before
                                    << "The entered value is not a valid number!";
    QTest::newRow("negative multiple")
        << QStringList { "10", "0.1", "-2" } << 0 << before << "The entered value is not a valid number!";
    QTest::newRow("a window longer than a day")
        << QStringList { "86401", "0.1", "2" } << 0 << before << "The entered value is not a valid number!";
}

void tst_Peizhi::okStores()
{
    QFETCH(QStringList, typed);
    QFETCH(int, language);
    QFETCH(QStringList, stored);
    QFETCH(QString, warning);

    comInfo.nLanguage = language;
    strStatisticalTime = "5";
    strRangeOfError = "0.01";
    strMultipleOfError = "3";
    QPointer<peizhi> pDialog = new peizhi;
    QCOMPARE(fieldTexts(pDialog), QStringList({ "5", "0.01", "3" }));
    QSignalSpy notices(pDialog, &peizhi::Show_Message_Signal);
    pDialog->show();
    type(pDialog, typed);
    {
        ModalBoxCloser closer;
        QTest::mouseClick(pDialog->findChild<QPushButton *>("BTN_OK"), Qt::LeftButton);
        QCOMPARE(closer.text(), warning);
    }
    QCOMPARE(settings(), stored);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (warning.isEmpty()) {
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QString("配置成功！"));
        QVERIFY(!pDialog);
    } else {
        QCOMPARE(notices.size(), 0);
        QVERIFY(pDialog && pDialog->isVisible());
        QCOMPARE(fieldTexts(pDialog), typed);
        delete pDialog;
    }
}

void tst_Peizhi::cancelPutsTheFieldsBack()
{
    strStatisticalTime = "10";
    QPointer<peizhi> pDialog = new peizhi;
    QSignalSpy notices(pDialog, &peizhi::Show_Message_Signal);
    pDialog->show();
    type(pDialog, { "99", "1", "1" });
    QTest::mouseClick(pDialog->findChild<QPushButton *>("BTN_Cancel"), Qt::LeftButton);
    QCOMPARE(fieldTexts(pDialog), QStringList({ "10", "", "" }));
    QCOMPARE(settings(), QStringList({ "10", "", "" }));
    QCOMPARE(notices.size(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pDialog);
}

void tst_Peizhi::readingTheSettings_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("set");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<double>("error");
    QTest::addColumn<int>("multiple");
    QTest::newRow("at program start") << QStringList { "", "", "" } << false << 0u << 0.0 << 0;
    QTest::newRow("worked example") << QStringList { "10", "0.005", "2" } << true << 10u << double(0.005f)
                                    << 2;
    QTest::newRow("one missing") << QStringList { "10", "", "2" } << false << 10u << 0.0 << 2;
    QTest::newRow("texts stored before the checks read as 0")
        << QStringList { "2.5", "x", "2.5" } << true << 0u << 0.0 << 0;
}

void tst_Peizhi::readingTheSettings()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, set);
    QFETCH(uint, seconds);
    QFETCH(double, error);
    QFETCH(int, multiple);

    strStatisticalTime = texts[0];
    strRangeOfError = texts[1];
    strMultipleOfError = texts[2];
    QCOMPARE(Calibration_Settings_Set(), set);
    const CalibrationSettings read = Calibration_Settings();
    QCOMPARE(read.uSeconds, seconds);
    QCOMPARE(read.dError, error);
    QCOMPARE(read.nMultiple, multiple);
}

QTEST_MAIN(tst_Peizhi)
#include "tst_peizhi.moc"
