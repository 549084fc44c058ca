#include "parameterstore.h"

#include <QtEndian>

#include <cstring>

namespace {

QByteArray hartKey(const QString &command) { return QByteArray::fromHex(command.toLatin1()).left(2); }

quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct ModbusLink {
    quint16 writeRegister;
    quint16 readRegister;
};

// Where a written value reads back. 0x0021 is the exception: it is written as
// an unsigned short and read back with the code in the first data byte.
constexpr ModbusLink modbusLinks[] = {
    { 0x0002, 0x0007 }, // low adjustment, float
    { 0x0003, 0x0008 }, // high adjustment, float
    { 0x0004, 0x0009 }, // blind zone, float
    { 0x001F, 0x0004 }, // range, float
    { 0x0020, 0x0024 }, // damping, unsigned short
    { 0x0013, 0x002A }, // sensor tag, 16 bytes
    { 0x0021, 0x0057 }, // echo algorithm
    { 0x0024, 0x0056 }, // medium and options, 9 bytes and a pad byte
};

} // namespace

ParameterStore::ParameterStore() { resetDefaults(); }

void ParameterStore::resetDefaults()
{
    m_hart.clear();
    m_modbusRead.clear();
    m_modbusWrite.clear();

    // A gauge 4 m above the surface, adjusted from 10 m (empty) to 1 m (full):
    // level 6 m, 66.67 %, 14.667 mA.
    setHartValue(QStringLiteral("05 00"), QByteArray::fromHex("01")); // metre
    setHartValue(QStringLiteral("4A A0"), floatLittleEndian(35.5f) + floatLittleEndian(28.0f));
    setHartFloat(QStringLiteral("90 09"), 4.0f);
    setHartFloat(QStringLiteral("11 01"), 10.0f);
    setHartFloat(QStringLiteral("13 01"), 1.0f);
    setHartFloat(QStringLiteral("13 09"), 14.667f);
    setHartValue(QStringLiteral("20 00"), QByteArray::fromHex("01")); // 4-20 mA
    setHartValue(QStringLiteral("11 00"), padded("TANK01", 15));
    setHartValue(QStringLiteral("51 00"), padded("KV1234567", 13));
    setHartFloat(QStringLiteral("00 08"), 0.3f);
    setHartFloat(QStringLiteral("06 00"), 30.0f);
    setHartValue(QStringLiteral("09 00"), QByteArray::fromHex("0500")); // 5 s, little-endian
    setHartValue(QStringLiteral("30 A0"), QByteArray::fromHex("010001000100000000"));
    setHartValue(QStringLiteral("31 A0"), QByteArray::fromHex("02"));

    setModbusReadBlock(0x000C, QByteArray::fromHex("0100")); // metre
    setModbusReadBlock(0x0001, QByteArray::fromHex("0FA00000")); // 4000 mm
    setModbusReadBlock(0x006D, floatLittleEndian(35.5f) + floatLittleEndian(28.0f));
    setModbusReadFloat(0x0007, 10.0f);
    setModbusReadFloat(0x0008, 1.0f);
    setModbusReadBlock(0x002A, padded("TANK485", 16));
    setModbusReadBlock(0x0026, padded("KV7654321", 14));
    setModbusReadBlock(0x0056, QByteArray::fromHex("01000100010000000000"));
    setModbusReadBlock(0x0069, QByteArray::fromHex("0100"));
    setModbusReadBlock(0x0024, QByteArray::fromHex("0005")); // damping 5 s
    setModbusReadFloat(0x0004, 30.0f);
    setModbusReadBlock(0x0057, QByteArray::fromHex("0200"));
    setModbusReadFloat(0x0009, 0.3f);
}

QByteArray ParameterStore::hartValue(const QString &command) const { return m_hart.value(hartKey(command)); }

void ParameterStore::setHartValue(const QString &command, const QByteArray &value)
{
    m_hart.insert(hartKey(command), value);
}

float ParameterStore::hartFloat(const QString &command) const
{
    const QByteArray value = hartValue(command);
    if (value.size() < 4)
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(value.constData());
    float result = 0.0f;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

void ParameterStore::setHartFloat(const QString &command, float value)
{
    setHartValue(command, floatLittleEndian(value));
}

bool ParameterStore::hasModbusReadBlock(quint16 registerAddress) const
{
    return m_modbusRead.contains(registerAddress);
}

QByteArray ParameterStore::modbusReadBlock(quint16 registerAddress) const
{
    return m_modbusRead.value(registerAddress);
}

void ParameterStore::setModbusReadBlock(quint16 registerAddress, const QByteArray &data)
{
    m_modbusRead.insert(registerAddress, data);
}

void ParameterStore::setModbusReadFloat(quint16 registerAddress, float value)
{
    setModbusReadBlock(registerAddress, floatBigEndian(value));
}

QByteArray ParameterStore::modbusWriteBlock(quint16 registerAddress) const
{
    return m_modbusWrite.value(registerAddress);
}

void ParameterStore::storeModbusWrite(quint16 registerAddress, const QByteArray &data)
{
    m_modbusWrite.insert(registerAddress, data);
    for (const ModbusLink &link : modbusLinks) {
        if (link.writeRegister != registerAddress)
            continue;
        if (registerAddress == 0x0021) {
            QByteArray code(2, '\0');
            code[0] = data.size() >= 2 ? data.at(1) : '\0';
            setModbusReadBlock(link.readRegister, code);
        } else {
            setModbusReadBlock(link.readRegister, data);
        }
    }
}

QByteArray ParameterStore::floatLittleEndian(float value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(floatBits(value), bytes.data());
    return bytes;
}

QByteArray ParameterStore::floatBigEndian(float value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(floatBits(value), bytes.data());
    return bytes;
}

QByteArray ParameterStore::padded(const QByteArray &bytes, int size)
{
    QByteArray result = bytes.left(size);
    result.append(QByteArray(size - result.size(), '\0'));
    return result;
}
