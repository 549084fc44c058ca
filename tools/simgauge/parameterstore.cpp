#include "parameterstore.h"

#include "pagefamilies.h"

#include <QtEndian>

#include <cstring>

namespace {

QByteArray hartKey(const QString &command) { return QByteArray::fromHex(command.toLatin1()); }

quint32 writeKey(quint8 function, quint16 registerAddress)
{
    return quint32(function) << 16 | registerAddress;
}

quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The basic settings page's writes; the other pages bring their own.
const QList<ModbusLink> basicSettingsLinks = {
    { 16, 0x0002, 0x0007, ModbusLink::Copy }, // low adjustment, float
    { 16, 0x0003, 0x0008, ModbusLink::Copy }, // high adjustment, float
    { 16, 0x0004, 0x0009, ModbusLink::Copy }, // blind zone, float
    { 16, 0x001F, 0x0004, ModbusLink::Copy }, // range, float
    { 16, 0x0020, 0x0024, ModbusLink::Copy }, // damping, unsigned short
    { 16, 0x0013, 0x002A, ModbusLink::Copy }, // sensor tag, 16 bytes
    { 6, 0x0021, 0x0057, ModbusLink::LowByteFirst }, // echo algorithm
    { 16, 0x0024, 0x0056, ModbusLink::Copy }, // medium and options, 9 bytes and a pad byte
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

    m_links = basicSettingsLinks;
    PageFamilies::addDefaults(*this);
}

QByteArray ParameterStore::hartValue(const QString &command) const
{
    const QByteArray key = hartKey(command);
    for (qsizetype length = key.size(); length > 2; --length) {
        const auto found = m_hart.constFind(key.left(length));
        if (found != m_hart.constEnd())
            return *found;
    }
    return m_hart.value(key.left(2));
}

void ParameterStore::setHartValue(const QString &command, const QByteArray &value)
{
    m_hart.insert(hartKey(command), value);
}

float ParameterStore::hartFloat(const QString &command) const
{
    return floatFromLittleEndian(hartValue(command));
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

QByteArray ParameterStore::modbusWriteBlock(quint8 function, quint16 registerAddress) const
{
    return m_modbusWrite.value(writeKey(function, registerAddress));
}

QByteArray ParameterStore::modbusWriteBlock(quint16 registerAddress) const
{
    return modbusWriteBlock(0, registerAddress);
}

void ParameterStore::storeModbusWrite(quint8 function, quint16 registerAddress, const QByteArray &data)
{
    m_modbusWrite.insert(writeKey(function, registerAddress), data);
    m_modbusWrite.insert(writeKey(0, registerAddress), data);
    for (const ModbusLink &link : std::as_const(m_links)) {
        if (link.function == function && link.writeRegister == registerAddress)
            setModbusReadBlock(link.readRegister, link.readBack(data));
    }
}

void ParameterStore::addModbusLinks(const QList<ModbusLink> &links) { m_links += links; }

EchoCurves &ParameterStore::curves() { return m_curves; }

const EchoCurves &ParameterStore::curves() const { return m_curves; }

GaugeCalibration &ParameterStore::calibration() { return m_calibration; }

const GaugeCalibration &ParameterStore::calibration() const { return m_calibration; }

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

QByteArray ParameterStore::int32LittleEndian(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray ParameterStore::int32BigEndian(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray ParameterStore::byteRegister(quint8 value)
{
    return QByteArray(1, char(value)) + QByteArray(1, '\0');
}

float ParameterStore::floatFromLittleEndian(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData());
    float result = 0.0f;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

QByteArray ParameterStore::padded(const QByteArray &bytes, int size)
{
    QByteArray result = bytes.left(size);
    result.append(QByteArray(size - result.size(), '\0'));
    return result;
}
