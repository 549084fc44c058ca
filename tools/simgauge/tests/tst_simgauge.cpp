// Tests of the simulated gauge itself: requests go in through the slave side of
// its pty, as the program's would, and the replies are compared byte by byte
// with frames written out by hand from the protocol tables.

#include "faultoption.h"
#include "modbusframe.h"
#include "portclient.h"
#include "simulatedgauge.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text)); }

HartIdentity testIdentity()
{
    HartIdentity identity;
    identity.manufacturerId = 0x1A;
    identity.deviceType = 0x2B;
    identity.preambleCount = 5;
    identity.universalRevision = 5;
    identity.deviceRevision = 1;
    identity.softwareRevision = 0x21;
    identity.hardwareRevision = 0x08;
    identity.flags = 0x00;
    identity.deviceId = hex("3C4D5E");
    return identity;
}

QStringList kindNames(const QList<GaugeRequest> &requests)
{
    QStringList names;
    for (const GaugeRequest &request : requests)
        names << GaugeRequest::kindName(request.kind);
    return names;
}

// Frames used by several tables (long address 1A 2B 3C 4D 5E).
const char *readRequest1101
    = "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6A 04 CF 5F FF";
const char *writeRequest1101 // 2.5
    = "FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0E FE 53 0E 00 00 5F 00 11 01 00 00 20 40 30 8E 04 CF 5F FF";
const char *readReply1101 = "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 11 01 "
                            "00 00 20 41 19 84 04 CF 5F FF 00";
const char *readReply1101BadCheck
    = "FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 11 01 "
      "00 00 20 41 19 7B 04 CF 5F FF 00";

} // namespace

class TestSimGauge : public QObject {
    Q_OBJECT

private slots:
    void crcCheckValue();
    void hartReplies_data();
    void hartReplies();
    void hartWriteReadsBack();
    void modbusReplies_data();
    void modbusReplies();
    void modbusWriteReadsBack_data();
    void modbusWriteReadsBack();
    void faults_data();
    void faults();
    void refusedWriteIsNotStored_data();
    void refusedWriteIsNotStored();
    void timing_data();
    void timing();
    void portReopens();
};

void TestSimGauge::crcCheckValue() { QCOMPARE(ModbusFrame::crc16("123456789"), quint16(0x4B37)); }

void TestSimGauge::hartReplies_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("recorded");

    const QByteArray probeReply
        = hex("FF FF FF FF FF 06 80 00 0E 00 00 FE 1A 2B 05 05 01 21 08 00 3C 4D 5E 40");
    QTest::newRow("QVK_HART probe") << "QVK_HART" << hex("FF FF FF FF FF 02 80 00 00 82 04 CF 5F FF")
                                    << probeReply + hex("04 CF 5F FF 00") << QStringList { "HartProbe" };
    QTest::newRow("HART_STD probe") << "HART_STD" << hex("FF FF FF FF FF 02 80 00 00 82") << probeReply
                                    << QStringList { "HartProbe" };
    QTest::newRow("QVK_HART read 11 01")
        << "QVK_HART" << hex(readRequest1101) << hex(readReply1101) << QStringList { "HartRead" };
    QTest::newRow("HART_STD read 11 01")
        << "HART_STD" << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6A")
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 11 01 00 00 20 41 19 84")
        << QStringList { "HartRead" };
    QTest::newRow("write 11 01 acknowledged") << "QVK_HART"
                                              << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0E FE 53 0E 00 "
                                                     "00 5F 00 11 01 00 00 20 40 30 8E 04 CF 5F FF")
                                              << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 0C 00 00 FE 53 "
                                                     "0A 00 00 5B 00 11 01 C8 30 04 CF 5F FF 00")
                                              << QStringList { "HartWrite" };
    QTest::newRow("unknown command, empty payload")
        << "QVK_HART"
        << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 7F 7F 9C 56 04 CF 5F FF")
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 0C 00 00 FE 47 0A 00 00 4F 00 7F 7F 9C 74 04 CF 5F FF "
               "00")
        << QStringList { "HartRead" };
    // Inner sum 2 over 0x14CA: the gauge wants the low byte CA.
    QTest::newRow("inner sum 2 above 0x1000") << "QVK_HART"
                                              << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 1E FE 53 1E 00 "
                                                     "00 6F 00 22 0A F0 F0 F0 F0 F0 F0 F0 F0 F0 F0 "
                                                     "F0 F0 F0 F0 F0 F0 F0 F0 F0 F0 CA 1C 04 CF 5F FF")
                                              << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 0C 00 00 FE 53 "
                                                     "0A 00 00 5B 00 22 0A E2 22 04 CF 5F FF 00")
                                              << QStringList { "HartWrite" };
    QTest::newRow("garbage before a request")
        << "QVK_HART" << hex("00 FF 13") + hex(readRequest1101) << hex(readReply1101)
        << QStringList { "HartInvalid", "HartRead" };
    QTest::newRow("other long address")
        << "QVK_HART"
        << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5F 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6B 04 CF 5F FF")
        << QByteArray() << QStringList { "HartInvalid" };
    QTest::newRow("bad inner sum 2")
        << "QVK_HART"
        << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B1 6B 04 CF 5F FF")
        << QByteArray() << QStringList { "HartInvalid" };
    QTest::newRow("bad check byte")
        << "QVK_HART"
        << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6C 04 CF 5F FF")
        << QByteArray() << QStringList { "HartInvalid" };
    QTest::newRow("QVK_HART request without trailer")
        << "QVK_HART" << hex("FF FF FF FF FF A2 1A 2B 3C 4D 5E 00 80 0A FE 47 0A 00 00 4F 00 11 01 B0 6A")
        << QByteArray() << QStringList { "HartInvalid" };
}

