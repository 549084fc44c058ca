#include "linkstate.h"
#include "modbus.h"

#include <QtTest>

#include <cstring>

class tst_Modbus : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void crc_data();
    void crc();
    void builders_data();
    void builders();
    void expectedReplyLength_data();
    void expectedReplyLength();
    void bytesFrame();
    void tooManyRegistersIsRefused();
    void callerBufferIsNeverOverrun();
};

void tst_Modbus::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("address probe") << QByteArray::fromHex("010301000001") << 0xF685;
}

void tst_Modbus::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    QCOMPARE(int(Crc16_Modbus(p, data.size())), crc);
    QCOMPARE(int(Crc16_Modbus_2(p, data.size())), crc);
    QCOMPARE(int(Crc16_Calc(p, data.size(), 0xFFFF, usCrc16Table)), crc);
    QCOMPARE(usCrc16Table[1], (unsigned short)0xC0C1);
    QCOMPARE(usCrc16Table[255], (unsigned short)0x4040);
}

void tst_Modbus::builders_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QByteArray>("frameWithoutCrc");
    QTest::addColumn<int>("func");
    QTest::addColumn<int>("reg");
    QTest::newRow("address") << "address" << QByteArray::fromHex("010301000001") << 3 << 0x0100;
    QTest::newRow("registers") << "registers" << QByteArray::fromHex("0503006e0002") << 3 << 0x006E;
    QTest::newRow("value selector 1") << "value1" << QByteArray::fromHex("050300010002") << 3 << 0x0001;
    QTest::newRow("value selector 7") << "value7" << QByteArray::fromHex("050303000002") << 3 << 0x0300;
    QTest::newRow("register") << "register" << QByteArray::fromHex("050600210009") << 6 << 0x0021;
    QTest::newRow("coil") << "coil" << QByteArray::fromHex("0505000aff00") << 5 << 0x000A;
    QTest::newRow("u16") << "u16" << QByteArray::fromHex("051000200001020258") << 16 << 0x0020;
    QTest::newRow("float") << "float" << QByteArray::fromHex("05100002000204" "3f800000") << 16 << 0x0002;
    QTest::newRow("int") << "int" << QByteArray::fromHex("05100037000204" "fffffffe") << 16 << 0x0037;
    QTest::newRow("double host order")
        << "double" << QByteArray::fromHex("05100022000408" "000000000000f03f") << 16 << 0x0022;
}

void tst_Modbus::builders()
{
    QFETCH(QString, builder);
    QFETCH(QByteArray, frameWithoutCrc);
    QFETCH(int, func);
    QFETCH(int, reg);
    nSlaveAddr = 0x105; // only the low byte is the address
    modbus m;
    unsigned char buf[200];
    std::memset(buf, 0xAA, sizeof buf);
    int len = -1;
    QByteArray frame;
    if (builder == "address")
        frame = m.Get_Address_Frame(buf, len);
    else if (builder == "registers")
        frame = m.Read_Registers_Frame(buf, len, 0x006E, 2);
    else if (builder == "value1")
        frame = m.Read_Value_Frame(buf, len, 1);
    else if (builder == "value7")
        frame = m.Read_Value_Frame(buf, len, 7);
    else if (builder == "register")
        frame = m.Write_Register_Frame(buf, len, 0x0021, 9);
    else if (builder == "coil")
        frame = m.Write_Coil_Frame(buf, len, 0x000A, 0xFF00);
    else if (builder == "u16")
        frame = m.Write_U16_Frame(buf, len, 0x0020, 600);
    else if (builder == "float")
        frame = m.Write_Float_Frame(buf, len, 0x0002, 1.0f);
    else if (builder == "int")
        frame = m.Write_Int_Frame(buf, len, 0x0037, -2);
    else
        frame = m.Write_Double_Frame(buf, len, 0x0022, 1.0);

    const auto *p = reinterpret_cast<const unsigned char *>(frameWithoutCrc.constData());
    const unsigned short crc = Crc16_Modbus(p, frameWithoutCrc.size());
    QByteArray expected = frameWithoutCrc;
    expected.append(char(crc & 0xff)).append(char(crc >> 8));
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    QCOMPARE(len, expected.size());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buf), len), expected);
    QCOMPARE(baSendFrame, expected);
    QCOMPARE(int(request.ucFunc), func);
    QCOMPARE(int(request.usComm), reg);
}

void tst_Modbus::expectedReplyLength_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("expected");
    QTest::newRow("4") << 4 << 9;
    QTest::newRow("8") << 8 << 9;
    QTest::newRow("26") << 26 << 6;
    QTest::newRow("36") << 36 << 7;
    QTest::newRow("40") << 40 << 18;
    QTest::newRow("51") << 51 << 10;
    QTest::newRow("63") << 63 << 8;
    QTest::newRow("other keeps") << 0x6E << 1234;
}

void tst_Modbus::expectedReplyLength()
{
    QFETCH(int, reg);
    QFETCH(int, expected);
    nRecvLen = 1234;
    modbus m;
    unsigned char buf[200];
    int len = 0;
    m.Read_Registers_Frame(buf, len, reg, 1);
    QCOMPARE(nRecvLen, expected);
    m.Get_Address_Frame(buf, len);
    QCOMPARE(nRecvLen, 6);
}

void tst_Modbus::bytesFrame()
{
    nSlaveAddr = 1;
    modbus m;
    unsigned char data[18];
    for (int i = 0; i < 18; ++i)
        data[i] = static_cast<unsigned char>(i);
    unsigned char buf[200];
    int len = 0;
    const QByteArray frame = m.Write_Bytes_Frame(buf, len, 0x0013, 9, data);
    QCOMPARE(len, 27);
    QCOMPARE(frame.size(), 27);
    QCOMPARE(quint8(frame.at(6)), quint8(0x12));
    QCOMPARE(frame.mid(7, 18), QByteArray(reinterpret_cast<const char *>(data), 18));
}

void tst_Modbus::tooManyRegistersIsRefused()
{
    modbus m;
    unsigned char data[256] = {};
    unsigned char buf[200];
    int len = 0;
    m.Read_Registers_Frame(buf, len, 1, 1);
    QVERIFY(!baSendFrame.isEmpty());
    QVERIFY(m.Write_Bytes_Frame(buf, len, 0x0013, 124, data).isEmpty());
    QCOMPARE(len, 0);
    QVERIFY(baSendFrame.isEmpty());
}

void tst_Modbus::callerBufferIsNeverOverrun()
{
    modbus m;
    unsigned char data[246] = {};
    struct {
        unsigned char buf[200];
        unsigned char guard[64];
    } mem;
    std::memset(&mem, 0x5A, sizeof mem);
    int len = 0;
    const QByteArray frame = m.Write_Bytes_Frame(mem.buf, len, 0x0013, 123, data);
    QCOMPARE(frame.size(), 255);
    QCOMPARE(len, 255);
    for (unsigned char g : mem.guard)
        QCOMPARE(g, (unsigned char)0x5A);
}

QTEST_GUILESS_MAIN(tst_Modbus)
#include "tst_modbus.moc"
