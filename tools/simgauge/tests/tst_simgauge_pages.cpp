// What the simulated gauge answers to each page's commands and registers,
// written from the pages' protocol tables: payloads and register blocks in
// process, and the curve transfers and their faults through the pty.

#include "modbusframe.h"
#include "pagefamilies.h"
#include "parameterstore.h"
#include "portclient.h"
#include "simulatedgauge.h"

#include <QtTest>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

QByteArray text(const char *ascii, int size) { return ParameterStore::padded(QByteArray(ascii), size); }

QByteArray ramp(int points)
{
    QByteArray bytes(points, '\0');
    for (int i = 0; i < points; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

QByteArray modbusRead(quint16 reg, quint16 count)
{
    QByteArray frame = hex("05 03");
    frame.append(char(reg >> 8)).append(char(reg & 0xFF));
    frame.append(char(count >> 8)).append(char(count & 0xFF));
    return ModbusFrame::appendCrc(frame);
}

// HART reads "4C A0 0k" to the long address 1A 2B 3C 4D 5E, trailer included.
const char *echoPacketRequests[] = {
    "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0B FE 47 0B 00 00 50 00 4C A0 01 8D B5 04 CF 5F FF",
    "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0B FE 47 0B 00 00 50 00 4C A0 02 8E B5 04 CF 5F FF",
    "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0B FE 47 0B 00 00 50 00 4C A0 03 8F B5 04 CF 5F FF",
};

void setTestAddress(SimulatedGauge &gauge) { gauge.setLongAddress(hex("1A 2B 3C 4D 5E")); }

// The curve bytes of a HART packet reply as the diagnosis page takes them:
// n leading FF, k = L - n - 33 bytes ("QVK_HART") or L - n - 28, from byte n + 21.
QByteArray hartCurveBytes(const QByteArray &reply, bool trailer)
{
    int n = 0;
    while (n < reply.size() && n < 20 && quint8(reply.at(n)) == 0xFF)
        ++n;
    const int k = int(reply.size()) - n - (trailer ? 33 : 28);
    return k > 0 ? reply.mid(n + 21, k) : QByteArray();
}

} // namespace

class TestSimGaugePages : public QObject {
    Q_OBJECT

private slots:
    void hartReads_data();
    void hartReads();
    void hartWritesReadBack_data();
    void hartWritesReadBack();
    void modbusReads_data();
    void modbusReads();
    void modbusWritesReadBack_data();
    void modbusWritesReadBack();
    void writeMapKeepsBothFunctions();
    void hartCurvePackets_data();
    void hartCurvePackets();
    void modbusCurvePackets_data();
    void modbusCurvePackets();
    void scriptedDistances();
    void framesOnTheLine_data();
    void framesOnTheLine();
    void curveFramesOnTheLine_data();
    void curveFramesOnTheLine();
    void silenceMidTransfer();
    void wrongPacketNumber();
};

void TestSimGaugePages::hartReads_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("sensor type") << "48 A0" << QByteArray() << text("SG-120H", 13);
    QTest::newRow("production date") << "52 00" << QByteArray() << text("2024-03-15", 13);
    QTest::newRow("software version") << "53 00" << QByteArray() << text("V2.31", 13);
    QTest::newRow("UI version") << "47 A0" << QByteArray() << text("UI1.40", 13);
    QTest::newRow("distance offset -0.5") << "52 06" << QByteArray() << hex("000000bf");
    QTest::newRow("automatic gain") << "34 A0" << QByteArray() << hex("01");
    QTest::newRow("echo intensity") << "33 A0" << QByteArray() << hex("06");
    QTest::newRow("filling speed") << "35 A0" << QByteArray() << hex("0000a03f");
    QTest::newRow("echo evaluation threshold") << "38 A0" << QByteArray() << hex("23000000");
    QTest::newRow("action delay") << "44 A0" << QByteArray() << hex("0c000000");
    QTest::newRow("password: seven bytes") << "45 A0" << QByteArray() << hex("01") + "654321";
    QTest::newRow("precision calibration") << "01 A0" << QByteArray() << hex("0ad7a3703d0af03f");
    QTest::newRow("exception counts: fill, then empty")
        << "08 A0" << QByteArray() << hex("05000000 07000000");
    QTest::newRow("window tracking block")
        << "0A A0" << QByteArray() << hex("01000000 0000c03f 0000403f 1e000000");
    QTest::newRow("4 mA compensation") << "14 02" << QByteArray() << hex("000000be");
    QTest::newRow("failure mode") << "21 00" << QByteArray() << hex("03");
    QTest::newRow("high adjustment in percent") << "12 01" << QByteArray() << hex("0000c842");
    QTest::newRow("type code") << "46 A0" << QByteArray() << hex("00");
    QTest::newRow("loop current, not simulating")
        << "13 09" << QByteArray() << ParameterStore().hartValue("13 09");
    QTest::newRow("false-echo record")
        << "3A A0" << hex("03") << hex("01 0000003f 28000000 00006040 14000000");
    QTest::newRow("false-echo record, asked with more bytes")
        << "3A A0" << hex("03 00 00 C0 3F") << hex("01 0000003f 28000000 00006040 14000000");
    QTest::newRow("a write resent as a read: the value") << "11 01" << hex("00 00 20 41") << hex("00002041");
    QTest::newRow("reliability") << "32 A0" << QByteArray() << hex("1c000000");
    QTest::newRow("sensor status") << "49 A0" << QByteArray() << hex("00");
    QTest::newRow("distances") << "4B A0" << QByteArray() << hex("4e628040 00008040");
    QTest::newRow("curve points") << "50 A0" << QByteArray() << hex("e8030000");
    QTest::newRow("history points") << "51 A0" << QByteArray() << hex("f0000000");
    QTest::newRow("point count") << "55 06" << QByteArray() << hex("03");
    QTest::newRow("table, row by row")
        << "99 09" << hex("00 03") << hex("00 03 00000040 d7a30040 0000a040 d7a3a040 00001041 1f850f41");
    QTest::newRow("table, rows beyond it read as zero")
        << "99 09" << hex("00 04")
        << hex("00 04 00000040 d7a30040 0000a040 d7a3a040 00001041 1f850f41 00000000 00000000");
    QTest::newRow("table of 32 points: the 30 rows a reply can carry")
        << "99 09" << hex("00 20")
        << hex("00 1e 00000040 d7a30040 0000a040 d7a3a040 00001041 1f850f41") + QByteArray(27 * 8, '\0');
}

