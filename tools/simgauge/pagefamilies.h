#pragma once

#include "gaugerequest.h"

#include <QByteArray>
#include <QString>

class ParameterStore;

// The content of the gauge's answers: what a read gives and what a write
// changes, beyond the plain maps of the ParameterStore, for every page. The
// in-process test links of the program call these directly; the simulated
// gauge calls them through the Responder.
//
// Default values (HART little-endian, RS-485 big-endian unless noted). Each
// page sees its own values, distinct from the other road's, so a test can
// tell every field apart.
//
// Basic settings and live values (parameterstore.cpp): unit "05 00" 01 (m),
// temperatures "4A A0" 35.5 / 28.0, distance "90 09" 4.0, low adjustment
// "11 01" 10.0, high adjustment "13 01" 1.0, loop current "13 09", output mode
// "20 00" 01, tag "11 00" "TANK01", serial "51 00" "KV1234567", blind zone
// "00 08" 0.3, range "06 00" 30.0, damping "09 00" 5, options "30 A0"
// 01 00 01 00 01 00 00 00 00, echo algorithm "31 A0" 02. RS-485: unit 0x000C 1,
// distance 0x0001 4000 mm, temperatures 0x006D, 0x0007 10.0, 0x0008 1.0, tag
// 0x002A "TANK485", serial 0x0026 "KV7654321", options 0x0056, device type
// 0x0069 1, damping 0x0024 5, range 0x0004 30.0, echo algorithm 0x0057 2, blind
// zone 0x0009 0.3.
//
// Information page (informationservice.cpp; HART texts 13 bytes ending in 00,
// RS-485 texts 14 bytes): sensor type "48 A0" "SG-120H", date "52 00"
// "2024-03-15", software "53 00" "V2.31", UI "47 A0" "UI1.40". RS-485: 0x0025
// "RESERVED", date 0x0027 "2023-7-5", software 0x0028 "V2.28", UI 0x006A
// "UI1.38", sensor type 0x006B "SG-120R".
//
// Service page: distance offset "52 06" -0.5, automatic gain "34 A0" 01, echo
// intensity "33 A0" 06, filling speed "35 A0" 1.25, emptying speed "36 A0" 2.5,
// uplift "37 A0" 12.0, echo evaluation threshold "38 A0" 35, reliability
// "39 A0" 15 (int32), relay status "41 A0" 01, closing thresholds "42 A0" 25.0
// and "43 A0" 75.0, action delay "44 A0" 12 (int32), password "45 A0" 01
// "654321" (7 bytes). Resets "3E A0" 01/02 are stored as written. RS-485:
// distance offset 0x0011 0.25, menu language 0x000D 1, guide setting 0x0063 1,
// password 0x0068 00 "123456" 00 (8 bytes), automatic gain 0x005A 1, echo
// intensity 0x0059 5, speeds 0x005B 1.5 and 0x005C 2.25, uplift 0x005D 15.0,
// echo evaluation threshold 0x005E 40, LCD backlight 0x0062 3, reliability
// 0x005F 20, relay status 0x0064 1, closing thresholds 0x0065 20.0 and 0x0066
// 80.0, action delay 0x0067 10. One-register values hold the value in the
// first byte and a pad byte. The reset (06, 0x0028) is stored as written.
//
// Backstage page (backstagesimulation.cpp): precision calibration "01 A0"
// 1.0025 (double), relay "03 A0" 01, display enhancement "06 A0" 01, smoothing
// width "07 A0" 2.5, "08 A0" fill 5 then empty 7, smoothing count "09 A0" 8,
// "0A A0" tracking 1, width 1.5, start 0.75, tracking time 30. RS-485: 0x0052
// 1.004 (double), relay 0x0054 1, display enhancement 0x0076 1, smoothing width
// 0x0077 3.5, 0x0078 empty 4 then fill 6, smoothing count 0x0079 9, 0x007A
// tracking 1, width 2.0, start 0.5, tracking time 25.
//
// Current simulation and factory check: compensations "14 02" -0.125 and
// "15 02" 0.25, failure mode "21 00" 03, minimum current "22 00" 01, high and
// low adjustment in percent "12 01" 100.0 and "10 01" 0.0, type code "46 A0" 00,
// "96 09" 00 00 00 00 00 00 (not simulating).
//
// Diagnosis page (diagnosispages.cpp, echocurves.cpp): false-echo record
// "3A A0 03" 01, start 0.5, amplitude 40, end 3.5, amplitude 20; reliability
// "32 A0" 28; status "49 A0" 00; distances "4B A0" 4.012 and 4.0; "50 A0" and
// "51 A0" the point counts of the echo and history curves. RS-485: 0x0060
// start 0.6, amplitude 45, end 3.2, amplitude 18; distances 0x006E 4.021 and
// 4.0; reliability 0x0058 31; status 0x006C 0; 0x0075 the echo points + 3;
// packet counts 0x0071-0x0073 5; history total 0x007B (data byte 3). Curves:
// echo, filter and false echo 1000 points over the range (echo peak 200 at the
// distance 4 m on a floor of 40, filter its smoothed envelope 15 higher, false
// echo a peak of 120 at 1.5 m), history 240 points of 100 + 60 sin.
//
// Calibration page (calibrationpage.cpp): point count "55 06" 03; table rows
// 2.0/2.01, 5.0/5.02, 9.0/8.97; no distance script.
//
// Tests set and read back the rest through the store: curves().setCurve() and
// curve() (what the packets carried, point for point), calibration().points()
// and setPoints(), calibration().scriptDistances() for "90 09" (the live
// values' poll reads "90 09" too and takes from the script like any read).
namespace PageFamilies {

void addDefaults(ParameterStore &store);

quint16 commandCode(const QString &command); // "11 01" -> 0x1101

// The payload of a HART read; wrongPacketNumber applies to curve packets only.
QByteArray hartRead(
    ParameterStore &store, const QString &command, const QByteArray &data, bool wrongPacketNumber = false);
void hartWrite(ParameterStore &store, const QString &command, const QByteArray &data);

// The block a Modbus read answers with; false when the gauge has none for the register.
bool modbusRead(
    ParameterStore &store, quint16 registerAddress, QByteArray *block, bool wrongPacketNumber = false);
void modbusWrite(ParameterStore &store, quint8 function, quint16 registerAddress, const QByteArray &data);

// A read of one packet of a curve transfer, HART or RS-485.
bool isCurvePacketRequest(const GaugeRequest &request);

} // namespace PageFamilies
