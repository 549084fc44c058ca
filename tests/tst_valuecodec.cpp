// The conversions every page shares, and the check of RS-485 replies.

#include "linkstate.h"
#include "modbus.h"
#include "rs485reply.h"
#include "testsupport.h"
#include "valuecodec.h"

#include <QtTest>

class tst_ValueCodec : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }

    void hartDecodings_data();
    void hartDecodings();
    void hartCodes_data();
    void hartCodes();
    void hartSignedFloats_data();
    void hartSignedFloats();
    void hartEncodings_data();
    void hartEncodings();
    void bigEndian();
    void lengths_data();
    void lengths();
    void fieldNumbers_data();
    void fieldNumbers();
    void latin1UntilZero();
    void replyCheck_data();
    void replyCheck();
    void replyCrc();
    void floatByteOrders_data();
    void floatByteOrders();
    void integers_data();
    void integers();
    void textsAndTag_data();
    void textsAndTag();
    void lengthUnits_data();
    void lengthUnits();
};

void tst_ValueCodec::hartDecodings_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("asFloat");
    QTest::addColumn<QString>("asUnsigned");
    QTest::addColumn<QString>("asText");
    QTest::newRow("100") << "0000c842"
                         << "100.000"
                         << "1120403456"
                         << "";
    QTest::newRow("600") << "5802"
                         << "0.000"
                         << "600"
                         << "X";
    QTest::newRow("text ends at 00") << "4142430000"
                                     << "0.000"
                                     << "4407873"
                                     << "ABC";
    QTest::newRow("last byte never text") << "414243"
                                          << "0.000"
                                          << "4407873"
                                          << "AB";
    QTest::newRow("one byte") << "41"
                              << "0.000"
                              << "65"
                              << "";
    QTest::newRow("negative float reads 0") << "0000a0c1"
                                            << "0.000"
                                            << "0"
                                            << "";
    QTest::newRow("empty") << ""
                           << "0.000"
                           << "0"
                           << "";
}

void tst_ValueCodec::hartDecodings()
{
    QFETCH(QString, payload);
    QFETCH(QString, asFloat);
    QFETCH(QString, asUnsigned);
    QFETCH(QString, asText);
    QCOMPARE(Hart_Float_Text(payload), asFloat);
    QCOMPARE(Hart_Unsigned_Text(payload), asUnsigned);
    QCOMPARE(Hart_Text(payload), asText);
}

void tst_ValueCodec::hartSignedFloats_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("magnitude");
    QTest::newRow("-1.5") << "0000c0bf" << 3 << "-1.500"
                          << "1.500";
    QTest::newRow("100") << "0000c842" << 3 << "100.000"
                         << "100.000";
    QTest::newRow("-30, no decimals") << "0000f0c1" << 0 << "-30"
                                      << "30";
    QTest::newRow("negative zero") << "00000080" << 3 << "0.000"
                                   << "0.000";
    QTest::newRow("tiny negative shows as zero") << "01000080" << 3 << "0.000"
                                                 << "0.000";
    QTest::newRow("-0.4 with no decimals") << "cdcccc be" << 0 << "0"
                                           << "0";
    QTest::newRow("longer payload: its first four bytes") << "0000c0bfff" << 1 << "-1.5"
                                                          << "1.5";
}

void tst_ValueCodec::hartSignedFloats()
{
    QFETCH(QString, payload);
    QFETCH(int, decimals);
    QFETCH(QString, signedText);
    QFETCH(QString, magnitude);
    payload.remove(' ');
    QCOMPARE(Hart_Signed_Float_Text(payload, decimals), signedText);
    QCOMPARE(Hart_Magnitude_Text(payload, decimals), magnitude);
}

void tst_ValueCodec::hartCodes_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("code");
    QTest::newRow("05") << "05" << 0 << 5;
    QTest::newRow("0a is ten") << "0a" << 0 << 10;
    QTest::newRow("ff") << "ff" << 0 << 255;
    QTest::newRow("first byte only") << "0102" << 0 << 1;
    QTest::newRow("second byte") << "0102" << 1 << 2;
    QTest::newRow("beyond the payload") << "0102" << 2 << -1;
    QTest::newRow("half a byte") << "010" << 1 << -1;
    QTest::newRow("empty") << "" << 0 << -1;
    QTest::newRow("not hex") << "zz" << 0 << -1;
}

void tst_ValueCodec::hartCodes()
{
    QFETCH(QString, payload);
    QFETCH(int, byte);
    QFETCH(int, code);
    QCOMPARE(Hart_Code_At(payload, byte), code);
}

