#include "hartreply.h"

namespace {

constexpr unsigned char kPreamble = 0xFF;
constexpr unsigned char kShortDelimiter = 0x06;
constexpr unsigned char kCommand128 = 0x80;
constexpr unsigned char kFrameTypeMask = 0x07;
constexpr unsigned char kAcknowledge = 0x06;
constexpr unsigned char kCommunicationError = 0x80;
constexpr int kMinPreambles = 2;

unsigned char at(const QByteArray &ba, int i) { return static_cast<unsigned char>(ba.at(i)); }

// A frame's place in a buffer: its first preamble, its delimiter and its end.
struct Frame {
    int nStart = -1;
    int nDelimiter = -1;
    int nEnd = -1; // -1: the count byte or the end has not arrived
};

// The next run of at least two preambles followed by a delimiter, from nFrom on.
// A run of preambles at the very end of the buffer, even a single one, is
// reported without a delimiter.
Frame nextFrame(const QByteArray &ba, int nFrom)
{
    const int n = ba.size();
    int i = nFrom;
    while (i < n) {
        if (at(ba, i) != kPreamble) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && at(ba, j) == kPreamble)
            ++j;
        // A lone preamble at the very end may be the first of a frame still arriving.
        if (j - i < kMinPreambles && j < n) {
            i = j;
            continue;
        }
        Frame f;
        f.nStart = i;
        if (j == n)
            return f;
        f.nDelimiter = j;
        const bool bShort = at(ba, j) == kShortDelimiter;
        const int nCountPos = j + (bShort ? 3 : 8);
        if (nCountPos < n) {
            const int nEnd = j + (bShort ? 5 : 10) + at(ba, nCountPos);
            if (nEnd <= n)
                f.nEnd = nEnd;
        }
        return f;
    }
    return Frame();
}

bool xorIsZero(const QByteArray &ba, int nFrom, int nTo)
{
    unsigned char x = 0;
    for (int i = nFrom; i < nTo; ++i)
        x ^= at(ba, i);
    return x == 0;
}

// What we asked: the probe (command 0 in a short frame) or a command-128 read or write.
struct Asked {
    bool bValid = false;
    bool bProbe = false;
    QByteArray baAddress; // long frame: five bytes
    char cOperation = 0;
    char cCommand0 = 0;
    char cCommand1 = 0;
};

Asked asked(const QByteArray &baRequest)
{
    Asked a;
    const Frame f = nextFrame(baRequest, 0);
    if (f.nDelimiter < 0)
        return a;
    const int d = f.nDelimiter;
    if ((at(baRequest, d) & 0x80) == 0) {
        a.bValid = d + 2 < baRequest.size();
        a.bProbe = a.bValid && at(baRequest, d + 2) == 0x00;
        return a;
    }
    if (d + 17 >= baRequest.size())
        return a;
    a.bValid = true;
    a.baAddress = baRequest.mid(d + 1, 5);
    a.cOperation = baRequest.at(d + 10);
    a.cCommand0 = baRequest.at(d + 16);
    a.cCommand1 = baRequest.at(d + 17);
    return a;
}

bool sameAddress(const QByteArray &baReply, const QByteArray &baAsked)
{
    // The first byte as learned may carry the master and burst bits.
    return (at(baReply, 0) & 0x3F) == (at(baAsked, 0) & 0x3F) && baReply.mid(1) == baAsked.mid(1);
}

// Whether a complete frame with a good check is the answer to what we asked.
HartReject judge(const QByteArray &ba, int d, int nEnd, const Asked &a)
{
    const unsigned char ucDelimiter = at(ba, d);
    if ((ucDelimiter & kFrameTypeMask) != kAcknowledge)
        return HartReject::MasterFrame;
    if (ucDelimiter == kShortDelimiter) {
        if (!a.bProbe || at(ba, d + 2) != 0x00)
            return HartReject::NotProbeReply;
        return HartReject::None;
    }
    if (a.bProbe)
        return HartReject::NotProbeReply;
    if (!sameAddress(ba.mid(d + 1, 5), a.baAddress))
        return HartReject::OtherAddress;
    if (at(ba, d + 7) != kCommand128)
        return HartReject::NotCommand128;
    if (d + 10 >= nEnd)
        return HartReject::TooShort;
    return HartReject::None;
}

