#ifndef ECHOFRAMES_H
#define ECHOFRAMES_H

// The diagnosis page's bytes: where the values and curve bytes stand in the
// gauge's replies on both roads, the sensor status codes, and the RS-485
// false-echo payload. Bytes in, positions and counts out: nothing here reads
// beyond the bytes it is given.

#include "falseset.h"

#include <QByteArray>
#include <QString>

// A HART reply as the main window hands it over: preambles, the frame and, on
// "QVK_HART", the five bytes after it. Data byte i stands at nDataStart + i.
struct HartRawReply {
    int nPreambles = 0; // leading FF bytes, counted up to 20
    int nDataStart = 0;
    int nDataCount = 0; // data bytes inside the frame, before its two sums
    int nCurveStart = 0; // a curve packet's bytes follow its first, unused data byte
    int nCurveCount = 0; // 0 when the packet carries none
};

// bTrailer: the device type puts five bytes after the frame ("QVK_HART").
// The curve count is what the received length gives, never more than the
// frame's own byte count allows.
HartRawReply Hart_Raw_Reply(const unsigned char *pBytes, int nCount, bool bTrailer);

// An RS-485 curve packet (a reply that passed its check, nLength bytes): data
// byte 0 is the packet number, the curve bytes start at frame byte 4 and
// leave out the last data byte.
constexpr int kRs485CurveStart = 4;
int Rs485_Curve_Bytes(int nLength);
constexpr int kHistoryPacketBytes = 200;

// Copies nCount bytes into a curve of nCapacity bytes at nIndex, as far as
// they fit, and returns the index after the last byte stored.
int Store_Curve_Bytes(
    unsigned char *pWave, int nCapacity, int nIndex, const unsigned char *pBytes, int nCount);

// The sensor status byte as the page's index 0 to 8 ("OK", "E11" ... "E18");
// -1 for a byte the page does not know.
int Sensor_Status_Index(unsigned char ucStatus);
QString Sensor_Status_Text(int nIndex); // empty outside 0 to 8

// The 18 bytes written to register 0x0030: the operation, then as it needs
// the distances (metres, as sent) and amplitudes, big-endian.
constexpr int kFalseEchoPayloadBytes = 18;
QByteArray FalseEcho_Payload(FalseSet eType, float fStartDis, int nStartAmp, float fEndDis, int nEndAmp);

#endif
