// The error-counter window: what each row shows for a counter block.

#include "houtaixiangxi.h"

#include <QLabel>
#include <QtEndian>
#include <QtTest>

#include <limits>

namespace {

// Value labels in counter order, with the caption of the same row.
const char *const kValueLabels[] = { "label_12", "label_13", "label_14", "label_15", "label_16", "label_17",
    "label_18", "label_19", "label_20", "label_21", "label_22" };
const char *const kCaptions[] = { "label", "label_2", "label_3", "label_4", "label_11", "label_5", "label_6",
    "label_7", "label_8", "label_9", "label_10" };

QByteArray blockOf(const QList<qint32> &lstCounts)
{
    QByteArray block(lstCounts.size() * 4, '\0');
    for (int i = 0; i < lstCounts.size(); ++i)
        qToLittleEndian(lstCounts.at(i), block.data() + i * 4);
    return block;
}

QStringList shownValues(const houtaixiangxi &window)
{
    QStringList values;
    for (const char *name : kValueLabels)
        values << window.findChild<QLabel *>(name)->text();
    return values;
}

} // namespace

class TestHoutaixiangxi : public QObject {
    Q_OBJECT

private slots:
    void countersInRows_data();
    void countersInRows();
    void shortBlockRefused();
    void captionsShareTheRowOfTheirValue();
};

void TestHoutaixiangxi::countersInRows_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("one count per row")
        << blockOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 })
        << QStringList { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" };
    QByteArray bytes = blockOf(QList<qint32>(11, 0));
    bytes.replace(0, 4, QByteArray::fromHex("2c010000"));
    bytes.replace(40, 4, QByteArray::fromHex("ffffffff"));
    QTest::newRow("least significant byte first, signed")
        << bytes << QStringList { "300", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1" };
    QTest::newRow("extremes") << blockOf({ std::numeric_limits<qint32>::min(),
        std::numeric_limits<qint32>::max(), 0x01020304, 0, 0, 0, 0, 0, 0, 0, 0 })
                              << QStringList { "-2147483648", "2147483647", "16909060", "0", "0", "0", "0",
                                     "0", "0", "0", "0" };
    QTest::newRow("bytes after the block are ignored")
        << blockOf({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99 })
        << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" };
}

void TestHoutaixiangxi::countersInRows()
{
    QFETCH(QByteArray, block);
    QFETCH(QStringList, shown);

    houtaixiangxi window;
    QCOMPARE(shownValues(window), QStringList(11, QString()));
    QVERIFY(window.Show_Error_Times(blockOf({ 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 })));
    QVERIFY(window.Show_Error_Times(block));
    QCOMPARE(shownValues(window), shown);
}

void TestHoutaixiangxi::shortBlockRefused()
{
    houtaixiangxi window;
    const QList<qint32> counts { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    QVERIFY(window.Show_Error_Times(blockOf(counts)));
    QVERIFY(!window.Show_Error_Times(blockOf(counts).left(43)));
    QVERIFY(!window.Show_Error_Times(QByteArray()));
    QCOMPARE(shownValues(window), (QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" }));
}

void TestHoutaixiangxi::captionsShareTheRowOfTheirValue()
{
    houtaixiangxi window;
    QCOMPARE(window.windowTitle(), QStringLiteral("QVK-6045-FACTORY"));
    int previousY = -1;
    for (int i = 0; i < 11; ++i) {
        const QLabel *caption = window.findChild<QLabel *>(kCaptions[i]);
        const QLabel *value = window.findChild<QLabel *>(kValueLabels[i]);
        QCOMPARE(caption->y(), value->y());
        QVERIFY2(caption->x() < value->x(), kCaptions[i]);
        QVERIFY2(value->y() > previousY, kValueLabels[i]);
        previousY = value->y();
    }
    QCOMPARE(window.findChild<QLabel *>("label_16")->y(), window.findChild<QLabel *>("label_11")->y());
    QCOMPARE(window.findChild<QLabel *>("label_11")->text(), QStringLiteral("FLASH ErrTimes:"));
}

QTEST_MAIN(TestHoutaixiangxi)
#include "tst_houtaixiangxi.moc"
