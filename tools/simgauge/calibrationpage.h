#pragma once

#include <QByteArray>

#include <optional>

class ParameterStore;

// What the calibration page and its automatic calibration find in the gauge:
// the point count "55 06", the table "99 09" (GaugeCalibration) and the
// distance "90 09", taken from the test's script while it lasts.
namespace CalibrationPage {

void addDefaults(ParameterStore &store);
std::optional<QByteArray> hartRead(ParameterStore &store, quint16 command, const QByteArray &data);
void hartWritten(ParameterStore &store, quint16 command, const QByteArray &data);

} // namespace CalibrationPage
