#ifndef OWNECHO_H
#define OWNECHO_H

// Some adapters hand back every byte we send: our request then comes in front
// of the gauge's answer.

#include <QByteArray>

// Removes a copy of baSent from the head of baReceived and says whether it did.
// The answer to a single write (05, 06) is itself a copy of the request, so a
// lone copy of such a request stays: it is the answer.
bool Cut_Own_Echo(QByteArray &baReceived, const QByteArray &baSent);

#endif
