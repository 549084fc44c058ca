#ifndef HARTCUT_H
#define HARTCUT_H

// What the engine takes from the answer Find_Hart_Reply accepted: the probe's
// long address, the acknowledgement of a write, or the command answered and
// its payload for the page that owns the operation. Everything it gives lies
// inside the accepted frame.

#include "hartreply.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct HartCut {
    bool bShortFrame = false; // delimiter 06: the answer to the probe
    // A short frame long enough to name the gauge: manufacturer id, device
    // type and device id as ten upper-case hex digits; otherwise empty.
    QString strLongAddr;
    bool bWriteAcknowledged = false; // a long frame with the operation 'S'
    // A long frame that is no acknowledgement: its two command bytes as
    // lower-case hex words, and the data after them as lower-case hex digits
    // without blanks (neither the inner sum nor the check byte).
    QStringList lstCommand;
    QString strPayload;
};

HartCut Cut_Hart_Reply(const QByteArray &baReceived, const HartFound &found);

#endif
