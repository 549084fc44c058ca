#include "rs485probe.h"

namespace {

constexpr int kAddressByte = 3; // the one data byte

} // namespace

Rs485Probe Check_485_Probe_Reply(
    const QByteArray &baReceived, int &nAddress, int &nKeepFrom, bool &bAnswerBegun, Rs485Search search)
{
    const Rs485Found found = Find_485_Reply(baReceived, Rs485_Address_Probe(), search);
    bAnswerBegun = found.bAnswerBegun;
    switch (found.verdict) {
    case Rs485Verdict::Waiting:
        nKeepFrom = found.nKeepFrom;
        return Rs485Probe::NeedMore;
    case Rs485Verdict::Exception:
        return Rs485Probe::NotProbeReply;
    case Rs485Verdict::Reply:
        break;
    }
    nAddress = static_cast<unsigned char>(baReceived.at(found.nStart + kAddressByte));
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
    }
    return "";
}
