#pragma once

class ParameterStore;

// What the information page and the service page (reads, saves, resets and the
// password) find in the gauge. Plain values: every write reads back, on HART
// under its own command, on RS-485 through the links of the write map.
namespace InformationServicePages {

void addDefaults(ParameterStore &store);

} // namespace InformationServicePages
