#include "echoframes.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kPreamble = 0xFF;
constexpr int kMaxPreambles = 20;
// From the first byte after the preambles: delimiter, address, expansion
// byte, command 128, byte count; then response code, status and the inner
// packet up to its two command bytes.
constexpr int kByteCountAt = 8;
constexpr int kFrameBytesAfterCount = 2; // the byte count itself and the check byte
constexpr int kDataAt = 20;
constexpr int kSumsAfterData = 2; // inner sum and check byte
constexpr int kUnusedAfterCurve = 5;
constexpr int kTrailerBytes = 5;
constexpr int kRs485Framing = 7; // address, function, count, packet number, last data byte, CRC

void Put_Float_BE(char *pOut, float fValue)
{
    quint32 uBits = 0;
    std::memcpy(&uBits, &fValue, sizeof uBits);
    qToBigEndian(uBits, pOut);
}

} // namespace

HartRawReply Hart_Raw_Reply(const unsigned char *pBytes, int nCount, bool bTrailer)
{
    HartRawReply reply;
    int n = 0;
    while (n < nCount && n < kMaxPreambles && pBytes[n] == kPreamble)
        ++n;
    reply.nPreambles = n;
    reply.nDataStart = n + kDataAt;
    reply.nCurveStart = reply.nDataStart + 1;
    if (n + kByteCountAt >= nCount)
        return reply;

    // The frame ends where its own byte count says, and never after the bytes received.
    const int nFrameEnd
        = std::min(nCount, n + kByteCountAt + kFrameBytesAfterCount + pBytes[n + kByteCountAt]);
    reply.nDataCount = std::max(0, nFrameEnd - kSumsAfterData - reply.nDataStart);

    const int nByLength
        = nCount - n - kDataAt - 1 - kUnusedAfterCurve - kSumsAfterData - (bTrailer ? kTrailerBytes : 0);
    const int nByFrame = reply.nDataCount - 1 - kUnusedAfterCurve;
    reply.nCurveCount = std::max(0, std::min(nByLength, nByFrame));
    return reply;
}

int Rs485_Curve_Bytes(int nLength) { return std::max(0, nLength - kRs485Framing); }

int Store_Curve_Bytes(
    unsigned char *pWave, int nCapacity, int nIndex, const unsigned char *pBytes, int nCount)
{
    nIndex = std::clamp(nIndex, 0, nCapacity);
    const int nStored = std::clamp(nCount, 0, nCapacity - nIndex);
    if (nStored > 0)
        std::memcpy(pWave + nIndex, pBytes, nStored);
    return nIndex + nStored;
}

int Sensor_Status_Index(unsigned char ucStatus)
{
    if (ucStatus == 0x00)
        return 0;
    if (ucStatus >= 0x0B && ucStatus <= 0x12)
        return ucStatus - 0x0B + 1;
    return -1;
}

QString Sensor_Status_Text(int nIndex)
{
    if (nIndex == 0)
        return QStringLiteral("OK");
    if (nIndex >= 1 && nIndex <= 8)
        return QStringLiteral("E%1").arg(0x0B + nIndex - 1);
    return QString();
}

QByteArray FalseEcho_Payload(FalseSet eType, float fStartDis, int nStartAmp, float fEndDis, int nEndAmp)
{
    QByteArray baPayload(kFalseEchoPayloadBytes, '\0');
    char *p = baPayload.data();
    switch (eType) {
    case FalseSet_New:
    case FalseSet_Update:
        p[0] = char(eType);
        Put_Float_BE(p + 1, fEndDis);
        break;
    case FalseSet_Delete:
        p[0] = char(eType);
        break;
    case FalseSet_Edit:
        p[0] = char(eType);
        Put_Float_BE(p + 1, fStartDis);
        qToBigEndian(quint32(nStartAmp), p + 5);
        Put_Float_BE(p + 9, fEndDis);
        qToBigEndian(quint32(nEndAmp), p + 13);
        break;
    }
    return baPayload;
}
