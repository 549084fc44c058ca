#include "calibrationpage.h"

#include "parameterstore.h"

namespace {

constexpr quint16 tableCommand = 0x9909;
constexpr quint16 distanceCommand = 0x9009;
constexpr int tableHeaderBytes = 2; // 00 and the point count

} // namespace

namespace CalibrationPage {

void addDefaults(ParameterStore &store)
{
    store.setHartValue(QStringLiteral("55 06"), QByteArray::fromHex("03"));
    store.calibration() = GaugeCalibration();
    store.calibration().setPoints({ { 2.0f, 2.01f }, { 5.0f, 5.02f }, { 9.0f, 8.97f } });
}

std::optional<QByteArray> hartRead(ParameterStore &store, quint16 command, const QByteArray &data)
{
    if (command == tableCommand)
        return store.calibration().readReply(data.size() < tableHeaderBytes ? 0 : quint8(data.at(1)));
    float distance = 0.0f;
    if (command == distanceCommand && store.calibration().takeScriptedDistance(&distance))
        store.setHartFloat(QStringLiteral("90 09"), distance);
    return std::nullopt;
}

void hartWritten(ParameterStore &store, quint16 command, const QByteArray &data)
{
    if (command == tableCommand)
        store.calibration().write(data.mid(tableHeaderBytes));
}

} // namespace CalibrationPage
