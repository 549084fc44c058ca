#include "rs485find.h"

#include "rs485reply.h"

#include <algorithm>

namespace {

constexpr unsigned char kReadFunction = 0x03;
constexpr unsigned char kExceptionBit = 0x80;
constexpr unsigned short kAddressRegister = 0x0100;
constexpr unsigned char kProbeAddress = 0x01;
constexpr int kEchoLength = 8; // address, function, register, value or count, CRC
constexpr int kExceptionLength = 5; // address, function | 0x80, code, CRC
constexpr int kReadOverhead = 5; // address, function, byte count, CRC

unsigned char at(const QByteArray &ba, int i) { return static_cast<unsigned char>(ba.at(i)); }

bool knownFunction(unsigned char ucFunc)
{
    return ucFunc == kReadFunction || ucFunc == 0x05 || ucFunc == 0x06 || ucFunc == 0x10;
}

bool isAddressRequest(const Rs485Asked &asked)
{
    return asked.ucFunc == kReadFunction && asked.usComm == kAddressRegister;
}

// How the bytes from i on stand against what was asked.
enum class Start {
    None,
    Beginning, // agrees as far as it goes, but ends before the frame it announces
    Candidate,
    Exception
};

Start judgeAt(const QByteArray &ba, int i, const Rs485Asked &asked, int &nLength)
{
    const int nHave = ba.size() - i;
    if (at(ba, i) != asked.ucAddress)
        return Start::None;
    if (nHave < 2)
        return Start::Beginning;
    const bool bException = at(ba, i + 1) == (asked.ucFunc | kExceptionBit);
    if (!bException && at(ba, i + 1) != asked.ucFunc)
        return Start::None;

    if (bException) {
        nLength = kExceptionLength;
    } else if (asked.ucFunc == kReadFunction) {
        if (nHave < 3)
            return Start::Beginning;
        if (isAddressRequest(asked) && at(ba, i + 2) != 1)
            return Start::None;
        nLength = at(ba, i + 2) + kReadOverhead;
    } else {
        // The echo names the register first: a wrong one is known before the CRC arrives.
        if (nHave < 3)
            return Start::Beginning;
        if (at(ba, i + 2) != (asked.usComm >> 8) || (nHave > 3 && at(ba, i + 3) != (asked.usComm & 0xFF)))
            return Start::None;
        nLength = kEchoLength;
    }
    if (nHave < nLength)
        return Start::Beginning;

    const QByteArray baFrame = ba.mid(i, nLength);
    if (bException) {
        const auto *p = reinterpret_cast<const unsigned char *>(baFrame.constData());
        return Rs485_Reply_Crc(p, nLength).Matches() ? Start::Exception : Start::None;
    }
    return Check_485_Reply(baFrame, asked.ucFunc, asked.usComm, asked.ucAddress) == Rs485Check::Ok
        ? Start::Candidate
        : Start::None;
}

} // namespace

Rs485Asked Rs485_Asked_By(const QByteArray &baRequest)
{
    Rs485Asked asked;
    if (baRequest.size() < 4 || !knownFunction(at(baRequest, 1)))
        return asked;
    asked.bValid = true;
    asked.ucAddress = at(baRequest, 0);
    asked.ucFunc = at(baRequest, 1);
    asked.usComm = static_cast<unsigned short>(at(baRequest, 2) << 8 | at(baRequest, 3));
    return asked;
}

Rs485Asked Rs485_Address_Probe()
{
    Rs485Asked asked;
    asked.bValid = true;
    asked.ucAddress = kProbeAddress;
    asked.ucFunc = kReadFunction;
    asked.usComm = kAddressRegister;
    return asked;
}

Rs485Found Find_485_Reply(const QByteArray &baReceived, const Rs485Asked &asked, Rs485Search search)
{
    Rs485Found found;
    const int n = baReceived.size();
    if (!asked.bValid) {
        found.nKeepFrom = n;
        return found;
    }
    int nLast = -1;
    int nLastLength = 0;
    bool bLastException = false;
    // The first possible beginning: it may still grow over whatever follows it,
    // a candidate too, which would then be bytes of its data.
    int nBeginning = -1;
    // The first possible beginning behind the last candidate.
    int nBeginningBehind = -1;
    int i = 0;
    while (i < n) {
        int nLength = 0;
        switch (judgeAt(baReceived, i, asked, nLength)) {
        case Start::Candidate:
        case Start::Exception:
            nLast = i;
            nLastLength = nLength;
            bLastException = at(baReceived, i + 1) != asked.ucFunc;
            nBeginningBehind = -1;
            i += nLength;
            continue;
        case Start::Beginning:
            if (nBeginning < 0)
                nBeginning = i;
            if (nBeginningBehind < 0)
                nBeginningBehind = i;
            break;
        case Start::None:
            break;
        }
        ++i; // a frame may start inside what looked like one
    }

    // While the request waits, the search runs at an end of silence. A lone
    // address byte behind the last candidate is what an adapter leaves as the
    // bus turns round: noise. The address with the function asked behind it
    // is most likely this request's own answer, paused on its way by an
    // adapter, and the candidate in front of it a late answer to an earlier
    // read. One in front of the candidate would hold it in its data. Either
    // waits, as long as the request does, for the rest of its frame. Once the
    // wait is over, one in front never grew and the candidate is the answer;
    // an answer begun behind it never came whole, and the candidate in front
    // of it is still the late one: the request has no answer.
    const bool bBeginningInFront = nBeginning >= 0 && nBeginning < nLast;
    const bool bAnswerBegunBehind = nBeginningBehind >= 0 && n - nBeginningBehind >= 2;
    const bool bMayGrow = bBeginningInFront || bAnswerBegunBehind;
    const bool bTaken = search == Rs485Search::WaitOver ? !bAnswerBegunBehind : !bMayGrow;
    if (nLast >= 0 && bTaken) {
        found.verdict = bLastException ? Rs485Verdict::Exception : Rs485Verdict::Reply;
        found.nStart = nLast;
        found.nLength = nLastLength;
        return found;
    }
    // The candidate is kept too: when later bytes show that what follows it is
    // no frame, it is still the answer.
    // A beginning longer than a lone address byte is a frame on its way.
    found.bAnswerBegun = nBeginning >= 0 && n - nBeginning >= 2;
    found.nKeepFrom = n;
    if (nLast >= 0)
        found.nKeepFrom = nLast;
    if (nBeginning >= 0)
        found.nKeepFrom = std::min(found.nKeepFrom, nBeginning);
    return found;
}
