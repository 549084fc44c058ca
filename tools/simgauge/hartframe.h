#pragma once

#include "framesplit.h"
#include "gaugerequest.h"

#include <QByteArray>
#include <QString>

// What the gauge tells about itself in its reply to command 0. The program takes
// the long address from the manufacturer id, the device type and the device id.
struct HartIdentity {
    quint8 manufacturerId = 0x3E;
    quint8 deviceType = 0xB4;
    quint8 preambleCount = 5;
    quint8 universalRevision = 5;
    quint8 deviceRevision = 1;
    quint8 softwareRevision = 0x10;
    quint8 hardwareRevision = 0x08;
    quint8 flags = 0x00;
    QByteArray deviceId = QByteArray::fromHex("0A5C93"); // three bytes

    QByteArray longAddress() const; // manufacturer id, device type, device id
};

// HART framing as the gauge sees it: requests in, replies out.
namespace HartFrame {

QByteArray requestTrailer(); // 04 CF 5F FF, after the check byte of every "QVK_HART" request
QByteArray replyTrailer(); // 04 CF 5F FF 00, after the check byte of every "QVK_HART" reply

quint8 xorOf(const QByteArray &bytes, int from, int to); // bytes [from, to)
quint8 lowSum(const QByteArray &bytes, int from, int to); // low byte of the sum of bytes [from, to)

QByteArray commandBytes(const QString &command); // "11 01" -> 11 01
QString commandText(const QByteArray &bytes); // 11 01 -> "11 01"

// Splits the front of the receive buffer by the frame's own structure:
// preambles, delimiter, byte count and, when withTrailer, the four trailer bytes.
FrameSplit splitRequest(const QByteArray &buffer, bool withTrailer);

// Decodes one request as split above. Anything the gauge would refuse
// (wrong address, wrong sums, missing trailer, ...) gives HartInvalid with a reason.
GaugeRequest decodeRequest(const QByteArray &frame, const QByteArray &longAddress, bool withTrailer);

// Command-0 reply in a short frame (delimiter 06), five preambles, no trailer.
QByteArray buildProbeReply(const HartIdentity &identity, quint8 addressByte);

// Command-128 reply in a long frame (delimiter 86), five preambles, no trailer:
// response code and status 00 00, then the inner packet FE, operation, count,
// 00, 00, sum 1, 00, the two command bytes, the payload and sum 2.
QByteArray buildLongReply(
    const QByteArray &longAddress, char operation, const QByteArray &commandBytes, const QByteArray &payload);

} // namespace HartFrame
