#include "backstagerecord.h"

#include "hexconv.h"
#include "valuecodec.h"

#include <algorithm>
#include <cstring>

namespace {

using BI = BackstageInfo;
using K = BackstageKind;

constexpr int kMaxReverse = 128;
constexpr int kNoRounding = -1;

// Fill and empty counts lie in opposite order on the two roads; the RS-485
// blocks of ids 1, 5 and 8 are written least significant byte first although
// they are read big-endian.
const QList<BackstageValue> kValues = {
    { "Precision_Calibration_Value", K::Double, &BI::dPrecisionCalibration, nullptr, nullptr, 0, { 0, 8 },
        0x0052, { 0, 8 }, 1, { 0, 8 }, true, kNoRounding },
    { "Relay_Set_Value", K::Switch, nullptr, nullptr, &BI::nRelaySet, 1, { 0, 1 }, 0x0054, { 0, 1 }, 2,
        { 0, 2 }, false, kNoRounding },
    { "Show_Enhance_Value", K::Switch, nullptr, nullptr, &BI::nShowEnhance, 2, { 0, 1 }, 0x0076, { 0, 1 }, 3,
        { 0, 4 }, false, kNoRounding },
    { "Smoothing_Width_Value", K::Float, nullptr, &BI::fSmoothingWidth, nullptr, 3, { 0, 4 }, 0x0077,
        { 0, 4 }, 4, { 0, 4 }, false, 4 },
    { "Fill_exception_Times_Value", K::Count, nullptr, nullptr, &BI::nFillExceptionTimes, 4, { 0, 4 }, 0x0078,
        { 4, 4 }, 5, { 4, 4 }, true, kNoRounding },
    { "Empty_Exception_Times_Value", K::Count, nullptr, nullptr, &BI::nEmptyExceptionTimes, 4, { 4, 4 },
        0x0078, { 0, 4 }, 5, { 0, 4 }, true, kNoRounding },
    { "Smoothing_Times_Value", K::Count, nullptr, nullptr, &BI::nSmoothingTimes, 5, { 0, 4 }, 0x0079,
        { 0, 4 }, 7, { 0, 4 }, false, kNoRounding },
    { "Window_Track_Value", K::Switch, nullptr, nullptr, &BI::nWindowTrack, 6, { 0, 4 }, 0x007A, { 0, 4 }, 8,
        { 0, 4 }, true, kNoRounding },
    { "Window_Width_Value", K::Float, nullptr, &BI::fWindowWidth, nullptr, 6, { 4, 4 }, 0x007A, { 4, 4 }, 8,
        { 4, 4 }, true, kNoRounding },
    { "Window_Start_Value", K::Float, nullptr, &BI::fWindowStart, nullptr, 6, { 8, 4 }, 0x007A, { 8, 4 }, 8,
        { 8, 4 }, true, kNoRounding },
    { "Tarck_Time_Value", K::Count, nullptr, nullptr, &BI::nTrackTime, 6, { 12, 4 }, 0x007A, { 12, 4 }, 8,
        { 12, 4 }, true, kNoRounding },
};

const QStringList kHartChain = { QStringLiteral("01 A0 "), QStringLiteral("03 A0 "), QStringLiteral("06 A0 "),
    QStringLiteral("07 A0 "), QStringLiteral("08 A0 "), QStringLiteral("09 A0 "), QStringLiteral("0A A0 ") };

const QList<BackstageRead> kReads = { { 0x0052, 4 }, { 0x0054, 1 }, { 0x0076, 1 }, { 0x0077, 2 },
    { 0x0078, 4 }, { 0x0079, 2 }, { 0x007A, 8 } };

const QList<BackstageSave> kSaves
    = { { 1, 0x0022, false, 4 }, { 2, 0x0020, true, 1 }, { 3, 0x0035, false, 2 }, { 4, 0x0036, false, 2 },
          { 5, 0x0037, false, 4 }, { 7, 0x0039, false, 2 }, { 8, 0x0038, false, 8 } };

// The value's bits, from nBytes bytes in the given order.
quint64 bitsFrom(const unsigned char *pData, int nBytes, bool bLsbFirst)
{
    unsigned char ucBytes[8] = {};
    if (bLsbFirst)
        std::memcpy(ucBytes, pData, nBytes);
    else
        Reverse_Copy(pData, ucBytes, nBytes);
    quint64 uBits = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        uBits = (uBits << 8) | ucBytes[i];
    return uBits;
}

void bitsTo(quint64 uBits, unsigned char *pData, int nBytes, bool bLsbFirst)
{
    unsigned char ucBytes[8] = {};
    for (int i = 0; i < nBytes; ++i)
        ucBytes[i] = static_cast<unsigned char>(uBits >> (8 * i));
    if (bLsbFirst)
        std::memcpy(pData, ucBytes, nBytes);
    else
        Reverse_Copy(ucBytes, pData, nBytes);
}

double valueOfBits(const BackstageValue &value, quint64 uBits, int nBytes)
{
    switch (value.eKind) {
    case K::Double: {
        double d = 0;
        std::memcpy(&d, &uBits, sizeof d);
        return d;
    }
    case K::Float:
        return Float_From_Bits(static_cast<quint32>(uBits));
    case K::Count:
    case K::Switch:
        break;
    }
    // One byte is a code 0 to 255; four are a signed integer.
    return nBytes == 1 ? static_cast<double>(uBits & 0xff) : static_cast<qint32>(static_cast<quint32>(uBits));
}

quint64 bitsOfValue(const BackstageInfo &info, const BackstageValue &value, int nDecimals)
{
    switch (value.eKind) {
    case K::Double: {
        quint64 uBits = 0;
        std::memcpy(&uBits, &(info.*value.pDouble), sizeof uBits);
        return uBits;
    }
    case K::Float: {
        float f = info.*value.pFloat;
        if (nDecimals >= 0)
            f = static_cast<float>(Rounding(f, -nDecimals));
        quint32 uBits = 0;
        std::memcpy(&uBits, &f, sizeof uBits);
        return uBits;
    }
    case K::Count:
    case K::Switch:
        break;
    }
    return static_cast<quint32>(info.*value.pInt);
}

int endOf(const BytePlace &place) { return place.nOffset + place.nBytes; }

void takeValue(BackstageInfo &info, const BackstageValue &value, const BytePlace &place,
    const unsigned char *pData, bool bLsbFirst)
{
    Backstage_Set(info, value,
        valueOfBits(value, bitsFrom(pData + place.nOffset, place.nBytes, bLsbFirst), place.nBytes));
}

} // namespace

