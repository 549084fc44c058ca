#include "pagefamilies.h"

#include "backstagesimulation.h"
#include "calibrationpage.h"
#include "diagnosispages.h"
#include "informationservice.h"
#include "parameterstore.h"

namespace PageFamilies {

void addDefaults(ParameterStore &store)
{
    InformationServicePages::addDefaults(store);
    BackstageSimulationPages::addDefaults(store);
    DiagnosisPages::addDefaults(store);
    CalibrationPage::addDefaults(store);
}

quint16 commandCode(const QString &command)
{
    const QByteArray bytes = ParameterStore::padded(QByteArray::fromHex(command.toLatin1()), 2);
    return quint16(quint8(bytes.at(0)) << 8 | quint8(bytes.at(1)));
}

QByteArray hartRead(
    ParameterStore &store, const QString &command, const QByteArray &data, bool wrongPacketNumber)
{
    const quint16 code = commandCode(command);
    std::optional<QByteArray> payload = DiagnosisPages::hartRead(store, code, data, wrongPacketNumber);
    if (!payload)
        payload = CalibrationPage::hartRead(store, code, data);
    if (!payload)
        payload = BackstageSimulationPages::hartRead(store, code);
    // A read with a selector ("3A A0 03") may have a value of its own.
    return payload ? *payload : store.hartValue(command + QString::fromLatin1(data.toHex()));
}

void hartWrite(ParameterStore &store, const QString &command, const QByteArray &data)
{
    const quint16 code = commandCode(command);
    store.setHartValue(command, data);
    DiagnosisPages::hartWritten(store, code, data);
    CalibrationPage::hartWritten(store, code, data);
}

bool modbusRead(ParameterStore &store, quint16 registerAddress, QByteArray *block, bool wrongPacketNumber)
{
    if (const auto computed = DiagnosisPages::modbusRead(store, registerAddress, wrongPacketNumber)) {
        *block = *computed;
        return true;
    }
    *block = store.modbusReadBlock(registerAddress);
    return store.hasModbusReadBlock(registerAddress);
}

void modbusWrite(ParameterStore &store, quint8 function, quint16 registerAddress, const QByteArray &data)
{
    store.storeModbusWrite(function, registerAddress, data);
    DiagnosisPages::modbusWritten(store, function, registerAddress, data);
}

bool isCurvePacketRequest(const GaugeRequest &request)
{
    if (request.kind == GaugeRequest::HartRead)
        return DiagnosisPages::isCurvePacket(commandCode(request.command));
    return request.kind == GaugeRequest::ModbusRead
        && DiagnosisPages::isCurvePacketRegister(request.registerAddress);
}

} // namespace PageFamilies
