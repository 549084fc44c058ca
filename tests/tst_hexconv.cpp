#include "hexconv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <ctime>

class tst_HexConv : public QObject
{
    Q_OBJECT

private slots:
    void hexTextToBytes_data();
    void hexTextToBytes();
    void reverseHexBytes_data();
    void reverseHexBytes();
    void hexToFloat_data();
    void hexToFloat();
    void numberToHex_data();
    void numberToHex();
    void addHexSpaces();
    void rounding_data();
    void rounding();
    void sleepWaitsAndProcessesEvents();
    void sleepEndsOnTimeAfterQuit();
    void sleepDoesNotSpin();
};

void tst_HexConv::hexTextToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("probe") << "FF FF FF FF FF 02 80 00 00 82 " << QByteArray::fromHex("ffffffffff0280000082");
    QTest::newRow("lower case") << "0a ff " << QByteArray::fromHex("0aff");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("single character") << "1" << QByteArray();
    QTest::newRow("bad digit") << "1G" << QByteArray::fromHex("0f");
    QTest::newRow("two bad digits") << "GG" << QByteArray::fromHex("ef");
    QTest::newRow("blank inside a pair") << "0 1" << QByteArray::fromHex("ff");
}

void tst_HexConv::hexTextToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out("stale");
    Hex_Text_To_Bytes(text, out);
    QCOMPARE(out, bytes);
}

void tst_HexConv::reverseHexBytes_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("float") << "41a00000" << "0000a041";
    QTest::newRow("back") << "0000a041" << "41a00000";
    QTest::newRow("odd") << "abc" << "bc";
    QTest::newRow("one") << "a" << "";
}

void tst_HexConv::reverseHexBytes()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Reverse_Hex_Bytes(in), out);
}

void tst_HexConv::hexToFloat_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<float>("value");
    QTest::newRow("20") << "41a00000" << 20.0f;
    QTest::newRow("100") << "42c80000" << 100.0f;
    QTest::newRow("negative gives 0") << "c1a00000" << 0.0f;
    QTest::newRow("not hex") << "xyz" << 0.0f;
}

void tst_HexConv::hexToFloat()
{
    QFETCH(QString, hex);
    QFETCH(float, value);
    QCOMPARE(Hex_To_Float(hex), value);
}

void tst_HexConv::numberToHex_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hex");
    QTest::newRow("float 0") << "float" << "0" << "0";
    QTest::newRow("float 4") << "float" << "4" << "40800000";
    QTest::newRow("float 20") << "float" << "20" << "41a00000";
    QTest::newRow("float -1") << "float" << "-1" << "ffffffffbf800000";
    QTest::newRow("float not a number") << "float" << "abc" << "0";
    QTest::newRow("int 600") << "int" << "600" << "258";
    QTest::newRow("int -1") << "int" << "-1" << "ffffffffffffffff";
    QTest::newRow("int -2") << "int" << "-2" << "fffffffffffffffe";
    QTest::newRow("int not a number") << "int" << "x" << "0";
    QTest::newRow("double 1") << "double" << "1" << "3ff0000000000000";
    QTest::newRow("double 0") << "double" << "0" << "0";
    QTest::newRow("double -2") << "double" << "-2" << "c000000000000000";
}

void tst_HexConv::numberToHex()
{
    QFETCH(QString, kind);
    QFETCH(QString, decimal);
    QFETCH(QString, hex);
    if (kind == "float")
        QCOMPARE(Float_To_Hex(decimal), hex);
    else if (kind == "int")
        QCOMPARE(Int_To_Hex(decimal), hex);
    else
        QCOMPARE(Double_To_Hex(decimal), hex);
}

void tst_HexConv::addHexSpaces()
{
    QCOMPARE(Add_Hex_Spaces("0000a041"), QString("00 00 A0 41 "));
    QCOMPARE(Add_Hex_Spaces("41a00000"), QString("41 A0 00 00 "));
    QCOMPARE(Add_Hex_Spaces("abc"), QString("AB C "));
}

void tst_HexConv::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<double>("result");
    QTest::newRow("down") << 2.0004 << -3 << 2.0;
    QTest::newRow("up") << 2.0006 << -3 << 2.001;
    QTest::newRow("1.23456") << 1.23456 << -3 << 1.235;
    QTest::newRow("negative half away from zero") << -1.2346 << -3 << -1.235;
    QTest::newRow("positive exponent") << 5.5 << 1 << 5.5;
    QTest::newRow("feet back to metres") << 32.808 * 0.3048 << -4 << 9.9999;
    QTest::newRow("metres to feet") << 10 / 0.3048 << -3 << 32.808;
    QTest::newRow("beyond 32-bit range") << 5000000.1234 << -3 << 5000000.123;
}

void tst_HexConv::rounding()
{
    QFETCH(double, value);
    QFETCH(int, exponent);
    QFETCH(double, result);
    QCOMPARE(Rounding(value, exponent), result);
}

void tst_HexConv::sleepWaitsAndProcessesEvents()
{
    bool fired = false;
    QTimer::singleShot(50, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    Sleep_MSec(300);
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(clock.elapsed() < 600);
    QVERIFY(fired);

    clock.restart();
    Sleep_MSec(0);
    Sleep_MSec(-5);
    QVERIFY(clock.elapsed() < 150);

    // Negative zero must never reach a display.
    QVERIFY(!std::signbit(Rounding(-0.0004, -3)));
}

void tst_HexConv::sleepEndsOnTimeAfterQuit()
{
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    QElapsedTimer clock;
    clock.start();
    Sleep_MSec(400);
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY(clock.elapsed() < 750);
}

void tst_HexConv::sleepDoesNotSpin()
{
    const std::clock_t before = std::clock();
    Sleep_MSec(500);
    const double cpuMs = 1000.0 * double(std::clock() - before) / CLOCKS_PER_SEC;
    QVERIFY2(cpuMs < 100, qPrintable(QString("processor time %1 ms").arg(cpuMs)));
}

QTEST_MAIN(tst_HexConv)
#include "tst_hexconv.moc"
