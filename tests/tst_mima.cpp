// The password dialog against a stand-in for the service page's slot: the
// order of its checks, the boxes the user sees, the record it hands over and
// what happens when the gauge does or does not take the record.

#include "linkstate.h"
#include "mima.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <cstring>

namespace {

// Plays the service page: takes the record and, when the gauge "acknowledges",
// stores it and tells the dialog.
class ServicePageStandIn : public QObject {
    Q_OBJECT
public:
    bool acknowledge = false;
    QStringList records;
    bool dialogShownDuringWrite = false;

public slots:
    void Password_Switch_Slot(QString str)
    {
        records << str;
        auto *dialog = qobject_cast<mima *>(sender());
        dialogShownDuringWrite = dialog->isVisible();
        if (acknowledge) {
            mima::Store_Password_Record(str);
            dialog->Password_Written();
        }
    }
};

QByteArray storedRs485Password() { return QByteArray(reinterpret_cast<const char *>(ucPassword), 6); }

} // namespace

class TestMima : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }

    void checksAndOutcome_data();
    void checksAndOutcome();
    void entryTakesPrintableAsciiOnly();
    void cancelClosesWithoutRecord();
};

void TestMima::checksAndOutcome_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("hartPassword");
    QTest::addColumn<QByteArray>("rs485Password");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<bool>("acknowledge");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("hartPasswordAfter");
    QTest::addColumn<QByteArray>("rs485PasswordAfter");
    QTest::addColumn<int>("switchAfter");

    const QByteArray zeros(6, '\0');
    const QString hart123456 = "00313233343536";

    // HART: the read comes first, then the length, then the comparison.
    QTest::newRow("HART, nothing read yet")
        << 0 << QString() << zeros << false << "abc" << 1 << true << "请先读取一次！" << QString() << false
        << QString() << zeros << 0;
    QTest::newRow("HART, five characters")
        << 0 << hart123456 << zeros << false << "abcde" << 1 << true << "请输入6位数密码！" << QString()
        << false << hart123456 << zeros << 0;
    QTest::newRow("HART, seven characters")
        << 0 << hart123456 << zeros << false << "abcdefg" << 1 << true << "请输入6位数密码！" << QString()
        << false << hart123456 << zeros << 0;
    QTest::newRow("HART, empty entry")
        << 0 << hart123456 << zeros << false << "" << 0 << true << "请输入6位数密码！" << QString() << false
        << hart123456 << zeros << 0;
    QTest::newRow("HART, same password, only the switch changes")
        << 0 << hart123456 << zeros << false << "123456" << 1 << true << "密码错误！" << QString() << false
        << hart123456 << zeros << 0;
    // Codes with letters: the gauge reports lower case, the record is upper case.
    QTest::newRow("HART, same password with letter codes")
        << 0 << "014a4b4c4d4e4f" << zeros << false << "JKLMNO" << 1 << true << "密码错误！" << QString()
        << false << "014a4b4c4d4e4f" << zeros << 0;
    QTest::newRow("HART, new password acknowledged")
        << 0 << hart123456 << zeros << false << "abc12Z" << 1 << true << "设置成功！重启设备生效！"
        << "01 61 62 63 31 32 5A " << true << "0161626331325a" << QByteArray("abc12Z") << 1;
    QTest::newRow("HART, new password not acknowledged")
        << 0 << hart123456 << zeros << false << "abc12Z" << 0 << false << QString() << "00 61 62 63 31 32 5A "
        << false << hart123456 << zeros << 0;
    QTest::newRow("HART in English, nothing read yet")
        << 2 << QString() << zeros << true << "abcdef" << 0 << true << "Please read it first!" << QString()
        << false << QString() << zeros << 0;
    QTest::newRow("HART in English, short entry")
        << 2 << hart123456 << zeros << true << "abc" << 0 << true << "Please input 6 digit password!"
        << QString() << false << hart123456 << zeros << 0;
    QTest::newRow("HART in English, same password")
        << 2 << hart123456 << zeros << true << "123456" << 0 << true << "Password error!" << QString()
        << false << hart123456 << zeros << 0;
    QTest::newRow("HART in English, acknowledged")
        << 2 << hart123456 << zeros << true << " ~!@#$" << 0 << true
        << "Successful! Restart device effective!"
        << "00 20 7E 21 40 23 24 " << true << "00207e21402324" << QByteArray(" ~!@#$") << 0;

    // RS-485: no read needed; nothing read yet (zeros) never matches an entry.
    QTest::newRow("RS-485, nothing read yet, acknowledged")
        << 1 << QString() << zeros << false << "123456" << 0 << true << QString() << "00 31 32 33 34 35 36 "
        << true << hart123456 << QByteArray("123456") << 0;
    QTest::newRow("RS-485, switch on, acknowledged")
        << 1 << QString() << QByteArray("123456") << false << "654321" << 1 << true << QString()
        << "01 36 35 34 33 32 31 " << true << "01363534333231" << QByteArray("654321") << 1;
    QTest::newRow("RS-485, five characters")
        << 1 << QString() << zeros << false << "12345" << 0 << true << "请输入6位数密码！" << QString()
        << false << QString() << zeros << 0;
    QTest::newRow("RS-485, same password")
        << 1 << QString() << QByteArray("123456") << false << "123456" << 1 << true << "密码错误！"
        << QString() << false << QString() << QByteArray("123456") << 0;
    QTest::newRow("RS-485, not acknowledged")
        << 1 << QString() << QByteArray("123456") << false << "654321" << 1 << false << QString()
        << "01 36 35 34 33 32 31 " << false << QString() << QByteArray("123456") << 0;
}