void TestSimGaugePages::hartReads()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, payload);

    ParameterStore store;
    QCOMPARE(PageFamilies::hartRead(store, command, data).toHex(' '), payload.toHex(' '));
}

void TestSimGaugePages::hartWritesReadBack_data()
{
    QTest::addColumn<QString>("writeCommand");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("readCommand");
    QTest::addColumn<QByteArray>("readData");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("precision calibration -1.5") << "01 A0" << hex("00 00 00 00 00 00 F8 BF") << "01 A0"
                                                << QByteArray() << hex("00 00 00 00 00 00 F8 BF");
    QTest::newRow("relay setting") << "03 A0" << hex("00") << "03 A0" << QByteArray() << hex("00");
    QTest::newRow("display enhancement") << "06 A0" << hex("00") << "06 A0" << QByteArray() << hex("00");
    QTest::newRow("smoothing width 0.0")
        << "07 A0" << hex("00 00 00 00") << "07 A0" << QByteArray() << hex("00 00 00 00");
    QTest::newRow("exception counts") << "08 A0" << hex("09 00 00 00 0B 00 00 00") << "08 A0" << QByteArray()
                                      << hex("09 00 00 00 0B 00 00 00");
    QTest::newRow("smoothing count") << "09 A0" << hex("11 00 00 00") << "09 A0" << QByteArray()
                                     << hex("11 00 00 00");
    QTest::newRow("window tracking block")
        << "0A A0" << hex("00 00 00 00 00 00 20 40 00 00 80 3F 05 00 00 00") << "0A A0" << QByteArray()
        << hex("00 00 00 00 00 00 20 40 00 00 80 3F 05 00 00 00");
    QTest::newRow("password") << "45 A0" << hex("00 41 42 43 44 45 46") << "45 A0" << QByteArray()
                              << hex("00 41 42 43 44 45 46");
    QTest::newRow("failure mode 4 mA") << "21 00" << hex("04") << "21 00" << QByteArray() << hex("04");
    QTest::newRow("20 mA compensation -0.5")
        << "15 02" << hex("00 00 00 BF") << "15 02" << QByteArray() << hex("00 00 00 BF");
    QTest::newRow("simulating 12 mA: the loop current")
        << "96 09" << hex("01 00 00 40 41 03") << "13 09" << QByteArray() << hex("00 00 40 41");
    QTest::newRow("simulation stopped: the loop current again")
        << "96 09" << hex("00 00 00 00 00 00") << "13 09" << QByteArray()
        << ParameterStore().hartValue("13 09");
    QTest::newRow("false echo edited")
        << "3A A0" << hex("03 00 00 C0 3F 1E 00 00 00 00 00 A0 40 08 00 00 00") << "3A A0" << hex("03")
        << hex("01 00 00 C0 3F 1E 00 00 00 00 00 A0 40 08 00 00 00");
    QTest::newRow("false echo created: the record stays")
        << "3A A0" << hex("00 00 00 A0 40") << "3A A0" << hex("03")
        << hex("01 0000003f 28000000 00006040 14000000");
    QTest::newRow("false echo deleted: the record stays")
        << "3A A0" << hex("02") << "3A A0" << hex("03") << hex("01 0000003f 28000000 00006040 14000000");
    QTest::newRow("point count 10") << "55 06" << hex("0a") << "55 06" << QByteArray() << hex("0a");
    // Written column by column (radar 1.5, 3.2; laser 1.52, 3.25), read row by row.
    QTest::newRow("table") << "99 09" << hex("00 02 00 00 C0 3F CD CC 4C 40 5C 8F C2 3F 00 00 50 40")
                           << "99 09" << hex("00 02")
                           << hex("00 02 00 00 C0 3F 5C 8F C2 3F CD CC 4C 40 00 00 50 40");
    QTest::newRow("a shorter table leaves no old rows")
        << "99 09" << hex("00 01 00 00 C0 3F 5C 8F C2 3F") << "99 09" << hex("00 02")
        << hex("00 02 00 00 C0 3F 5C 8F C2 3F") + QByteArray(8, '\0');
}