void TestSimGauge::hartReplies()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, recorded);

    SimulatedGauge::DeviceType type;
    QVERIFY(SimulatedGauge::deviceTypeFromName(device, &type));
    SimulatedGauge gauge(type);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    gauge.setHartIdentity(testIdentity());
    PortClient port(gauge.portPath());
    QVERIFY(port.isOpen());

    port.send(request);
    QCOMPARE(port.receive(reply.size()).toHex(' '), reply.toHex(' '));
    QCOMPARE(kindNames(gauge.requests()), recorded);
}

void TestSimGauge::hartWriteReadsBack()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    gauge.setHartIdentity(testIdentity());
    PortClient port(gauge.portPath());

    port.send(hex(writeRequest1101));
    port.receive(33);
    port.send(hex(readRequest1101));
    const QByteArray reply = hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 11 01 "
                                 "00 00 20 40 18 84 04 CF 5F FF 00");
    QCOMPARE(port.receive(reply.size()).toHex(' '), reply.toHex(' '));

    const GaugeRequest write = gauge.requests().value(0);
    QCOMPARE(write.kind, GaugeRequest::HartWrite);
    QCOMPARE(write.command, QStringLiteral("11 01"));
    QCOMPARE(write.data, hex("00 00 20 40"));
}

void TestSimGauge::modbusReplies_data()
{
    QTest::addColumn<bool>("textbook");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("recorded");

    QTest::newRow("address probe") << false << hex("01 03 01 00 00 01 85 F6") << hex("01 03 01 05 30 4B")
                                   << "ModbusRead";
    QTest::newRow("address probe, textbook")
        << true << hex("01 03 01 00 00 01 85 F6") << hex("01 03 01 05 30 4B") << "ModbusRead";
    QTest::newRow("low adjustment 10.0")
        << false << hex("05 03 00 07 00 02 74 4E") << hex("05 03 04 41 20 00 00 AA 05") << "ModbusRead";
    QTest::newRow("tag: 16 bytes for 6 registers")
        << false << hex("05 03 00 2A 00 06 E5 84")
        << hex("05 03 10 54 41 4E 4B 34 38 35 00 00 00 00 00 00 00 00 00 74 A3") << "ModbusRead";
    QTest::newRow("tag, textbook: 12 bytes")
        << true << hex("05 03 00 2A 00 06 E5 84") << hex("05 03 0C 54 41 4E 4B 34 38 35 00 00 00 00 00 68 12")
        << "ModbusRead";
    QTest::newRow("unknown register: zeros")
        << false << hex("05 03 03 00 00 02 C5 CB") << hex("05 03 04 00 00 00 00 BF F3") << "ModbusRead";
    QTest::newRow("other slave: no reply")
        << false << hex("06 03 00 0C 00 01 45 BE") << QByteArray() << "ModbusRead";
    QTest::newRow("bad CRC: no reply")
        << false << hex("05 03 00 07 00 02 74 4F") << QByteArray() << "ModbusInvalid";
}

