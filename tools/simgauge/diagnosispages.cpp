#include "diagnosispages.h"

#include "parameterstore.h"

namespace {

constexpr quint8 falseEchoEdit = 0x03;
constexpr int falseEchoValueBytes = 16;
const QString falseEchoRecord = QStringLiteral("3A A0 03");

// Where each curve is asked for: its HART packet command, and on RS-485 the
// register of its packet count (the history's total) and of its packets.
struct CurveAddresses {
    EchoCurves::Curve curve;
    quint16 hartCommand;
    quint16 countRegister;
    quint16 packetRegister;
};

constexpr CurveAddresses curveAddresses[] = {
    { EchoCurves::Echo, 0x4CA0, 0x0071, 0x006F },
    { EchoCurves::Filter, 0x4DA0, 0x0072, 0x0070 },
    { EchoCurves::FalseEcho, 0x3BA0, 0x0073, 0x0061 },
    { EchoCurves::History, 0x52A0, 0x007B, 0x007C },
};

std::optional<EchoCurves::Curve> curveWhere(quint16 CurveAddresses::*address, quint16 value)
{
    for (const CurveAddresses &addresses : curveAddresses) {
        if (addresses.*address == value)
            return addresses.curve;
    }
    return std::nullopt;
}

bool isEdit(const QByteArray &data)
{
    return data.size() > falseEchoValueBytes && quint8(data.at(0)) == falseEchoEdit;
}

} // namespace

namespace DiagnosisPages {

void addDefaults(ParameterStore &store)
{
    store.curves() = EchoCurves::defaultCurves(
        store.hartFloat(QStringLiteral("06 00")), store.hartFloat(QStringLiteral("90 09")));

    store.setHartValue(falseEchoRecord,
        QByteArray::fromHex("01") + ParameterStore::floatLittleEndian(0.5f)
            + ParameterStore::int32LittleEndian(40) + ParameterStore::floatLittleEndian(3.5f)
            + ParameterStore::int32LittleEndian(20));
    store.setHartValue(QStringLiteral("32 A0"), ParameterStore::int32LittleEndian(28));
    store.setHartValue(QStringLiteral("49 A0"), QByteArray::fromHex("00"));
    store.setHartValue(QStringLiteral("4B A0"),
        ParameterStore::floatLittleEndian(4.012f) + ParameterStore::floatLittleEndian(4.0f));

    store.setModbusReadBlock(0x0060,
        ParameterStore::floatBigEndian(0.6f) + ParameterStore::int32BigEndian(45)
            + ParameterStore::floatBigEndian(3.2f) + ParameterStore::int32BigEndian(18));
    store.setModbusReadBlock(
        0x006E, ParameterStore::floatBigEndian(4.021f) + ParameterStore::floatBigEndian(4.0f));
    store.setModbusReadBlock(0x0058, ParameterStore::int32BigEndian(31));
    store.setModbusReadBlock(0x006C, ParameterStore::byteRegister(0x00));
}

std::optional<QByteArray> hartRead(
    ParameterStore &store, quint16 command, const QByteArray &data, bool wrongPacketNumber)
{
    const EchoCurves &curves = store.curves();
    if (const auto curve = curveWhere(&CurveAddresses::hartCommand, command))
        return curves.hartPacket(*curve, data.isEmpty() ? 0 : quint8(data.at(0)), wrongPacketNumber);
    if (command == 0x50A0)
        return ParameterStore::int32LittleEndian(qint32(curves.curve(EchoCurves::Echo).size()));
    if (command == 0x51A0)
        return ParameterStore::int32LittleEndian(qint32(curves.curve(EchoCurves::History).size()));
    return std::nullopt;
}

void hartWritten(ParameterStore &store, quint16 command, const QByteArray &data)
{
    if (command != 0x3AA0 || !isEdit(data))
        return;
    QByteArray record = ParameterStore::padded(store.hartValue(falseEchoRecord), 1 + falseEchoValueBytes);
    record.replace(1, falseEchoValueBytes, data.mid(1, falseEchoValueBytes));
    store.setHartValue(falseEchoRecord, record);
}

std::optional<QByteArray> modbusRead(ParameterStore &store, quint16 registerAddress, bool wrongPacketNumber)
{
    EchoCurves &curves = store.curves();
    if (const auto curve = curveWhere(&CurveAddresses::countRegister, registerAddress)) {
        curves.restartModbusTransfer(*curve);
        const quint8 total = quint8(curves.modbusPacketTotal(*curve));
        if (*curve == EchoCurves::History)
            return QByteArray(3, '\0') + QByteArray(1, char(total));
        return ParameterStore::byteRegister(total);
    }
    if (const auto curve = curveWhere(&CurveAddresses::packetRegister, registerAddress))
        return curves.nextModbusPacket(*curve, wrongPacketNumber);
    // The gauge counts three points more than the curves carry.
    if (registerAddress == 0x0075)
        return ParameterStore::int32BigEndian(qint32(curves.curve(EchoCurves::Echo).size()) + 3);
    return std::nullopt;
}

void modbusWritten(ParameterStore &store, quint8 function, quint16 registerAddress, const QByteArray &data)
{
    if (function == 16 && registerAddress == 0x0030 && isEdit(data))
        store.setModbusReadBlock(0x0060, data.mid(1, falseEchoValueBytes));
}

bool isCurvePacket(quint16 hartCommand)
{
    return curveWhere(&CurveAddresses::hartCommand, hartCommand).has_value();
}

bool isCurvePacketRegister(quint16 registerAddress)
{
    return curveWhere(&CurveAddresses::packetRegister, registerAddress).has_value();
}

} // namespace DiagnosisPages
