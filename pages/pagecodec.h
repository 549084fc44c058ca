#ifndef PAGECODEC_H
#define PAGECODEC_H

// How the pages turn the gauge's values into field texts and back.
//
// HART replies reach a page as compact lower-case hex text, first byte first,
// with values little-endian; HART writes leave as request text ("11 01 00 00
// C8 42 "). Modbus data are big-endian. Lengths on the RS-485 road are held
// by the gauge in metres and shown in the unit of nUnit.

#include <QByteArray>
#include <QString>

// --- HART reply payloads ---------------------------------------------------

// Four bytes little-endian as a float, with three decimals: "0000c842" -> "100.000".
QString Hart_Float_Text(const QString &strPayload);
// Little-endian unsigned integer in decimal: "5802" -> "600".
QString Hart_Unsigned_Text(const QString &strPayload);
// A one-byte code or combo index: the first byte of the hex text, read as the
// byte it is ("0a" is 10). -1 when the text does not hold a whole byte.
int Hart_Code(const QString &strHex);
// Byte nIndex of a payload as a code (Hart_Code of that byte); -1 when missing.
int Hart_Code_At(const QString &strPayload, int nIndex);
// ASCII text up to the first 00 byte; the payload's last byte is never part of
// it and a payload of fewer than three digits gives an empty text.
QString Hart_Text(const QString &strPayload);

// --- HART write data (request form: two digits and a blank per byte) -------

// A float field's text as four little-endian bytes, upper case: "100" -> "00 00 C8 42 ".
QString Hart_Float_Data(const QString &strValue);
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

// --- Lengths on the RS-485 road ----------------------------------------------

// 1 when nUnit is 1 (metres), otherwise 0.3048 (the page shows feet).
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

// Bytes up to the first zero (at most nSize) as Latin-1 text.
QString Latin1_Until_Zero(const unsigned char *pBytes, int nSize);

#endif
