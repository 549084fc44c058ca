#ifndef RS485PROBE_H
#define RS485PROBE_H

// The answer to the RS-485 address probe, which names the gauge before any
// page can ask it anything.

#include "rs485find.h"

#include <QByteArray>

enum class Rs485Probe {
    Address, // the gauge's address is in nAddress
    NeedMore, // no answer yet: the bytes from nKeepFrom on could still become one,
              // and bAnswerBegun says whether one has begun
    NotProbeReply // the gauge refused the probe (an exception)
};

// The answer is searched for in the whole buffer: from address 01, function 03,
// byte count 1, the gauge's own address, and a good CRC (see rs485find.h).
Rs485Probe Check_485_Probe_Reply(const QByteArray &baReceived, int &nAddress, int &nKeepFrom,
    bool &bAnswerBegun, Rs485Search search = Rs485Search::WhileWaiting);

const char *Rs485_Probe_Name(Rs485Probe result);

#endif