void TestSimGaugePages::hartWritesReadBack()
{
    QFETCH(QString, writeCommand);
    QFETCH(QByteArray, written);
    QFETCH(QString, readCommand);
    QFETCH(QByteArray, readData);
    QFETCH(QByteArray, payload);

    ParameterStore store;
    PageFamilies::hartWrite(store, writeCommand, written);
    QCOMPARE(store.hartValue(writeCommand), written);
    QCOMPARE(PageFamilies::hartRead(store, readCommand, readData).toHex(' '), payload.toHex(' '));
}

void TestSimGaugePages::modbusReads_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QByteArray>("block");

    QTest::newRow("reserved") << 0x0025 << text("RESERVED", 14);
    QTest::newRow("production date") << 0x0027 << text("2023-7-5", 14);
    QTest::newRow("software version") << 0x0028 << text("V2.28", 14);
    QTest::newRow("UI version") << 0x006A << text("UI1.38", 14);
    QTest::newRow("sensor type") << 0x006B << text("SG-120R", 14);
    QTest::newRow("distance offset") << 0x0011 << hex("3e800000");
    QTest::newRow("menu language") << 0x000D << hex("0100");
    QTest::newRow("guide setting") << 0x0063 << hex("0100");
    QTest::newRow("password: eight bytes") << 0x0068 << hex("00") + "123456" + hex("00");
    QTest::newRow("echo intensity") << 0x0059 << hex("0500");
    QTest::newRow("emptying speed") << 0x005C << hex("40100000");
    QTest::newRow("echo evaluation threshold") << 0x005E << hex("00000028");
    QTest::newRow("LCD backlight") << 0x0062 << hex("0300");
    QTest::newRow("high closing threshold") << 0x0066 << hex("42a00000");
    QTest::newRow("action delay") << 0x0067 << hex("0000000a");
    QTest::newRow("precision calibration 1.004") << 0x0052 << hex("3ff010624dd2f1aa");
    QTest::newRow("relay setting") << 0x0054 << hex("0100");
    QTest::newRow("exception counts: empty, then fill") << 0x0078 << hex("00000004 00000006");
    QTest::newRow("window tracking block") << 0x007A << hex("00000001 40000000 3f000000 00000019");
    QTest::newRow("false-echo record") << 0x0060 << hex("3f19999a 0000002d 404ccccd 00000012");
    QTest::newRow("distances") << 0x006E << hex("4080ac08 40800000");
    QTest::newRow("reliability") << 0x0058 << hex("0000001f");
    QTest::newRow("sensor status") << 0x006C << hex("0000");
    QTest::newRow("point count: three more than the curves") << 0x0075 << hex("000003eb");
    QTest::newRow("echo packets") << 0x0071 << hex("0500");
    QTest::newRow("false-echo packets") << 0x0073 << hex("0500");
    QTest::newRow("history total in byte 3") << 0x007B << hex("000000f0");
}

