#ifndef VALUECODEC_H
#define VALUECODEC_H

// The gauge's values as numbers and texts, and back: one place for every byte
// order the link uses.
//
// HART replies reach the program as compact lower-case hex text, first byte
// first, with values little-endian; HART writes leave as request text ("11 01
// 00 00 C8 42 "). Modbus data are big-endian, except for the few values some
// registers carry least significant byte first. Lengths on the RS-485 road are
// held by the gauge in metres and shown in the unit of nUnit.

#include <QByteArray>
#include <QString>

// --- HART reply payloads ---------------------------------------------------

// Four bytes little-endian as a float, with three decimals: "0000c842" -> "100.000".
// A set sign bit reads as 0 ("0000a0c1" -> "0.000"): the pages' own reading.
QString Hart_Float_Text(const QString &strPayload);
// Four bytes little-endian at digit nPos as a float, sign included: the
// header's reading ("0000a0c1" -> -20).
float Hart_Signed_Float(const QString &strPayload, int nPos = 0);
// The magnitude of four bytes little-endian, the sign bit dropped, with
// nDecimals decimals: "0000c0bf" -> "1.500".
QString Hart_Magnitude_Text(const QString &strPayload, int nDecimals);
// The same with its sign in front, unless the magnitude shows as zero:
// "0000c0bf" -> "-1.500", "01000080" -> "0.000".
QString Hart_Signed_Float_Text(const QString &strPayload, int nDecimals);
// Little-endian unsigned integer in decimal: "5802" -> "600".
QString Hart_Unsigned_Text(const QString &strPayload);
// A one-byte code or combo index: the first byte of the hex text, read as the
// byte it is ("0a" is 10). -1 when the text does not hold a whole byte.
int Hart_Code(const QString &strHex);
// Byte nIndex of a payload as a code (Hart_Code of that byte); -1 when missing.
int Hart_Code_At(const QString &strPayload, int nIndex);
// nBytes (1 or 2) little-endian from the start of the hex text, as a signed
// (two's complement) or unsigned number; 0 when the text is too short.
int Hart_Integer(const QString &strHex, int nBytes, bool bSigned);
// The pages' text: ASCII up to the first 00 byte; the payload's last byte is
// never part of it and a payload of fewer than three digits gives an empty text.
QString Hart_Text(const QString &strPayload);
// The header's tag: up to the first 00 byte, at most 14 characters, the
// payload's last byte included.
QString Hart_Tag_Text(const QString &strPayload);

// --- HART write data (request form: two digits and a blank per byte) -------

// A float field's text as four little-endian bytes, upper case: "100" -> "00 00 C8 42 ".
QString Hart_Float_Data(const QString &strValue);
// A float as the compact lower-case text a read reply carries: 12 -> "00004041".
QString Hart_Float_Payload(float fValue);
// Two bytes little-endian, lower-case digits: 600 -> "58 02 ", 10 -> "0a 00 ".
QString Hart_U16_Data(unsigned short usValue);
// One byte: 3 -> "03 ".
QString Hart_Byte_Data(int nValue);
// A one-byte value sent as a 4-byte integer: 3 -> "03 00 00 00 ".
QString Hart_Int_From_Byte_Data(int nValue);
// The text's character codes, padded with "00 " to nBytes (a longer text is
// sent whole). The caller upper-cases the whole request.
QString Hart_Text_Data(const QString &strText, int nBytes);
// A block of bytes, upper case: {1, 0, 2} -> "01 00 02 ".
QString Hart_Block_Data(const QByteArray &baBytes);
// A block as the lower-case compact text a read reply carries, for comparing
// with a payload: {1, 0, 2} -> "010002".
QString Hart_Block_Payload(const QByteArray &baBytes);

// --- Modbus data -------------------------------------------------------------

float Be_Float(const unsigned char *pData);
unsigned short Be_U16(const unsigned char *pData);
unsigned int Be_U32(const unsigned char *pData);
// Least significant byte first (the polled temperatures).
float Le_Float(const unsigned char *pData);
unsigned int Le_U32(const unsigned char *pData);

// --- Lengths ---------------------------------------------------------------------

// The display unit of lengths. The roads name it differently (nUnit: 1 metres,
// 2 feet; nHartUnit: 0 metres, 1 feet); inside the program it is this.
enum class LengthUnit { Metres, Feet };
LengthUnit Rs485_Length_Unit(); // from nUnit: anything but 1 is feet
LengthUnit Hart_Length_Unit(); // from nHartUnit: 1 is feet
// Metres per display unit: 1, or 0.3048.
double Unit_Factor(LengthUnit unit);
// "m" or "ft".
QString Unit_Name(LengthUnit unit);
double Metres_To_Shown(double dMetres, LengthUnit unit);

// The RS-485 unit's factor (Unit_Factor of Rs485_Length_Unit).
double Length_Unit_Factor();
// A length the gauge reported, in the display unit, to three decimals.
float Length_From_Gauge(float fMetres);
// A length from the display unit to metres, to four decimals, as it is sent.
float Length_To_Gauge(float fShown);

// --- Field texts ---------------------------------------------------------------

// An empty field means "leave this value alone"; a text that is not a number
// (an unfinished "-" or "." included) refuses the save.
enum class FieldNumber { Empty, Valid, Invalid };
FieldNumber Field_Float(const QString &strText, float &fValue);
FieldNumber Field_Int(const QString &strText, int &nValue);
FieldNumber Field_Double(const QString &strText, double &dValue);

// Bytes up to the first zero (at most nSize) as Latin-1 text.
QString Latin1_Until_Zero(const unsigned char *pBytes, int nSize);

#endif
