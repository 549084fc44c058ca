// The texts the gauge keeps in its registers: how much of a reply a text
// takes, and the production date read from its text.

#include "textregister.h"

#include <QtTest>

class tst_TextRegister : public QObject {
    Q_OBJECT

private slots:
    void textBytes_data();
    void textBytes();
    void dates_data();
    void dates();
};

void tst_TextRegister::textBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("text");
    const QByteArray fourteen = "ABCDEFGHIJKLMN";
    QTest::newRow("14 bytes: the first 13 are kept") << fourteen << true << QByteArray("ABCDEFGHIJKLM");
    QTest::newRow("short text, zero-padded")
        << QByteArray("V2.28\0\0", 7) << true << QByteArray("V2.28\0\0\0\0\0\0\0\0", 13);
    QTest::newRow("ended by its zero before 13 bytes")
        << QByteArray("AB\0C", 4) << true << QByteArray("AB\0C\0\0\0\0\0\0\0\0\0", 13);
    QTest::newRow("12 bytes without a zero: its end never came")
        << fourteen.left(12) << false << QByteArray();
    QTest::newRow("no data") << QByteArray() << false << QByteArray();
}

void tst_TextRegister::textBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, known);
    QFETCH(QByteArray, text);
    QByteArray taken;
    QCOMPARE(Text_Register_Bytes(
                 reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 13, taken),
        known);
    if (known)
        QCOMPARE(taken, text);
}

void tst_TextRegister::dates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDate>("date"); // invalid: no date
    QTest::newRow("one-digit month and day") << QByteArray("2023-7-5") << QDate(2023, 7, 5);
    QTest::newRow("two digits each") << QByteArray("2024-03-15") << QDate(2024, 3, 15);
    QTest::newRow("white space before a number") << QByteArray(" 2024-\t2- 29") << QDate(2024, 2, 29);
    QTest::newRow("what follows the day is ignored") << QByteArray("2023-7-5 rev B") << QDate(2023, 7, 5);
    QTest::newRow("ends at its zero byte") << QByteArray("2023-7-\0"
                                                         "5",
        9) << QDate();
    QTest::newRow("starts with a letter") << QByteArray("V2023-7-5") << QDate();
    QTest::newRow("empty") << QByteArray() << QDate();
    QTest::newRow("year of five digits") << QByteArray("20231-7-5") << QDate();
    QTest::newRow("white space before a dash") << QByteArray("2023 -7-5") << QDate();
    QTest::newRow("no day") << QByteArray("2023-7") << QDate();
    QTest::newRow("slashes") << QByteArray("2023/7/5") << QDate();
    QTest::newRow("30 February") << QByteArray("2023-2-30") << QDate();
    QTest::newRow("month 13") << QByteArray("2023-13-1") << QDate();
    QTest::newRow("year 0") << QByteArray("0-1-1") << QDate();
    QTest::newRow("sign counts in the year's four") << QByteArray("+2023-7-5") << QDate();
    QTest::newRow("plus sign") << QByteArray("+202-7-5") << QDate(202, 7, 5);
    QTest::newRow("huge day") << QByteArray("2023-7-99999999999") << QDate();
}

void tst_TextRegister::dates()
{
    QFETCH(QByteArray, text);
    QFETCH(QDate, date);
    QCOMPARE(Text_Register_Date(text), date);
}

QTEST_MAIN(tst_TextRegister)
#include "tst_textregister.moc"