void TestSimGaugePages::modbusReads()
{
    QFETCH(int, reg);
    QFETCH(QByteArray, block);

    ParameterStore store;
    QByteArray read;
    QVERIFY(PageFamilies::modbusRead(store, quint16(reg), &read));
    QCOMPARE(read.toHex(' '), block.toHex(' '));
}

void TestSimGaugePages::modbusWritesReadBack_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("writeRegister");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("readRegister");
    QTest::addColumn<QByteArray>("block");

    QTest::newRow("distance offset") << 16 << 0x0006 << hex("3fc00000") << 0x0011 << hex("3fc00000");
    QTest::newRow("guide setting (06, 0x0025)") << 6 << 0x0025 << hex("0000") << 0x0063 << hex("0000");
    QTest::newRow("filling speed (16, 0x0025)")
        << 16 << 0x0025 << hex("40a00000") << 0x005B << hex("40a00000");
    QTest::newRow("relay status (06, 0x0026)") << 6 << 0x0026 << hex("0000") << 0x0064 << hex("0000");
    QTest::newRow("emptying speed (16, 0x0026)")
        << 16 << 0x0026 << hex("40a00000") << 0x005C << hex("40a00000");
    QTest::newRow("echo evaluation threshold (16, 0x0028)")
        << 16 << 0x0028 << hex("00000032") << 0x005E << hex("00000032");
    QTest::newRow("echo intensity -2 (06, 0x0022)") << 6 << 0x0022 << hex("fffe") << 0x0059 << hex("fe00");
    QTest::newRow("LCD backlight (06, 0x0024)") << 6 << 0x0024 << hex("0007") << 0x0062 << hex("0700");
    QTest::newRow("automatic gain") << 6 << 0x0023 << hex("0000") << 0x005A << hex("0000");
    QTest::newRow("reliability") << 16 << 0x0029 << hex("00000011") << 0x005F << hex("00000011");
    QTest::newRow("low closing threshold") << 16 << 0x0031 << hex("41200000") << 0x0065 << hex("41200000");
    QTest::newRow("action delay") << 16 << 0x0033 << hex("00000063") << 0x0067 << hex("00000063");
    QTest::newRow("password") << 16 << 0x0034 << hex("01") + "abcdef" + hex("00") << 0x0068
                              << hex("01") + "abcdef" + hex("00");
    QTest::newRow("unit") << 6 << 0x0000 << hex("0002") << 0x000C << hex("0200");
    QTest::newRow("menu language") << 6 << 0x0001 << hex("0002") << 0x000D << hex("0200");
    QTest::newRow("precision calibration 1.0 (16, 0x0022)")
        << 16 << 0x0022 << hex("00 00 00 00 00 00 F0 3F") << 0x0052 << hex("3F F0 00 00 00 00 00 00");
    QTest::newRow("relay setting (06, 0x0020)") << 6 << 0x0020 << hex("0000") << 0x0054 << hex("0000");
    QTest::newRow("display enhancement") << 16 << 0x0035 << hex("00000000") << 0x0076 << hex("0000");
    QTest::newRow("smoothing width") << 16 << 0x0036 << hex("3f800000") << 0x0077 << hex("3f800000");
    QTest::newRow("exception counts, least significant byte first")
        << 16 << 0x0037 << hex("05000000 07000000") << 0x0078 << hex("00000005 00000007");
    QTest::newRow("smoothing count") << 16 << 0x0039 << hex("0000000c") << 0x0079 << hex("0000000c");
    QTest::newRow("window tracking, least significant byte first")
        << 16 << 0x0038 << hex("00000000 00002040 0000803f 0c000000") << 0x007A
        << hex("00000000 40200000 3f800000 0000000c");
    QTest::newRow("damping (16, 0x0020)") << 16 << 0x0020 << hex("0258") << 0x0024 << hex("0258");
    QTest::newRow("options (16, 0x0024)")
        << 16 << 0x0024 << hex("02000100010000000000") << 0x0056 << hex("02000100010000000000");
    QTest::newRow("false echo edited")
        << 16 << 0x0030 << hex("03 3F C0 00 00 00 00 00 1E 40 A0 00 00 00 00 00 08 00") << 0x0060
        << hex("3F C0 00 00 00 00 00 1E 40 A0 00 00 00 00 00 08");
    QTest::newRow("false echo created: the record stays")
        << 16 << 0x0030 << hex("00 40 A0 00 00") + QByteArray(13, '\0') << 0x0060
        << hex("3f19999a 0000002d 404ccccd 00000012");
}

