#include "com.h"
#include "linkstate.h"

#include <QtTest>

class tst_HartFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void frames_data();
    void frames();
    void countAndSums_data();
    void countAndSums();
    void oversizedInnerCommandIsRefused();
    void framesAreLogged();
    void probeTextsAreFixed();
};

void tst_HartFrame::init()
{
    resetLinkState();
    comInfo.strLongAddr = "1A2B3C4D5E";
}

void tst_HartFrame::frames_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("frame");
    const QString readStd = "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6A ";
    QTest::newRow("read with trailer") << "read" << "11 01 " << readStd + "04 CF 5F FF ";
    QTest::newRow("read without trailer") << "stdread" << "11 01 " << readStd;
    // 'S' instead of 'G': both sums move by 0x0C and the check byte follows.
    QTest::newRow("write with trailer")
        << "write" << "11 01 " << "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 53 0A 00 00 5B 00 11 01 C8 12 04 CF 5F FF ";
    QTest::newRow("write without trailer")
        << "stdwrite" << "11 01 " << "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 53 0A 00 00 5B 00 11 01 C8 12 ";
    QTest::newRow("lower-case data passes unchanged")
        << "stdwrite" << "09 00 0a 00 "
        << "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0C FE 53 0C 00 00 5D 00 09 00 0a 00 CD 02 ";
}

void tst_HartFrame::frames()
{
    QFETCH(QString, builder);
    QFETCH(QString, inner);
    QFETCH(QString, frame);
    com *c = com::Get_Instance();
    QString built;
    if (builder == "read")
        built = c->Build_Hart_Read_Frame(inner);
    else if (builder == "stdread")
        built = c->Build_Hart_Std_Read_Frame(inner);
    else if (builder == "write")
        built = c->Build_Hart_Write_Frame(inner);
    else
        built = c->Build_Hart_Std_Write_Frame(inner);
    QCOMPARE(built, frame);
}

void tst_HartFrame::countAndSums_data()
{
    QTest::addColumn<int>("innerBytes");
    QTest::addColumn<QString>("count");
    QTest::newRow("two bytes") << 2 << "0A";
    QTest::newRow("nineteen bytes") << 19 << "1B";
    QTest::newRow("largest") << 247 << "FF";
}

void tst_HartFrame::countAndSums()
{
    QFETCH(int, innerBytes);
    QFETCH(QString, count);
    QString inner = "3A A0 ";
    for (int i = 2; i < innerBytes; ++i)
        inner += "FF ";
    const QString frame = com::Get_Instance()->Build_Hart_Std_Read_Frame(inner);
    const QStringList bytes = frame.split(' ', Qt::SkipEmptyParts);
    QCOMPARE(bytes.size(), 23 + innerBytes);
    QCOMPARE(bytes.at(13), count);
    QCOMPARE(bytes.at(16), count);

    // The sums are the low bytes of the sums, also far beyond 0x1000; the check
    // byte makes the XOR from the delimiter on zero.
    int sum1 = 0, sum2 = 0, x = 0;
    for (int i = 14; i <= 18; ++i)
        sum1 += bytes.at(i).toInt(nullptr, 16);
    QCOMPARE(bytes.at(19).toInt(nullptr, 16), sum1 & 0xff);
    for (int i = 14; i <= 20 + innerBytes; ++i)
        sum2 += bytes.at(i).toInt(nullptr, 16);
    QCOMPARE(bytes.at(21 + innerBytes).toInt(nullptr, 16), sum2 & 0xff);
    for (int i = 5; i < bytes.size(); ++i)
        x ^= bytes.at(i).toInt(nullptr, 16);
    QCOMPARE(x, 0);
}

void tst_HartFrame::oversizedInnerCommandIsRefused()
{
    QString inner = "3A A0 ";
    for (int i = 2; i < 248; ++i)
        inner += "01 ";
    QVERIFY(com::Get_Instance()->Build_Hart_Read_Frame(inner).isEmpty());
    QVERIFY(com::Get_Instance()->Build_Hart_Std_Write_Frame(inner).isEmpty());
}

void tst_HartFrame::framesAreLogged()
{
    QFile::remove("log.txt");
    const QString frame = com::Get_Instance()->Build_Hart_Read_Frame("11 01 ");
    QFile log("log.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(frame));
}

void tst_HartFrame::probeTextsAreFixed()
{
    QCOMPARE(strProbeFrame, QString("FF FF FF FF FF 02 80 00 00 82 "));
    QCOMPARE(strProbeFrameTail, QString("FF FF FF FF FF 02 80 00 00 82 04 CF 5F FF "));
    QCOMPARE(strFrameTail, QString("04 CF 5F FF "));
}

QTEST_GUILESS_MAIN(tst_HartFrame)
#include "tst_hartframe.moc"