// Code 0 or a warning: the inner packet must name what was asked.
HartReject judgeInner(const QByteArray &ba, int d, int nEnd, const Asked &a)
{
    if (d + 20 >= nEnd) // the command bytes come before the check byte
        return HartReject::TooShort;
    if (ba.at(d + 18) != a.cCommand0 || ba.at(d + 19) != a.cCommand1)
        return HartReject::OtherCommand;
    if (ba.at(d + 12) != a.cOperation)
        return HartReject::OtherOperation;
    return HartReject::None;
}

} // namespace

bool Is_Hart_Warning(unsigned char ucResponseCode)
{
    const int c = ucResponseCode;
    return c == 8 || c == 14 || (c >= 24 && c <= 27) || c == 30 || c == 31 || (c >= 96 && c <= 111);
}

HartFound Find_Hart_Reply(const QByteArray &baReceived, const QByteArray &baRequest)
{
    HartFound found;
    found.reject = HartReject::NoFrame;
    const Asked a = asked(baRequest);
    const int n = baReceived.size();
    int nKeepFrom = -1;
    int i = 0;
    for (;;) {
        const Frame f = nextFrame(baReceived, i);
        if (f.nStart < 0)
            break;
        found.nStart = f.nStart;
        found.nDelimiter = f.nDelimiter;
        if (f.nEnd < 0) {
            // Still arriving, or noise that looks like a frame: keep it, and
            // look behind its delimiter in case the answer is there.
            if (nKeepFrom < 0)
                nKeepFrom = f.nStart;
            found.reject = HartReject::Incomplete;
            if (f.nDelimiter < 0)
                break;
            i = f.nDelimiter + 1;
            continue;
        }
        const int d = f.nDelimiter;
        i = f.nEnd;
        if (!xorIsZero(baReceived, d, f.nEnd)) {
            found.reject = HartReject::BadCheck;
            i = d + 1; // a frame may start inside what its false count covered
            continue;
        }
        found.nEnd = f.nEnd;
        found.reject = a.bValid ? judge(baReceived, d, f.nEnd, a) : HartReject::NotProbeReply;
        if (found.reject != HartReject::None)
            continue;
        if (at(baReceived, d) != kShortDelimiter) {
            found.ucResponseCode = at(baReceived, d + 9);
            if (found.ucResponseCode & kCommunicationError) {
                found.verdict = HartVerdict::Garbled;
                return found;
            }
            if (found.ucResponseCode != 0 && !Is_Hart_Warning(found.ucResponseCode)) {
                found.verdict = HartVerdict::DeviceError;
                return found;
            }
            found.reject = judgeInner(baReceived, d, f.nEnd, a);
            if (found.reject != HartReject::None)
                continue;
        }
        found.verdict = HartVerdict::Accepted;
        return found;
    }
    found.verdict = HartVerdict::Waiting;
    found.nKeepFrom = nKeepFrom >= 0 ? nKeepFrom : n;
    return found;
}

const char *Hart_Reject_Name(HartReject reject)
{
    switch (reject) {
    case HartReject::None:
        return "none";
    case HartReject::NoFrame:
        return "no frame";
    case HartReject::Incomplete:
        return "incomplete";
    case HartReject::BadCheck:
        return "bad check byte";
    case HartReject::MasterFrame:
        return "a request, not an answer";
    case HartReject::OtherAddress:
        return "another address";
    case HartReject::NotCommand128:
        return "not command 128";
    case HartReject::NotProbeReply:
        return "not the answer to the probe";
    case HartReject::TooShort:
        return "too short";
    case HartReject::OtherCommand:
        return "another command";
    case HartReject::OtherOperation:
        return "another operation";
    }
    return "";
}