void TestSimGaugePages::modbusWritesReadBack()
{
    QFETCH(int, function);
    QFETCH(int, writeRegister);
    QFETCH(QByteArray, written);
    QFETCH(int, readRegister);
    QFETCH(QByteArray, block);

    ParameterStore store;
    PageFamilies::modbusWrite(store, quint8(function), quint16(writeRegister), written);
    QCOMPARE(store.modbusWriteBlock(quint8(function), quint16(writeRegister)), written);
    QByteArray read;
    QVERIFY(PageFamilies::modbusRead(store, quint16(readRegister), &read));
    QCOMPARE(read.toHex(' '), block.toHex(' '));
}

void TestSimGaugePages::writeMapKeepsBothFunctions()
{
    // The reset and the echo evaluation threshold share 0x0028; the guide
    // setting and the filling speed share 0x0025.
    ParameterStore store;
    PageFamilies::modbusWrite(store, 16, 0x0028, hex("00000032"));
    PageFamilies::modbusWrite(store, 6, 0x0028, hex("0002"));
    PageFamilies::modbusWrite(store, 16, 0x0025, hex("40a00000"));
    PageFamilies::modbusWrite(store, 6, 0x0025, hex("0000"));

    QCOMPARE(store.modbusWriteBlock(16, 0x0028), hex("00000032"));
    QCOMPARE(store.modbusWriteBlock(6, 0x0028), hex("0002"));
    QCOMPARE(store.modbusWriteBlock(0x0028), hex("0002"));
    QCOMPARE(store.modbusReadBlock(0x005E), hex("00000032"));
    QCOMPARE(store.modbusReadBlock(0x005B), hex("40a00000"));
    QCOMPARE(store.modbusReadBlock(0x0063), hex("0000"));
}

void TestSimGaugePages::hartCurvePackets_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<QList<int>>("sizes"); // curve bytes per packet

    QTest::newRow("echo, 1000 points")
        << int(EchoCurves::Echo) << 1000 << 1 << QList<int> { 200, 200, 200, 200, 200 };
    QTest::newRow("filter, the most five packets carry")
        << int(EchoCurves::Filter) << 1185 << 1 << QList<int> { 237, 237, 237, 237, 237 };
    QTest::newRow("false echo, uneven")
        << int(EchoCurves::FalseEcho) << 11 << 1 << QList<int> { 3, 3, 3, 2, 0 };
    QTest::newRow("history, 240 points")
        << int(EchoCurves::History) << 240 << 0 << QList<int> { 30, 30, 30, 30, 30, 30, 30, 30 };
    QTest::newRow("history, the most eight packets carry")
        << int(EchoCurves::History) << 1896 << 0 << QList<int> { 237, 237, 237, 237, 237, 237, 237, 237 };
    QTest::newRow("echo beyond what the packets carry")
        << int(EchoCurves::Echo) << 1300 << 1 << QList<int> { 237, 237, 237, 237, 237 };
    QTest::newRow("no curve") << int(EchoCurves::Echo) << 0 << 1 << QList<int> { 0, 0, 0, 0, 0 };
}

