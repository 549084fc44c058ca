#pragma once

#include <QString>

class SimulatedGauge;

// Switches on one fault by name, as the command's --fault option and the tests
// spell it: NAME[=ARG[,ARG]][@COUNT]. COUNT is the number of replies (or
// requests) affected; without it the fault stays on. Names:
//   quiet, corrupt, badgood, preambles=N, split=PARTS,GAP_MS, delay=MS,
//   command=XX_YY, exception=CODE, code=CODE[,STATUS], inner, otheraddress,
//   echo[=HEX], echoonly[=HEX], late, noise=HEX, noiseafter=HEX, chatter=HEX,MS
// Returns false with a message when the text names no fault.
bool applyFaultOption(SimulatedGauge &gauge, const QString &option, QString *error);

QString faultOptionHelp();