void TestMima::checksAndOutcome()
{
    QFETCH(int, protocol);
    QFETCH(QString, hartPassword);
    QFETCH(QByteArray, rs485Password);
    QFETCH(bool, english);
    QFETCH(QString, entry);
    QFETCH(int, switchIndex);
    QFETCH(bool, acknowledge);
    QFETCH(QString, notice);
    QFETCH(QString, record);
    QFETCH(bool, closed);
    QFETCH(QString, hartPasswordAfter);
    QFETCH(QByteArray, rs485PasswordAfter);
    QFETCH(int, switchAfter);

    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/English.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    comInfo.nProtocol = protocol;
    strHartPassword = hartPassword;
    std::memcpy(ucPassword, rs485Password.constData(), 6);

    QPointer<mima> dialog = new mima;
    ServicePageStandIn page;
    page.acknowledge = acknowledge;
    connect(dialog, &mima::Password_Switch_Sign, &page, &ServicePageStandIn::Password_Switch_Slot);
    dialog->show();
    auto *edit = dialog->findChild<QLineEdit *>("Password_Value");
    auto *ok = dialog->findChild<QPushButton *>("BTN_OK");
    edit->setText(entry);
    dialog->findChild<QComboBox *>("Password_Switch")->setCurrentIndex(switchIndex);

    {
        ModalBoxCloser closer;
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(closer.text(), notice);
    }
    QCOMPARE(page.records, record.isEmpty() ? QStringList() : QStringList { record });
    QVERIFY(!page.dialogShownDuringWrite);
    if (closed) {
        QTRY_VERIFY(dialog.isNull());
    } else {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
        QCOMPARE(edit->text(), entry);
        QVERIFY(ok->isEnabled());
        QVERIFY(edit->isEnabled());
        delete dialog;
    }
    QCOMPARE(strHartPassword, hartPasswordAfter);
    QCOMPARE(storedRs485Password(), rs485PasswordAfter);
    QCOMPARE(nPasswordSwitch, switchAfter);
    QCoreApplication::removeTranslator(&translator);
}

void TestMima::entryTakesPrintableAsciiOnly()
{
    mima dialog;
    auto *edit = dialog.findChild<QLineEdit *>("Password_Value");
    // Typed key by key, as a keyboard with these characters would send them.
    for (const QChar c : QString::fromUtf8("a1\u00e9 \u5bc6~Z")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
    QCOMPARE(edit->text(), QStringLiteral("a1 ~Z"));
}

void TestMima::cancelClosesWithoutRecord()
{
    QPointer<mima> dialog = new mima;
    ServicePageStandIn page;
    connect(dialog, &mima::Password_Switch_Sign, &page, &ServicePageStandIn::Password_Switch_Slot);
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton *>("BTN_Cancel"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(page.records.isEmpty());
}

QTEST_MAIN(TestMima)
#include "tst_mima.moc"