void TestSimGaugePages::hartCurvePackets()
{
    QFETCH(int, curve);
    QFETCH(int, points);
    QFETCH(int, firstNumber);
    QFETCH(QList<int>, sizes);

    static const char *commands[] = { "4C A0", "4D A0", "3B A0", "52 A0" };
    ParameterStore store;
    store.curves().setCurve(EchoCurves::Curve(curve), ramp(points));
    QByteArray joined;
    for (int i = 0; i < sizes.size(); ++i) {
        const int number = firstNumber + i;
        const QByteArray payload
            = PageFamilies::hartRead(store, commands[curve], QByteArray(1, char(number)));
        QCOMPARE(payload.size(), 1 + sizes.at(i) + 5);
        QCOMPARE(int(quint8(payload.at(0))), number);
        QCOMPARE(payload.right(5), QByteArray(5, '\0'));
        joined += payload.mid(1, sizes.at(i));
    }
    QCOMPARE(joined, ramp(points).left(joined.size()));
    QCOMPARE(joined.size(), qMin(points, EchoCurves::maximumPoints(EchoCurves::Curve(curve))));
    const QByteArray beyond
        = PageFamilies::hartRead(store, commands[curve], QByteArray(1, char(firstNumber + sizes.size())));
    QCOMPARE(beyond.size(), 6);
}

void TestSimGaugePages::modbusCurvePackets_data()
{
    QTest::addColumn<int>("countRegister");
    QTest::addColumn<int>("packetRegister");
    QTest::addColumn<int>("curve");
    QTest::addColumn<int>("points");
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("echo, 1000 points")
        << 0x0071 << 0x006F << int(EchoCurves::Echo) << 1000 << hex("0500") << QList<int> { 1, 2, 3, 4, 5, 1 }
        << QList<int> { 200, 200, 200, 200, 200, 200 };
    QTest::newRow("filter, 12 points") << 0x0072 << 0x0070 << int(EchoCurves::Filter) << 12 << hex("0500")
                                       << QList<int> { 1, 2, 3, 4, 5 } << QList<int> { 3, 3, 3, 3, 0 };
    QTest::newRow("false echo without points") << 0x0073 << 0x0061 << int(EchoCurves::FalseEcho) << 0
                                               << hex("0000") << QList<int> { 0, 0 } << QList<int> { 0, 0 };
    QTest::newRow("history 150") << 0x007B << 0x007C << int(EchoCurves::History) << 150 << hex("00000096")
                                 << QList<int> { 0, 0 } << QList<int> { 150, 150 };
    QTest::newRow("history 230: a full packet, then the rest")
        << 0x007B << 0x007C << int(EchoCurves::History) << 230 << hex("000000e6") << QList<int> { 0, 1, 0 }
        << QList<int> { 200, 30, 200 };
    QTest::newRow("history of 300: the first 255 points")
        << 0x007B << 0x007C << int(EchoCurves::History) << 300 << hex("000000ff") << QList<int> { 0, 1 }
        << QList<int> { 200, 55 };
}

void TestSimGaugePages::modbusCurvePackets()
{
    QFETCH(int, countRegister);
    QFETCH(int, packetRegister);
    QFETCH(int, curve);
    QFETCH(int, points);
    QFETCH(QByteArray, count);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, sizes);

    ParameterStore store;
    store.curves().setCurve(EchoCurves::Curve(curve), ramp(points));
    QByteArray block;
    PageFamilies::modbusRead(store, quint16(packetRegister), &block); // the count read starts over
    QVERIFY(PageFamilies::modbusRead(store, quint16(countRegister), &block));
    QCOMPARE(block.toHex(' '), count.toHex(' '));

    int offset = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        QVERIFY(PageFamilies::modbusRead(store, quint16(packetRegister), &block));
        QCOMPARE(int(quint8(block.at(0))), numbers.at(i));
        QCOMPARE(block.size(), 1 + sizes.at(i) + 1);
        if (numbers.at(i) <= numbers.value(i - 1, -1))
            offset = 0;
        QCOMPARE(block.mid(1, sizes.at(i)), ramp(points).mid(offset, sizes.at(i)));
        offset += sizes.at(i);
    }
}

