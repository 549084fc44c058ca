#ifndef BACKSTAGERECORD_H
#define BACKSTAGERECORD_H

// The backstage parameters as the gauge holds them, and where each one lies:
// in the data of the HART replies and writes (least significant byte first),
// in the Modbus registers it is read from (big-endian) and in the frames it is
// written with (each in its own byte order). No widget here: the page shows
// and compares, this reads and writes the bytes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct BackstageInfo {
    double dPrecisionCalibration = 0;
    int nRelaySet = 0;
    int nShowEnhance = 0;
    float fSmoothingWidth = 0;
    int nFillExceptionTimes = 0;
    int nEmptyExceptionTimes = 0;
    int nSmoothingTimes = 0;
    int nWindowTrack = 0;
    float fWindowWidth = 0;
    float fWindowStart = 0;
    int nTrackTime = 0;
};

enum class BackstageKind {
    Double,
    Float,
    Count, // an integer shown in decimal
    Switch // a combo whose index is the value
};

// Where a value lies in a block of data: its first byte and its width.
struct BytePlace {
    int nOffset;
    int nBytes;
};

struct BackstageValue {
    const char *pWidget;
    BackstageKind eKind;
    // Exactly one of these names the record's field, by the kind's type.
    double BackstageInfo::*pDouble;
    float BackstageInfo::*pFloat;
    int BackstageInfo::*pInt;
    int nHartStep; // step of the HART read chain, and the group it is written with
    BytePlace hart;
    unsigned short usReadRegister;
    BytePlace read;
    unsigned char ucSaveId;
    BytePlace write;
    bool bLsbFirst; // written least significant byte first
    int nWriteDecimals; // rounded to these decimals before it is written; -1: as it is
};

// One RS-485 write of the queue: a register written with 06, or a block with 16.
struct BackstageSave {
    unsigned char ucId;
    unsigned short usRegister;
    bool bSingle; // function 06
    unsigned char ucRegisters;
};

struct BackstageRead {
    unsigned short usRegister;
    unsigned short usCount;
};

const QList<BackstageValue> &Backstage_Values();
// The HART read chain; step k reads group k, which a save writes with the same command.
const QStringList &Backstage_Hart_Chain();
// The RS-485 chain after the address and unit registers.
const QList<BackstageRead> &Backstage_Reads();
// The write queue's ids in queue order.
const QList<BackstageSave> &Backstage_Saves();

double Backstage_Get(const BackstageInfo &info, const BackstageValue &value);
void Backstage_Set(BackstageInfo &info, const BackstageValue &value, double dValue);

// The data bytes step nStep needs: the end of its last value.
int Hart_Step_Bytes(int nStep);
// Stores the values of step nStep from the reply's data; false, storing
// nothing, when the data are too short for them.
bool Take_Hart_Step(BackstageInfo &info, int nStep, const unsigned char *pData, int nCount);
// The data of group nStep as a HART write sends them ("00 00 20 40 ").
QString Hart_Group_Data(const BackstageInfo &info, int nStep);

// 0 for a register outside the chain.
int Register_Bytes(unsigned short usRegister);
// The values of a Modbus read of usRegister from its nCount data bytes, one
// by one: each value whose bytes all arrived is stored, the others are left as
// they were. Returns the indexes (in Backstage_Values()) of those stored.
QList<int> Take_Register(
    BackstageInfo &info, unsigned short usRegister, const unsigned char *pData, int nCount);
// The data of the write with this id, as its frame carries them (06: the
// value's two bytes).
QByteArray Save_Data(const BackstageInfo &info, unsigned char ucId);
const BackstageSave *Backstage_Save(unsigned char ucId);

// pDst[i] := pSrc[n-1-i] for i from 0 to n-1; above 128 bytes nothing is
// copied and the result is 0, otherwise 1.
int Reverse_Copy(const unsigned char *pSrc, unsigned char *pDst, int n);

#endif
