#pragma once

#include "gaugerequest.h"
#include "hartframe.h"
#include "parameterstore.h"

#include <QByteArray>
#include <QString>

// What the gauge answers to a valid request: the reply frame before faults and
// before the "QVK_HART" trailer. Writes change the store.
namespace Responder {

// commandOverride, when not empty, replaces the command bytes of a read or
// write reply (the payload stays that of the command asked for).
// wrongPacketNumber: a curve packet carries another number than it should.
// refused: the reply will carry an error code, so the command is not carried
// out: a write leaves the store as it was, a read gives no payload.
QByteArray hartReply(const GaugeRequest &request, const HartIdentity &identity, ParameterStore &store,
    const QString &commandOverride = QString(), bool wrongPacketNumber = false, bool refused = false);

// The gauge answers its own address, and the address probe (address 01,
// register 0x0100, one register) whatever its address is.
bool modbusAddressedTo(const GaugeRequest &request, quint8 slaveAddress);

// textbook: every read answered with exactly 2 x count data bytes; otherwise
// the gauge answers with its whole block whatever count was asked.
// exceptionCode >= 0 answers with that exception instead.
QByteArray modbusReply(const GaugeRequest &request, ParameterStore &store, quint8 slaveAddress, bool textbook,
    int exceptionCode = -1, bool wrongPacketNumber = false);

} // namespace Responder