void tst_ValueCodec::hartEncodings_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");
    QTest::newRow("float 100") << Hart_Float_Data("100") << "00 00 C8 42 ";
    QTest::newRow("float 0") << Hart_Float_Data("0") << "00 00 00 00 ";
    QTest::newRow("float 10.5") << Hart_Float_Data("10.5") << "00 00 28 41 ";
    QTest::newRow("float negative keeps four bytes") << Hart_Float_Data("-1") << "00 00 80 BF ";
    QTest::newRow("u16 600") << Hart_U16_Data(600) << "58 02 ";
    QTest::newRow("u16 10 lower case") << Hart_U16_Data(10) << "0a 00 ";
    QTest::newRow("byte 3") << Hart_Byte_Data(3) << "03 ";
    QTest::newRow("int from byte") << Hart_Int_From_Byte_Data(3) << "03 00 00 00 ";
    QTest::newRow("text padded") << Hart_Text_Data("AB", 5) << "41 42 00 00 00 ";
    QTest::newRow("text longer is whole") << Hart_Text_Data("ABC", 2) << "41 42 43 ";
    QTest::newRow("block") << Hart_Block_Data(QByteArray::fromHex("02000a")) << "02 00 0A ";
    QTest::newRow("block as payload") << Hart_Block_Payload(QByteArray::fromHex("02000a")) << "02000a";
}

void tst_ValueCodec::hartEncodings()
{
    QFETCH(QString, data);
    QFETCH(QString, expected);
    QCOMPARE(data, expected);
}

void tst_ValueCodec::bigEndian()
{
    const unsigned char data[] = { 0x41, 0x20, 0x00, 0x00 };
    QCOMPARE(Be_Float(data), 10.0f);
    QCOMPARE(Be_U16(data), static_cast<unsigned short>(0x4120));
    QCOMPARE(Be_U32(data), 0x41200000u);
}

void tst_ValueCodec::lengths_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("metres");
    QTest::addColumn<float>("shown");
    QTest::addColumn<float>("written");
    QTest::newRow("metres") << 1 << 10.0f << 10.0f << 10.0f;
    QTest::newRow("feet: 10 m is 32.808 ft, sent back as 9.9999 m") << 2 << 10.0f << 32.808f << 9.9999f;
    QTest::newRow("unit not read yet counts as feet") << 0 << 0.3f << 0.984f << 0.2999f;
}

void tst_ValueCodec::lengths()
{
    QFETCH(int, unit);
    QFETCH(float, metres);
    QFETCH(float, shown);
    QFETCH(float, written);
    nUnit = unit;
    QCOMPARE(Length_From_Gauge(metres), shown);
    QCOMPARE(Length_To_Gauge(shown), written);
}

void tst_ValueCodec::fieldNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asFloat");
    QTest::addColumn<int>("asInt");
    const int empty = int(FieldNumber::Empty), valid = int(FieldNumber::Valid),
              invalid = int(FieldNumber::Invalid);
    QTest::newRow("empty") << "" << empty << empty;
    QTest::newRow("blank") << " " << empty << empty;
    QTest::newRow("integer") << "10" << valid << valid;
    QTest::newRow("decimal") << "10.5" << valid << invalid;
    QTest::newRow("unfinished minus") << "-" << invalid << invalid;
    QTest::newRow("lone point") << "." << invalid << invalid;
    QTest::newRow("letters") << "abc" << invalid << invalid;
    QTest::newRow("infinity") << "inf" << invalid << invalid;
}

void tst_ValueCodec::fieldNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, asFloat);
    QFETCH(int, asInt);
    float f = -7;
    int n = -7;
    QCOMPARE(int(Field_Float(text, f)), asFloat);
    QCOMPARE(int(Field_Int(text, n)), asInt);
    if (asFloat == int(FieldNumber::Valid))
        QCOMPARE(f, text.toFloat());
    else
        QCOMPARE(f, -7.0f); // untouched
}

void tst_ValueCodec::latin1UntilZero()
{
    const unsigned char tag[16] = { 'T', 'A', 'N', 'K', 0, 'X' };
    QCOMPARE(Latin1_Until_Zero(tag, 16), QStringLiteral("TANK"));
    unsigned char full[16];
    std::memset(full, 'A', sizeof full);
    QCOMPARE(Latin1_Until_Zero(full, 16), QString(16, QLatin1Char('A'))); // never beyond the array
}

