#ifndef RS485PROBE_H
#define RS485PROBE_H

// The answer to the RS-485 address probe, which names the gauge before any
// page can ask it anything.

#include <QByteArray>

enum class Rs485Probe {
    Address, // the gauge's address is in nAddress
    NeedMore, // a beginning of the answer: keep it, later bytes complete it
    NotProbeReply, // an exception, our own echo, noise: dropped
    BadCrc
};

// The answer is exactly six bytes: an address byte, function 03, byte count 1,
// the gauge's own address, and a good CRC. An exception reply (function 83)
// and our own probe echoed back are not it.
Rs485Probe Check_485_Probe_Reply(const QByteArray &baReceived, int &nAddress);

const char *Rs485_Probe_Name(Rs485Probe result);

#endif
