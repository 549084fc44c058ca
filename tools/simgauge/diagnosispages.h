#pragma once

#include <QByteArray>

#include <optional>

class ParameterStore;

// What the diagnosis page and its false-echo dialog find in the gauge: the
// measuring values, the point counts and packets of the curves (EchoCurves),
// and the false-echo record. The record's read "3A A0 03" and register 0x0060
// give start distance, start amplitude, end distance and end amplitude; an Edit
// write ("3A A0 03 ..." or operation 3 at register 0x0030) replaces them, the
// other operations are only stored as written. No write changes a curve.
namespace DiagnosisPages {

void addDefaults(ParameterStore &store);
std::optional<QByteArray> hartRead(
    ParameterStore &store, quint16 command, const QByteArray &data, bool wrongPacketNumber);
void hartWritten(ParameterStore &store, quint16 command, const QByteArray &data);
std::optional<QByteArray> modbusRead(ParameterStore &store, quint16 registerAddress, bool wrongPacketNumber);
void modbusWritten(ParameterStore &store, quint8 function, quint16 registerAddress, const QByteArray &data);

bool isCurvePacket(quint16 hartCommand);
bool isCurvePacketRegister(quint16 registerAddress);

} // namespace DiagnosisPages
