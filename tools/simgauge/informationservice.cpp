#include "informationservice.h"

#include "parameterstore.h"

namespace {

// HART texts end in a 00 byte: the program never takes the last byte of a payload into a text.
constexpr int hartTextBytes = 13;
constexpr int modbusTextBytes = 14; // seven registers

QByteArray hartText(const QByteArray &text) { return ParameterStore::padded(text, hartTextBytes); }

QByteArray modbusText(const QByteArray &text) { return ParameterStore::padded(text, modbusTextBytes); }

const QList<ModbusLink> serviceLinks = {
    { 16, 0x0006, 0x0011, ModbusLink::Copy }, // distance offset, float
    { 6, 0x0000, 0x000C, ModbusLink::LowByteFirst }, // unit
    { 6, 0x0001, 0x000D, ModbusLink::LowByteFirst }, // menu language
    { 6, 0x0025, 0x0063, ModbusLink::LowByteFirst }, // guide setting
    { 16, 0x0034, 0x0068, ModbusLink::Copy }, // password: switch, six characters, one more byte
    { 6, 0x0023, 0x005A, ModbusLink::LowByteFirst }, // automatic gain
    { 6, 0x0022, 0x0059, ModbusLink::LowByteFirst }, // echo intensity level, signed byte
    { 16, 0x0025, 0x005B, ModbusLink::Copy }, // filling speed, float
    { 16, 0x0026, 0x005C, ModbusLink::Copy }, // emptying speed, float
    { 16, 0x0027, 0x005D, ModbusLink::Copy }, // filter curve uplift, float
    { 16, 0x0028, 0x005E, ModbusLink::Copy }, // echo evaluation threshold, int32
    { 16, 0x0029, 0x005F, ModbusLink::Copy }, // reliability threshold, int32
    { 6, 0x0024, 0x0062, ModbusLink::LowByteFirst }, // LCD backlight
    { 6, 0x0026, 0x0064, ModbusLink::LowByteFirst }, // relay status
    { 16, 0x0031, 0x0065, ModbusLink::Copy }, // low closing threshold, float
    { 16, 0x0032, 0x0066, ModbusLink::Copy }, // high closing threshold, float
    { 16, 0x0033, 0x0067, ModbusLink::Copy }, // action delay time, int32
};

} // namespace

namespace InformationServicePages {

void addDefaults(ParameterStore &store)
{
    store.setHartValue(QStringLiteral("48 A0"), hartText("SG-120H"));
    store.setHartValue(QStringLiteral("52 00"), hartText("2024-03-15"));
    store.setHartValue(QStringLiteral("53 00"), hartText("V2.31"));
    store.setHartValue(QStringLiteral("47 A0"), hartText("UI1.40"));

    store.setHartFloat(QStringLiteral("52 06"), -0.5f);
    store.setHartValue(QStringLiteral("34 A0"), QByteArray::fromHex("01"));
    store.setHartValue(QStringLiteral("33 A0"), QByteArray::fromHex("06"));
    store.setHartFloat(QStringLiteral("35 A0"), 1.25f);
    store.setHartFloat(QStringLiteral("36 A0"), 2.5f);
    store.setHartFloat(QStringLiteral("37 A0"), 12.0f);
    store.setHartValue(QStringLiteral("38 A0"), ParameterStore::int32LittleEndian(35));
    store.setHartValue(QStringLiteral("39 A0"), ParameterStore::int32LittleEndian(15));
    store.setHartValue(QStringLiteral("41 A0"), QByteArray::fromHex("01"));
    store.setHartFloat(QStringLiteral("42 A0"), 25.0f);
    store.setHartFloat(QStringLiteral("43 A0"), 75.0f);
    store.setHartValue(QStringLiteral("44 A0"), ParameterStore::int32LittleEndian(12));
    store.setHartValue(QStringLiteral("45 A0"), QByteArray::fromHex("01") + "654321");

    store.setModbusReadBlock(0x0025, modbusText("RESERVED"));
    store.setModbusReadBlock(0x0027, modbusText("2023-7-5"));
    store.setModbusReadBlock(0x0028, modbusText("V2.28"));
    store.setModbusReadBlock(0x006A, modbusText("UI1.38"));
    store.setModbusReadBlock(0x006B, modbusText("SG-120R"));

    store.setModbusReadFloat(0x0011, 0.25f);
    store.setModbusReadBlock(0x000D, ParameterStore::byteRegister(1));
    store.setModbusReadBlock(0x0063, ParameterStore::byteRegister(1));
    store.setModbusReadBlock(0x0068, QByteArray::fromHex("00") + "123456" + QByteArray(1, '\0'));
    store.setModbusReadBlock(0x005A, ParameterStore::byteRegister(1));
    store.setModbusReadBlock(0x0059, ParameterStore::byteRegister(5));
    store.setModbusReadFloat(0x005B, 1.5f);
    store.setModbusReadFloat(0x005C, 2.25f);
    store.setModbusReadFloat(0x005D, 15.0f);
    store.setModbusReadBlock(0x005E, ParameterStore::int32BigEndian(40));
    store.setModbusReadBlock(0x0062, ParameterStore::byteRegister(3));
    store.setModbusReadBlock(0x005F, ParameterStore::int32BigEndian(20));
    store.setModbusReadBlock(0x0064, ParameterStore::byteRegister(1));
    store.setModbusReadFloat(0x0065, 20.0f);
    store.setModbusReadFloat(0x0066, 80.0f);
    store.setModbusReadBlock(0x0067, ParameterStore::int32BigEndian(10));

    store.addModbusLinks(serviceLinks);
}

} // namespace InformationServicePages
