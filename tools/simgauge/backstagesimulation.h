#pragma once

#include <QByteArray>

#include <optional>

class ParameterStore;

// What the backstage page, the current simulation page and the factory check
// page find in the gauge. The backstage groups "01 A0" to "0A A0" read back
// what was written; on RS-485 each write register reads back at its own read
// register, big-endian where the page wrote least significant byte first.
//
// The loop current: "96 09" with a first data byte other than 0 simulates the
// current of its next four bytes (float, little-endian); "96 09 00 ..." stops.
// While the gauge simulates, "13 09" reports the simulated current.
namespace BackstageSimulationPages {

void addDefaults(ParameterStore &store);
std::optional<QByteArray> hartRead(const ParameterStore &store, quint16 command);

} // namespace BackstageSimulationPages