const QList<BackstageValue> &Backstage_Values() { return kValues; }

const QStringList &Backstage_Hart_Chain() { return kHartChain; }

const QList<BackstageRead> &Backstage_Reads() { return kReads; }

const QList<BackstageSave> &Backstage_Saves() { return kSaves; }

double Backstage_Get(const BackstageInfo &info, const BackstageValue &value)
{
    if (value.pDouble)
        return info.*value.pDouble;
    if (value.pFloat)
        return info.*value.pFloat;
    return info.*value.pInt;
}

void Backstage_Set(BackstageInfo &info, const BackstageValue &value, double dValue)
{
    if (value.pDouble)
        info.*value.pDouble = dValue;
    else if (value.pFloat)
        info.*value.pFloat = static_cast<float>(dValue);
    else
        info.*value.pInt = static_cast<int>(dValue);
}

int Hart_Step_Bytes(int nStep)
{
    int nBytes = 0;
    for (const BackstageValue &value : kValues)
        if (value.nHartStep == nStep)
            nBytes = std::max(nBytes, endOf(value.hart));
    return nBytes;
}

bool Take_Hart_Step(BackstageInfo &info, int nStep, const unsigned char *pData, int nCount)
{
    // A step's values come all or none.
    const int nNeeded = Hart_Step_Bytes(nStep);
    if (nNeeded == 0 || pData == nullptr || nCount < nNeeded)
        return false;
    for (const BackstageValue &value : kValues)
        if (value.nHartStep == nStep)
            takeValue(info, value, value.hart, pData, true);
    return true;
}

QString Hart_Group_Data(const BackstageInfo &info, int nStep)
{
    QByteArray baData(Hart_Step_Bytes(nStep), '\0');
    for (const BackstageValue &value : kValues)
        if (value.nHartStep == nStep)
            bitsTo(bitsOfValue(info, value, -1),
                reinterpret_cast<unsigned char *>(baData.data()) + value.hart.nOffset, value.hart.nBytes,
                true);
    return Hart_Block_Data(baData);
}

int Register_Bytes(unsigned short usRegister)
{
    int nBytes = 0;
    for (const BackstageValue &value : kValues)
        if (value.usReadRegister == usRegister)
            nBytes = std::max(nBytes, endOf(value.read));
    return nBytes;
}

QList<int> Take_Register(
    BackstageInfo &info, unsigned short usRegister, const unsigned char *pData, int nCount)
{
    QList<int> lstTaken;
    for (int i = 0; i < kValues.size(); ++i) {
        const BackstageValue &value = kValues.at(i);
        if (value.usReadRegister != usRegister || pData == nullptr || nCount < endOf(value.read))
            continue;
        takeValue(info, value, value.read, pData, false);
        lstTaken << i;
    }
    return lstTaken;
}

const BackstageSave *Backstage_Save(unsigned char ucId)
{
    for (const BackstageSave &save : kSaves)
        if (save.ucId == ucId)
            return &save;
    return nullptr;
}

QByteArray Save_Data(const BackstageInfo &info, unsigned char ucId)
{
    const BackstageSave *pSave = Backstage_Save(ucId);
    if (!pSave)
        return QByteArray();
    QByteArray baData(2 * pSave->ucRegisters, '\0');
    for (const BackstageValue &value : kValues)
        if (value.ucSaveId == ucId)
            bitsTo(bitsOfValue(info, value, value.nWriteDecimals),
                reinterpret_cast<unsigned char *>(baData.data()) + value.write.nOffset, value.write.nBytes,
                value.bLsbFirst);
    return baData;
}

int Reverse_Copy(const unsigned char *pSrc, unsigned char *pDst, int n)
{
    if (n > kMaxReverse)
        return 0;
    for (int i = 0; i < n; ++i)
        pDst[i] = pSrc[n - 1 - i];
    return 1;
}