void TestSimGaugePages::scriptedDistances()
{
    ParameterStore store;
    store.calibration().scriptDistances({ 1.234f, 1.236f, 1.25f });
    const QList<QByteArray> expected = { hex("b6f39d3f"), hex("3f359e3f"), hex("0000a03f"), hex("0000a03f") };
    for (const QByteArray &payload : expected)
        QCOMPARE(PageFamilies::hartRead(store, "90 09", QByteArray()).toHex(' '), payload.toHex(' '));
    QVERIFY(store.calibration().scriptedDistances().isEmpty());
}

void TestSimGaugePages::framesOnTheLine_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QList<QByteArray>>("replies");

    // Long address 1A 2B 3C 4D 5E, each frame with its trailer.
    const auto frames = [](std::initializer_list<const char *> texts) {
        QList<QByteArray> list;
        for (const char *text : texts)
            list << hex(text);
        return list;
    };
    QTest::newRow("password: seven data bytes")
        << "QVK_HART"
        << frames(
               { "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 45 A0 83 AC 04 CF 5F FF" })
        << frames({ "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 13 00 00 FE 47 11 00 00 56 00 45 A0"
                    " 01 36 35 34 33 32 31 C7 D1 04 CF 5F FF 00" });
    QTest::newRow("false-echo record: 17 data bytes")
        << "QVK_HART"
        << frames({ "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0B FE 47 0B 00 00 50 00 3A A0 03 7D 31 04 CF 5F "
                    "FF" })
        << frames({ "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 1D 00 00 FE 47 1B 00 00 60 00 3A A0"
                    " 01 00 00 00 3F 28 00 00 00 00 00 60 40 14 00 00 00 B6 C9 04 CF 5F FF 00" });
    QTest::newRow("calibration table of two rows")
        << "QVK_HART"
        << frames({ "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0C FE 47 0C 00 00 51 00 99 09 00 02 46 00 04 CF "
                    "5F FF" })
        << frames({ "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 1E 00 00 FE 47 1C 00 00 61 00 99 09"
                    " 00 02 00 00 00 40 D7 A3 00 40 00 00 A0 40 D7 A3 A0 40 9A CA 04 CF 5F FF 00" });
    QTest::newRow("window tracking block")
        << "QVK_HART"
        << frames(
               { "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 0A A0 48 28 04 CF 5F FF" })
        << frames({ "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 1C 00 00 FE 47 1A 00 00 5F 00 0A A0"
                    " 01 00 00 00 00 00 C0 3F 00 00 40 3F 1E 00 00 00 05 C8 04 CF 5F FF 00" });
    QTest::newRow("simulating 12 mA, then the loop current")
        << "QVK_HART"
        << frames({ "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 10 FE 53 10 00 00 61 00 96 09"
                    " 01 00 00 40 41 03 E6 8A 04 CF 5F FF",
               "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 13 09 BA 6A 04 CF 5F FF" })
        << frames({ "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 0C 00 00 FE 53 0A 00 00 5B 00 96 09 55 22 04 CF "
                    "5F FF 00",
               "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 13 09"
               " 00 00 40 41 43 B4 04 CF 5F FF 00" });
    QTest::newRow("password: eight data bytes for four registers")
        << "QVK_485" << QList<QByteArray> { modbusRead(0x0068, 4) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 03 08 00 31 32 33 34 35 36 00")) };
    QTest::newRow("false-echo record: 16 data bytes for two registers")
        << "QVK_485" << QList<QByteArray> { modbusRead(0x0060, 2) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 03 10 3f19999a 0000002d 404ccccd 00000012")) };
    QTest::newRow("distances: 8 data bytes for two registers")
        << "QVK_485" << QList<QByteArray> { modbusRead(0x006E, 2) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 03 08 4080ac08 40800000")) };
    QTest::newRow("point count: 4 data bytes for one register")
        << "QVK_485" << QList<QByteArray> { modbusRead(0x0075, 1) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 03 04 000003eb")) };
    QTest::newRow("production date: 14 data bytes")
        << "QVK_485" << QList<QByteArray> { modbusRead(0x0027, 7) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 03 0e") + text("2023-7-5", 14)) };
    QTest::newRow("factory reset acknowledged")
        << "QVK_485" << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 06 00 28 00 02")) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 06 00 28 00 02")) };
    QTest::newRow("false echo deleted, acknowledged")
        << "QVK_485"
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 10 00 30 00 09 12 02") + QByteArray(17, '\0')) }
        << QList<QByteArray> { ModbusFrame::appendCrc(hex("05 10 00 30 00 09")) };
}

void TestSimGaugePages::framesOnTheLine()
{
    QFETCH(QString, device);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QList<QByteArray>, replies);

    SimulatedGauge::DeviceType type;
    QVERIFY(SimulatedGauge::deviceTypeFromName(device, &type));
    SimulatedGauge gauge(type);
    setTestAddress(gauge);
    PortClient port(gauge.portPath());
    for (int i = 0; i < requests.size(); ++i) {
        port.send(requests.at(i));
        QCOMPARE(port.receive(replies.at(i).size()).toHex(' '), replies.at(i).toHex(' '));
    }
}