void TestSimGauge::modbusReplies()
{
    QFETCH(bool, textbook);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, recorded);

    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    QCOMPARE(gauge.slaveAddress(), quint8(5));
    gauge.setTextbookReplies(textbook);
    PortClient port(gauge.portPath());

    port.send(request);
    QCOMPARE(port.receive(reply.size()).toHex(' '), reply.toHex(' '));
    QCOMPARE(kindNames(gauge.requests()), QStringList { recorded });
}

void TestSimGauge::modbusWriteReadsBack_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("readReply");

    // 0x0004 is written as the blind zone (read back at 0x0009) but read as the range.
    QTest::newRow("blind zone 2.0 reads back at 0x0009")
        << hex("05 10 00 04 00 02 04 40 00 00 00 F2 AC") << hex("05 10 00 04 00 02 01 8D")
        << hex("05 03 00 09 00 02 15 8D") << hex("05 03 04 40 00 00 00 AA 33");
    QTest::newRow("blind zone write leaves the range at 0x0004")
        << hex("05 10 00 04 00 02 04 40 00 00 00 F2 AC") << hex("05 10 00 04 00 02 01 8D")
        << hex("05 03 00 04 00 02 84 4E") << hex("05 03 04 41 F0 00 00 AB FC");
    QTest::newRow("echo algorithm 9 reads back at 0x0057")
        << hex("05 06 00 21 00 09 18 42") << hex("05 06 00 21 00 09 18 42") << hex("05 03 00 57 00 01 34 5E")
        << hex("05 03 02 09 00 4F D4");
}

void TestSimGauge::modbusWriteReadsBack()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, echo);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, readReply);

    SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
    PortClient port(gauge.portPath());
    port.send(write);
    QCOMPARE(port.receive(echo.size()).toHex(' '), echo.toHex(' '));
    port.send(read);
    QCOMPARE(port.receive(readReply.size()).toHex(' '), readReply.toHex(' '));
}

