// The backstage page's readers of the gauge's bytes, on any bytes: where the
// data of a received HART frame lie, the values of each read step taken from
// them, and the values of each Modbus register. The data are handed over in a
// buffer of exactly their size, so that a read beyond them is caught.

#include "backstagerecord.h"
#include "fuzzsupport.h"
#include "hartreplydata.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every value of the record, bit for bit.
bool sameRecord(const BackstageInfo &a, const BackstageInfo &b)
{
    for (const BackstageValue &value : Backstage_Values())
        if (!sameBits(Backstage_Get(a, value), Backstage_Get(b, value)))
            return false;
    return true;
}

bool holdsNan(const BackstageInfo &info)
{
    for (const BackstageValue &value : Backstage_Values())
        if (std::isnan(Backstage_Get(info, value)))
            return true;
    return false;
}

// A record whose every value differs from anything a short reply could leave.
BackstageInfo marked()
{
    BackstageInfo info;
    for (const BackstageValue &value : Backstage_Values())
        Backstage_Set(info, value, 77);
    return info;
}

std::unique_ptr<unsigned char[]> exactCopy(const unsigned char *pData, int nCount)
{
    std::unique_ptr<unsigned char[]> copy(new unsigned char[nCount > 0 ? nCount : 1]);
    if (nCount > 0)
        std::memcpy(copy.get(), pData, nCount);
    return copy;
}

void hartFrame(const QByteArray &baReceived)
{
    const HartReplyData data = Hart_Reply_Data(baReceived);
    const int nSize = static_cast<int>(baReceived.size());
    FUZZ_ASSERT(data.nPreambles >= 0 && data.nPreambles <= nSize);
    if (!data.bFound) {
        FUZZ_ASSERT(data.nCount == 0);
        return;
    }
    // The data lie inside the frame, and the frame inside what was received.
    const auto *pBytes = reinterpret_cast<const unsigned char *>(baReceived.constData());
    const int nFrameEnd = data.nPreambles + 10 + pBytes[data.nPreambles + 8];
    FUZZ_ASSERT(data.nStart == data.nPreambles + 20);
    FUZZ_ASSERT(nFrameEnd <= nSize);
    FUZZ_ASSERT(data.nCount >= 0);
    FUZZ_ASSERT(data.nCount == 0 || data.nStart + data.nCount <= nFrameEnd - 2);

    const auto copy = exactCopy(data.nCount > 0 ? pBytes + data.nStart : nullptr, data.nCount);
    for (int nStep = 0; nStep < Backstage_Hart_Chain().size(); ++nStep) {
        BackstageInfo info = marked();
        const int nNeeded = Hart_Step_Bytes(nStep);
        const bool bTaken = Take_Hart_Step(info, nStep, copy.get(), data.nCount);
        FUZZ_ASSERT(bTaken == (data.nCount >= nNeeded));
        if (!bTaken) {
            FUZZ_ASSERT(sameRecord(info, marked()));
            continue;
        }
        // What a step took, its write gives back byte for byte.
        if (!holdsNan(info)) {
            const QByteArray baTaken(reinterpret_cast<const char *>(copy.get()), nNeeded);
            FUZZ_ASSERT(
                Hart_Group_Data(info, nStep) == QString::fromLatin1(baTaken.toHex(' ').toUpper()) + ' ');
        }
    }
}

void register485(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return;
    const BackstageRead read = Backstage_Reads().at(pData[0] % Backstage_Reads().size());
    const int nCount = static_cast<int>(nSize - 1);
    const auto copy = exactCopy(pData + 1, nCount);
    BackstageInfo info = marked();
    const QList<int> lstTaken = Take_Register(info, read.usRegister, copy.get(), nCount);
    FUZZ_ASSERT(Register_Bytes(read.usRegister) <= 2 * read.usCount);
    // Every value of the register whose bytes all arrived is taken; the
    // others keep what they held.
    for (int i = 0; i < Backstage_Values().size(); ++i) {
        const BackstageValue &value = Backstage_Values().at(i);
        const bool bArrived
            = value.usReadRegister == read.usRegister && nCount >= value.read.nOffset + value.read.nBytes;
        FUZZ_ASSERT(lstTaken.contains(i) == bArrived);
        if (!bArrived)
            FUZZ_ASSERT(sameBits(Backstage_Get(info, value), Backstage_Get(marked(), value)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    hartFrame(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    register485(data, size);
    return 0;
}