namespace {

} // namespace

void tst_ValueCodec::replyCheck_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("result");
    const auto ok = int(Rs485Check::Ok);
    QByteArray badCrc = withCrc(QByteArray::fromHex("05030441200000"));
    badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);

    QTest::newRow("address reply, one data byte")
        << withCrc(QByteArray::fromHex("01030105")) << 3 << 0x0100 << ok;
    QTest::newRow("address reply from another address")
        << withCrc(QByteArray::fromHex("05030105")) << 3 << 0x0100 << int(Rs485Check::WrongAddress);
    QTest::newRow("read, more bytes than asked")
        << withCrc(QByteArray::fromHex("050310" + QByteArray(32, '0'))) << 3 << 0x002A << ok;
    QTest::newRow("read from address 01 while the gauge is 05")
        << withCrc(QByteArray::fromHex("010302000a")) << 3 << 0x0024 << int(Rs485Check::WrongAddress);
    QTest::newRow("read exception") << withCrc(QByteArray::fromHex("058302")) << 3 << 0x0007
                                    << int(Rs485Check::Exception);
    QTest::newRow("write exception") << withCrc(QByteArray::fromHex("059002")) << 16 << 0x0002
                                     << int(Rs485Check::Exception);
    QTest::newRow("other function") << withCrc(QByteArray::fromHex("050602000a")) << 3 << 0x0024
                                    << int(Rs485Check::WrongFunction);
    QTest::newRow("byte count longer than the frame")
        << withCrc(QByteArray::fromHex("050304412000")) << 3 << 0x0007 << int(Rs485Check::WrongLength);
    QTest::newRow("bad crc") << badCrc << 3 << 0x0007 << int(Rs485Check::BadCrc);
    QTest::newRow("16 echo") << withCrc(QByteArray::fromHex("051000020002")) << 16 << 0x0002 << ok;
    QTest::newRow("06 echo") << withCrc(QByteArray::fromHex("050600210009")) << 6 << 0x0021 << ok;
    QTest::newRow("echo of another register")
        << withCrc(QByteArray::fromHex("051000030002")) << 16 << 0x0002 << int(Rs485Check::WrongRegister);
    QTest::newRow("echo too long") << withCrc(QByteArray::fromHex("05100002000200")) << 16 << 0x0002
                                   << int(Rs485Check::WrongLength);
    QTest::newRow("too short") << QByteArray::fromHex("0503") << 3 << 0x0007 << int(Rs485Check::TooShort);
    QTest::newRow("empty") << QByteArray() << 16 << 0x0002 << int(Rs485Check::TooShort);
}

void tst_ValueCodec::replyCheck()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, function);
    QFETCH(int, reg);
    QFETCH(int, result);
    const Rs485Check check
        = Check_485_Reply(frame, static_cast<unsigned char>(function), static_cast<unsigned short>(reg), 5);
    QCOMPARE(Rs485_Check_Name(check), Rs485_Check_Name(Rs485Check(result)));
}

void tst_ValueCodec::replyCrc()
{
    const QByteArray frame = withCrc(QByteArray::fromHex("0503020005"));
    const auto *p = reinterpret_cast<const unsigned char *>(frame.constData());
    const Rs485Crc crc = Rs485_Reply_Crc(p, frame.size());
    QVERIFY(crc.Matches());
    QCOMPARE(crc.usCarried, static_cast<unsigned short>(p[frame.size() - 2] + 256 * p[frame.size() - 1]));
    QVERIFY(!Rs485_Reply_Crc(p, frame.size() - 1).Matches());
    QVERIFY(!Rs485_Reply_Crc(p, 2).Matches()); // no room for a CRC
}

// One value in every byte order the link reads: 10.0 is 41 20 00 00 big-endian.
void tst_ValueCodec::floatByteOrders_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QByteArray>("bytes"); // as the gauge sends them
    QTest::addColumn<float>("value");
    QTest::newRow("Modbus big-endian") << "be" << QByteArray::fromHex("41200000") << 10.0f;
    QTest::newRow("Modbus big-endian negative") << "be" << QByteArray::fromHex("c1a00000") << -20.0f;
    QTest::newRow("polled temperature, little-endian") << "le" << QByteArray::fromHex("0000b0c0") << -5.5f;
    QTest::newRow("HART text, header: sign kept") << "hart" << QByteArray::fromHex("0000a0c1") << -20.0f;
    QTest::newRow("HART text, header") << "hart" << QByteArray::fromHex("00002041") << 10.0f;
    QTest::newRow("HART text, pages: positive") << "page" << QByteArray::fromHex("00002041") << 10.0f;
    QTest::newRow("HART text, pages: a set sign bit reads 0")
        << "page" << QByteArray::fromHex("0000a0c1") << 0.0f;
}

