#include "rs485probe.h"

#include "modbus.h"

namespace {

constexpr int kProbeReplyLength = 6;
constexpr unsigned char kReadFunction = 0x03;
constexpr unsigned char kOneByte = 0x01; // the byte count: one data byte, the address

unsigned char at(const QByteArray &ba, int i) { return static_cast<unsigned char>(ba.at(i)); }

} // namespace

Rs485Probe Check_485_Probe_Reply(const QByteArray &baReceived, int &nAddress)
{
    const int n = baReceived.size();
    if (n > kProbeReplyLength || (n > 1 && at(baReceived, 1) != kReadFunction)
        || (n > 2 && at(baReceived, 2) != kOneByte))
        return Rs485Probe::NotProbeReply;
    if (n < kProbeReplyLength)
        return Rs485Probe::NeedMore;
    const unsigned short usCrc
        = Crc16_Modbus(reinterpret_cast<const unsigned char *>(baReceived.constData()), n - 2);
    if (usCrc != at(baReceived, n - 2) + 256 * at(baReceived, n - 1))
        return Rs485Probe::BadCrc;
    nAddress = at(baReceived, 3);
    return Rs485Probe::Address;
}

const char *Rs485_Probe_Name(Rs485Probe result)
{
    switch (result) {
    case Rs485Probe::Address:
        return "address";
    case Rs485Probe::NeedMore:
        return "incomplete";
    case Rs485Probe::NotProbeReply:
        return "not the probe's answer";
    case Rs485Probe::BadCrc:
        return "bad CRC";
    }
    return "";
}
