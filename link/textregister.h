#ifndef TEXTREGISTER_H
#define TEXTREGISTER_H

// The texts the gauge keeps in its registers (identity, versions, the
// production date) as an RS-485 read reply carries them.

#include <QByteArray>
#include <QDate>

// The first nBytes of a text register's nCount data bytes, padded with zeros to
// nBytes. False when the reply ended before the text did: fewer than nBytes
// bytes and no zero among them, so its end is not known.
bool Text_Register_Bytes(const unsigned char *pData, int nCount, int nBytes, QByteArray &baText);

// The production date as the gauge keeps it: year, month and day joined by '-'
// ("2023-7-5"), up to the first zero byte. Read the way scanf reads "%4d-%d-%d":
// white space before a number is skipped, the year takes at most four
// characters (its sign included), and what follows the day is ignored. An
// invalid QDate when the text names no date.
QDate Text_Register_Date(const QByteArray &baText);

#endif