void tst_ValueCodec::floatByteOrders()
{
    QFETCH(QString, order);
    QFETCH(QByteArray, bytes);
    QFETCH(float, value);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const QString hex = QString::fromLatin1(bytes.toHex());
    if (order == "be")
        QCOMPARE(Be_Float(p), value);
    else if (order == "le")
        QCOMPARE(Le_Float(p), value);
    else if (order == "hart")
        QCOMPARE(Hart_Signed_Float(hex), value);
    else
        QCOMPARE(Hart_Float_Text(hex), QString::number(value, 'f', 3));
}

void tst_ValueCodec::integers_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<int>("value");
    QTest::newRow("ff unsigned") << "ff" << 1 << false << 255;
    QTest::newRow("ff signed") << "ff" << 1 << true << -1;
    QTest::newRow("7f signed") << "7f" << 1 << true << 127;
    QTest::newRow("80 signed") << "80" << 1 << true << -128;
    QTest::newRow("two bytes little-endian") << "5802" << 2 << false << 600;
    QTest::newRow("two bytes signed") << "feff" << 2 << true << -2;
    QTest::newRow("two bytes, only the first taken") << "0a0001" << 2 << false << 10;
    QTest::newRow("too short") << "0a" << 2 << false << 0;
}

void tst_ValueCodec::integers()
{
    QFETCH(QString, hex);
    QFETCH(int, bytes);
    QFETCH(bool, isSigned);
    QFETCH(int, value);
    QCOMPARE(Hart_Integer(hex, bytes, isSigned), value);
}

// The pages drop the payload's last byte; the header keeps it and stops at 14 characters.
void tst_ValueCodec::textsAndTag_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QString>("headerTag");
    QTest::newRow("ends at 00") << "4142430000"
                                << "ABC"
                                << "ABC";
    QTest::newRow("no 00") << "414243"
                           << "AB"
                           << "ABC";
    QTest::newRow("one byte") << "41"
                              << ""
                              << "A";
    QTest::newRow("seventeen characters") << "4142434445464748494a4b4c4d4e4f50510000"
                                          << "ABCDEFGHIJKLMNOPQ"
                                          << "ABCDEFGHIJKLMN";
    QTest::newRow("Latin-1") << "e94100"
                             << QString::fromLatin1("\xe9"
                                                    "A")
                             << QString::fromLatin1("\xe9"
                                                    "A");
}

void tst_ValueCodec::textsAndTag()
{
    QFETCH(QString, payload);
    QFETCH(QString, pageText);
    QFETCH(QString, headerTag);
    QCOMPARE(Hart_Text(payload), pageText);
    QCOMPARE(Hart_Tag_Text(payload), headerTag);
}

void tst_ValueCodec::lengthUnits_data()
{
    QTest::addColumn<int>("rs485Unit"); // nUnit: 1 metres, 2 feet
    QTest::addColumn<int>("hartUnit"); // nHartUnit: 0 metres, 1 feet
    QTest::addColumn<QString>("rs485Name");
    QTest::addColumn<QString>("hartName");
    QTest::newRow("metres on both") << 1 << 0 << "m"
                                    << "m";
    QTest::newRow("feet on both") << 2 << 1 << "ft"
                                  << "ft";
    QTest::newRow("nothing read yet") << 0 << 0 << "ft"
                                      << "m";
}

void tst_ValueCodec::lengthUnits()
{
    QFETCH(int, rs485Unit);
    QFETCH(int, hartUnit);
    QFETCH(QString, rs485Name);
    QFETCH(QString, hartName);
    nUnit = rs485Unit;
    nHartUnit = hartUnit;
    QCOMPARE(Unit_Name(Rs485_Length_Unit()), rs485Name);
    QCOMPARE(Unit_Name(Hart_Length_Unit()), hartName);
    const double ten = Metres_To_Shown(10.0, Hart_Length_Unit());
    QCOMPARE(QString::number(ten, 'f', 3), hartName == "m" ? QString("10.000") : QString("32.808"));
    QCOMPARE(Length_Unit_Factor(), rs485Name == "m" ? 1.0 : 0.3048);
}

QTEST_MAIN(tst_ValueCodec)
#include "tst_valuecodec.moc"
