#ifndef HEXCONV_H
#define HEXCONV_H

// Hex text: "FF 02 80 " (request form: two digits and a blank per byte) or
// "ff0280" (compact form, as QByteArray::toHex writes it). HART values are
// little-endian on the wire, so pages reverse the byte pairs around these.

#include <QByteArray>
#include <QString>

void Hex_Text_To_Bytes(const QString &strText, QByteArray &baOut);
QString Reverse_Hex_Bytes(QString strHex);
// The float whose IEEE-754 bits these are.
float Float_From_Bits(quint32 uBits);
// Eight hex digits, most significant first, as a float; a sign bit set gives 0
// (the digits then exceed the integer range).
float Hex_To_Float(QString strHex);
double Hex_To_Double(QString strHex);
QString Float_To_Hex(QString strDecimal);
QString Int_To_Hex(QString strDecimal);
QString Double_To_Hex(QString strDecimal);
QString Add_Hex_Spaces(QString strHex);
int Hex_Digit_Value(char c);
double Rounding(double dValue, int nExponent);

// Waits while the event loop keeps running: timers, serial input, repaints and
// user input are handled inside the wait.
void Sleep_MSec(int nMSec);
// For the fuzz targets, which replay a whole exchange per input: every
// Sleep_MSec from then on handles the events already waiting and returns at
// once. The program never sets it.
void setSleepWithoutWaiting(bool skip);

#endif