void TestSimGauge::faults_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("firstReply");
    QTest::addColumn<QByteArray>("secondReply");

    const QByteArray hartRequest = hex(readRequest1101);
    const QByteArray good = hex(readReply1101);
    const QByteArray bad = hex(readReply1101BadCheck);
    QTest::newRow("quiet once") << "QVK_HART"
                                << "quiet@1" << hartRequest << QByteArray() << good;
    QTest::newRow("corrupt check byte") << "QVK_HART"
                                        << "corrupt@1" << hartRequest << bad << good;
    QTest::newRow("six preambles") << "QVK_HART"
                                   << "preambles=1@1" << hartRequest << hex("FF") + good << good;
    QTest::newRow("bad then good") << "QVK_HART"
                                   << "badgood@1" << hartRequest << bad + good << good;
    QTest::newRow("other command bytes")
        << "QVK_HART"
        << "command=13_01@1" << hartRequest
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 13 01 "
               "00 00 20 41 1B 84 04 CF 5F FF 00")
        << good;
    QTest::newRow("modbus exception") << "QVK_485"
                                      << "exception=2@1" << hex("05 03 00 07 00 02 74 4E")
                                      << hex("05 83 02 81 30") << hex("05 03 04 41 20 00 00 AA 05");
    QTest::newRow("modbus corrupt CRC")
        << "QVK_485"
        << "corrupt@1" << hex("05 03 00 07 00 02 74 4E") << hex("05 03 04 41 20 00 00 55 FA")
        << hex("05 03 04 41 20 00 00 AA 05");
    QTest::newRow("warning code with status")
        << "QVK_HART"
        << "code=8,0x40@1" << hartRequest
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 08 40 FE 47 0E 00 00 53 00 11 01 00 00 20 41 19 CC "
               "04 CF 5F FF 00")
        << good;
    QTest::newRow("error code: status bytes only")
        << "QVK_HART"
        << "code=5@1" << hartRequest
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 02 05 00 1F 04 CF 5F FF 00") << good;
    QTest::newRow("inner command bytes, XOR right")
        << "QVK_HART"
        << "inner@1" << hartRequest
        << hex("FF FF FF FF FF 86 1A 2B 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 01 01 00 00 20 41 19 94 "
               "04 CF 5F FF 00")
        << good;
    QTest::newRow("other long address")
        << "QVK_HART"
        << "otheraddress@1" << hartRequest
        << hex("FF FF FF FF FF 86 1A 2A 3C 4D 5E 00 80 10 00 00 FE 47 0E 00 00 53 00 11 01 00 00 20 41 19 85 "
               "04 CF 5F FF 00")
        << good;
    QTest::newRow("echo, then the reply") << "QVK_HART"
                                          << "echo@1" << hartRequest << hartRequest + good << good;
    QTest::newRow("echo instead of the reply") << "QVK_HART"
                                               << "echoonly@1" << hartRequest << hartRequest << good;
    QTest::newRow("noise before the reply") << "QVK_HART"
                                            << "noise=00@1" << hartRequest << hex("00") + good << good;
    QTest::newRow("modbus noise behind the reply")
        << "QVK_485"
        << "noiseafter=05@1" << hex("05 03 00 07 00 02 74 4E") << hex("05 03 04 41 20 00 00 AA 05 05")
        << hex("05 03 04 41 20 00 00 AA 05");
    QTest::newRow("late previous reply") << "QVK_HART"
                                         << "late@2" << hartRequest << good << good + good;
    QTest::newRow("modbus probe exception") << "QVK_485"
                                            << "exception=1@1" << hex("01 03 01 00 00 01 85 F6")
                                            << hex("01 83 01 80 F0") << hex("01 03 01 05 30 4B");
    QTest::newRow("modbus other slave")
        << "QVK_485"
        << "otheraddress@1" << hex("05 03 00 07 00 02 74 4E") << hex("04 03 04 41 20 00 00 BA C5")
        << hex("05 03 04 41 20 00 00 AA 05");
    QTest::newRow("modbus echo") << "QVK_485"
                                 << "echo@1" << hex("05 03 00 07 00 02 74 4E")
                                 << hex("05 03 00 07 00 02 74 4E 05 03 04 41 20 00 00 AA 05")
                                 << hex("05 03 04 41 20 00 00 AA 05");
    QTest::newRow("modbus echo behind a stray byte, instead of the reply")
        << "QVK_485"
        << "echoonly=00@1" << hex("05 06 00 22 00 07 69 86") << hex("00 05 06 00 22 00 07 69 86")
        << hex("05 06 00 22 00 07 69 86");
}

void TestSimGauge::faults()
{
    QFETCH(QString, device);
    QFETCH(QString, fault);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, firstReply);
    QFETCH(QByteArray, secondReply);

    SimulatedGauge::DeviceType type;
    QVERIFY(SimulatedGauge::deviceTypeFromName(device, &type));
    SimulatedGauge gauge(type);
    gauge.setHartIdentity(testIdentity());
    QString error;
    QVERIFY2(applyFaultOption(gauge, fault, &error), qPrintable(error));
    PortClient port(gauge.portPath());

    port.send(request);
    QCOMPARE(port.receive(firstReply.size()).toHex(' '), firstReply.toHex(' '));
    port.send(request);
    QCOMPARE(port.receive(secondReply.size()).toHex(' '), secondReply.toHex(' '));
}

void TestSimGauge::refusedWriteIsNotStored_data()
{
    using Type = SimulatedGauge::DeviceType;
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("carriedOut");
    QTest::newRow("HART error code") << Type::QvkHart << "code=5@1" << false;
    QTest::newRow("HART: the gauge got the request garbled") << Type::QvkHart << "code=0x82@1" << false;
    QTest::newRow("HART warning code") << Type::QvkHart << "code=8@1" << true;
    QTest::newRow("Modbus exception") << Type::Qvk485 << "exception=4@1" << false;
    QTest::newRow("Modbus reply garbled on the way back") << Type::Qvk485 << "corrupt@1" << true;
}

