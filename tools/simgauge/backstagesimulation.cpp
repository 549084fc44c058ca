#include "backstagesimulation.h"

#include "parameterstore.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

QByteArray doubleLittleEndian(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

QByteArray doubleBigEndian(double value)
{
    QByteArray bytes = doubleLittleEndian(value);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

const QList<ModbusLink> backstageLinks = {
    { 16, 0x0022, 0x0052, ModbusLink::ReverseWhole }, // precision calibration, double
    { 6, 0x0020, 0x0054, ModbusLink::LowByteFirst }, // relay setting
    { 16, 0x0035, 0x0076, ModbusLink::LowByteFirst }, // display enhancement, int32
    { 16, 0x0036, 0x0077, ModbusLink::Copy }, // smoothing width, float
    { 16, 0x0037, 0x0078, ModbusLink::ReverseFours }, // empty count, fill count
    { 16, 0x0039, 0x0079, ModbusLink::Copy }, // smoothing count, int32
    { 16, 0x0038, 0x007A, ModbusLink::ReverseFours }, // window tracking, width, start, tracking time
};

} // namespace

namespace BackstageSimulationPages {

void addDefaults(ParameterStore &store)
{
    store.setHartValue(QStringLiteral("01 A0"), doubleLittleEndian(1.0025));
    store.setHartValue(QStringLiteral("03 A0"), QByteArray::fromHex("01"));
    store.setHartValue(QStringLiteral("06 A0"), QByteArray::fromHex("01"));
    store.setHartFloat(QStringLiteral("07 A0"), 2.5f);
    store.setHartValue(QStringLiteral("08 A0"),
        ParameterStore::int32LittleEndian(5) + ParameterStore::int32LittleEndian(7)); // fill, empty
    store.setHartValue(QStringLiteral("09 A0"), ParameterStore::int32LittleEndian(8));
    store.setHartValue(QStringLiteral("0A A0"),
        ParameterStore::int32LittleEndian(1) + ParameterStore::floatLittleEndian(1.5f)
            + ParameterStore::floatLittleEndian(0.75f) + ParameterStore::int32LittleEndian(30));

    store.setModbusReadBlock(0x0052, doubleBigEndian(1.004));
    store.setModbusReadBlock(0x0054, ParameterStore::byteRegister(1));
    store.setModbusReadBlock(0x0076, ParameterStore::byteRegister(1));
    store.setModbusReadFloat(0x0077, 3.5f);
    store.setModbusReadBlock(0x0078,
        ParameterStore::int32BigEndian(4) + ParameterStore::int32BigEndian(6)); // empty, fill
    store.setModbusReadBlock(0x0079, ParameterStore::int32BigEndian(9));
    store.setModbusReadBlock(0x007A,
        ParameterStore::int32BigEndian(1) + ParameterStore::floatBigEndian(2.0f)
            + ParameterStore::floatBigEndian(0.5f) + ParameterStore::int32BigEndian(25));
    store.addModbusLinks(backstageLinks);

    store.setHartFloat(QStringLiteral("14 02"), -0.125f);
    store.setHartFloat(QStringLiteral("15 02"), 0.25f);
    store.setHartValue(QStringLiteral("21 00"), QByteArray::fromHex("03")); // 22 mA
    store.setHartValue(QStringLiteral("22 00"), QByteArray::fromHex("01")); // 3.9 mA
    store.setHartFloat(QStringLiteral("12 01"), 100.0f);
    store.setHartFloat(QStringLiteral("10 01"), 0.0f);
    store.setHartValue(QStringLiteral("46 A0"), QByteArray::fromHex("00"));
    store.setHartValue(QStringLiteral("96 09"), QByteArray(6, '\0')); // not simulating
}

std::optional<QByteArray> hartRead(const ParameterStore &store, quint16 command)
{
    if (command != 0x1309)
        return std::nullopt;
    const QByteArray simulation = store.hartValue(QStringLiteral("96 09"));
    if (simulation.size() < 5 || simulation.at(0) == '\0')
        return std::nullopt;
    return simulation.mid(1, 4);
}

} // namespace BackstageSimulationPages
