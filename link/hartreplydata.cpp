#include "hartreplydata.h"

namespace {

constexpr unsigned char kPreamble = 0xFF;
constexpr unsigned char kShortDelimiter = 0x06;
// Offsets from the delimiter of a long frame.
constexpr int kByteCountAt = 8;
constexpr int kFrameOverhead = 10; // delimiter to byte count, and the check byte
constexpr int kDataAt = 20;
constexpr int kSumAndCheck = 2;
// A frame whose last four bytes are F0 is padded: its data end five bytes sooner.
constexpr int kPaddedTail = 4;
constexpr int kPaddedSumAndCheck = 7;

} // namespace

HartReplyData Hart_Reply_Data(const QByteArray &baReceived)
{
    HartReplyData data;
    const auto *pBytes = reinterpret_cast<const unsigned char *>(baReceived.constData());
    const int nSize = static_cast<int>(baReceived.size());

    int n = 0;
    while (n < nSize && pBytes[n] == kPreamble)
        ++n;
    data.nPreambles = n;
    if (n + kByteCountAt >= nSize || pBytes[n] == kShortDelimiter)
        return data;
    const int nEnd = n + kFrameOverhead + pBytes[n + kByteCountAt];
    if (nEnd > nSize)
        return data;

    bool bPadded = true;
    for (int i = nEnd - kPaddedTail; bPadded && i < nEnd; ++i)
        bPadded = pBytes[i] == 0xF0;
    const int nStop = nEnd - (bPadded ? kPaddedSumAndCheck : kSumAndCheck);

    data.bFound = true;
    data.nStart = n + kDataAt;
    data.nCount = nStop > data.nStart ? nStop - data.nStart : 0;
    return data;
}