// The low adjustment (HART 2.5) and the blind zone (RS-485 2.0) are written
// under the fault and read back after it.
void TestSimGauge::refusedWriteIsNotStored()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QString, fault);
    QFETCH(bool, carriedOut);

    SimulatedGauge gauge(type);
    gauge.setHartIdentity(testIdentity());
    const bool hart = gauge.isHart();
    const QByteArray write = hex(hart ? writeRequest1101 : "05 10 00 04 00 02 04 40 00 00 00 F2 AC");
    const QByteArray read = hex(hart ? readRequest1101 : "05 03 00 09 00 02 15 8D");
    PortClient port(gauge.portPath());

    port.send(read);
    const QByteArray before = port.receive(1);
    QVERIFY(!before.isEmpty());
    QString error;
    QVERIFY2(applyFaultOption(gauge, fault, &error), qPrintable(error));
    port.send(write);
    QVERIFY(!port.receive(1).isEmpty());
    port.send(read);
    const QByteArray after = port.receive(1);
    QVERIFY(!after.isEmpty());
    QCOMPARE(after != before, carriedOut);
}

void TestSimGauge::timing_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("minimumMs");
    QTest::addColumn<int>("reads"); // separate arrivals at least

    QTest::newRow("delayed 300 ms") << "QVK_HART"
                                    << "delay" << hex(readRequest1101) << hex(readReply1101) << 300 << 1;
    QTest::newRow("split in two, 300 ms apart")
        << "QVK_HART"
        << "split" << hex(readRequest1101) << hex(readReply1101) << 300 << 2;
    // 24 bytes at 11 bits a byte and 1200 baud: 220 ms.
    QTest::newRow("paced at 1200 baud")
        << "HART_STD"
        << "pace" << hex("FF FF FF FF FF 02 80 00 00 82")
        << hex("FF FF FF FF FF 06 80 00 0E 00 00 FE 1A 2B 05 05 01 21 08 00 3C 4D 5E 40") << 210 << 5;
}

void TestSimGauge::timing()
{
    QFETCH(QString, device);
    QFETCH(QString, setup);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, minimumMs);
    QFETCH(int, reads);

    SimulatedGauge::DeviceType type;
    QVERIFY(SimulatedGauge::deviceTypeFromName(device, &type));
    SimulatedGauge gauge(type);
    gauge.setHartIdentity(testIdentity());
    if (setup == "delay")
        gauge.delayReplies(300);
    else if (setup == "split")
        gauge.splitReplies(2, 300);
    else if (setup == "pace")
        gauge.setWirePacing(true);
    QSignalSpy sent(&gauge, &SimulatedGauge::bytesSent);
    PortClient port(gauge.portPath());

    QElapsedTimer clock;
    clock.start();
    port.send(request);
    QByteArray received;
    int arrivals = 0;
    while (received.size() < reply.size() && clock.elapsed() < 2000) {
        QTest::qWait(2);
        const QByteArray chunk = port.readAvailable();
        if (!chunk.isEmpty())
            ++arrivals;
        received += chunk;
    }
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(received.toHex(' '), reply.toHex(' '));
    QVERIFY2(elapsed >= minimumMs, qPrintable(QString::number(elapsed)));
    QVERIFY2(arrivals >= reads, qPrintable(QString::number(arrivals)));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray(), reply);
}

void TestSimGauge::portReopens()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    gauge.setHartIdentity(testIdentity());
    QSignalSpy received(&gauge, &SimulatedGauge::requestReceived);
    for (int round = 0; round < 2; ++round) {
        PortClient port(gauge.portPath());
        QVERIFY(port.isOpen());
        port.send(hex(readRequest1101));
        QCOMPARE(port.receive(hex(readReply1101).size()).toHex(' '), hex(readReply1101).toHex(' '));
    }
    QCOMPARE(received.count(), 2);
    QCOMPARE(received.at(1).at(0).value<GaugeRequest>().command, QStringLiteral("11 01"));
}

QTEST_GUILESS_MAIN(TestSimGauge)
#include "tst_simgauge.moc"
