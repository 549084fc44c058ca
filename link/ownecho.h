#ifndef OWNECHO_H
#define OWNECHO_H

// Some adapters hand back every byte we send: our request then comes in front
// of the gauge's answer.

#include <QByteArray>

// Whether the gauge's answer to this Modbus RTU request is byte for byte the
// request itself: a single write (05, 06).
bool Answer_Is_Copy(const QByteArray &baSent);

// Removes the first copy of baSent in baReceived, with whatever came in front
// of it, and says whether it did.
// The answer to a single write is itself a copy of the request. On a line known
// to echo (bLineEchoes) the first copy is still our echo, and the answer is a
// second copy behind it; elsewhere a copy of a single write stays where it is,
// for the search to take the last one.
bool Cut_Own_Echo(QByteArray &baReceived, const QByteArray &baSent, bool bLineEchoes = false);

#endif