void TestSimGaugePages::curveFramesOnTheLine_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("QVK_HART") << "QVK_HART" << hex(echoPacketRequests[1]);
    QByteArray plain = hex(echoPacketRequests[1]);
    plain.chop(4);
    QTest::newRow("HART_STD") << "HART_STD" << plain;
}

void TestSimGaugePages::curveFramesOnTheLine()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, request);

    SimulatedGauge::DeviceType type;
    QVERIFY(SimulatedGauge::deviceTypeFromName(device, &type));
    SimulatedGauge gauge(type);
    setTestAddress(gauge);
    gauge.store().curves().setCurve(EchoCurves::Echo, ramp(1185));
    PortClient port(gauge.portPath());

    port.send(request);
    const bool trailer = type == SimulatedGauge::DeviceType::QvkHart;
    const QByteArray reply = port.receive(5 + 10 + 255 + (trailer ? 5 : 0));
    QCOMPARE(hartCurveBytes(reply, trailer), ramp(1185).mid(237, 237));
}

void TestSimGaugePages::silenceMidTransfer()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    setTestAddress(gauge);
    gauge.store().curves().setCurve(EchoCurves::Echo, ramp(1000));
    gauge.silencePackets(1, 2);
    PortClient port(gauge.portPath());

    QList<QByteArray> curveBytes;
    for (const char *request :
        { echoPacketRequests[0], echoPacketRequests[1], echoPacketRequests[2], echoPacketRequests[2] }) {
        port.send(hex(request));
        curveBytes << hartCurveBytes(port.receive(5 + 10 + 218 + 5, 300), true);
    }
    QCOMPARE(curveBytes.at(0), ramp(1000).mid(0, 200));
    QCOMPARE(curveBytes.at(1), ramp(1000).mid(200, 200));
    QVERIFY(curveBytes.at(2).isEmpty());
    QCOMPARE(curveBytes.at(3), ramp(1000).mid(400, 200));
}

void TestSimGaugePages::wrongPacketNumber()
{
    // The third packet of the echo curve carries number 4.
    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    gauge.store().curves().setCurve(EchoCurves::Echo, ramp(50));
    gauge.misnumberPackets(1, 2);
    PortClient port(gauge.portPath());

    port.send(modbusRead(0x0071, 1));
    QCOMPARE(port.receive(7).toHex(' '), ModbusFrame::appendCrc(hex("05 03 02 05 00")).toHex(' '));
    QList<int> numbers;
    for (int packet = 0; packet < 5; ++packet) {
        port.send(modbusRead(0x006F, packet == 0 ? 2 : 1));
        const QByteArray reply = port.receive(3 + 12 + 2);
        QVERIFY(ModbusFrame::hasValidCrc(reply));
        numbers << quint8(reply.at(3));
    }
    QCOMPARE(numbers, (QList<int> { 1, 2, 4, 4, 5 }));
}

QTEST_GUILESS_MAIN(TestSimGaugePages)
#include "tst_simgauge_pages.moc"
