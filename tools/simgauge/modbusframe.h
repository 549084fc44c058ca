#pragma once

#include "framesplit.h"
#include "gaugerequest.h"

#include <QByteArray>

// Modbus RTU framing as the gauge sees it: requests in, replies out.
namespace ModbusFrame {

// CRC-16/MODBUS: reflected polynomial 0xA001, start value 0xFFFF, no final XOR.
quint16 crc16(const QByteArray &data);
QByteArray appendCrc(const QByteArray &frame); // CRC low byte first
bool hasValidCrc(const QByteArray &frame);

// Splits the front of the receive buffer by function code: 03, 05 and 06 are
// eight bytes, 16 is nine plus its byte count. A frame whose CRC fails is
// dropped byte by byte while a valid frame may start inside it.
FrameSplit splitRequest(const QByteArray &buffer);

GaugeRequest decodeRequest(const QByteArray &frame);

QByteArray buildReadReply(quint8 address, const QByteArray &data); // byte count = data size
QByteArray buildWriteEcho(const GaugeRequest &request); // address, function, register, value or count
QByteArray buildException(quint8 address, quint8 function, quint8 code);

} // namespace ModbusFrame
