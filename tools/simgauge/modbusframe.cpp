#include "modbusframe.h"

namespace {

constexpr quint8 readHolding = 0x03;
constexpr quint8 writeCoil = 0x05;
constexpr quint8 writeSingle = 0x06;
constexpr quint8 writeMultiple = 0x10;

quint8 at(const QByteArray &bytes, int index) { return quint8(bytes.at(index)); }

quint16 word(const QByteArray &bytes, int index)
{
    return quint16(at(bytes, index) << 8 | at(bytes, index + 1));
}

// Length of the request starting at `from`: -1 for an unknown function,
// 0 while the bytes that tell the length have not arrived.
int requestLength(const QByteArray &buffer, int from)
{
    const int available = buffer.size() - from;
    if (available < 2)
        return 0;
    switch (at(buffer, from + 1)) {
    case readHolding:
    case writeCoil:
    case writeSingle:
        return 8;
    case writeMultiple:
        return available < 7 ? 0 : 9 + at(buffer, from + 6);
    default:
        return -1;
    }
}

GaugeRequest invalid(const QByteArray &frame, const QString &reason)
{
    GaugeRequest request;
    request.kind = GaugeRequest::ModbusInvalid;
    request.raw = frame;
    request.reason = reason;
    return request;
}

} // namespace

namespace ModbusFrame {

quint16 crc16(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray appendCrc(const QByteArray &frame)
{
    const quint16 crc = crc16(frame);
    QByteArray out = frame;
    out.append(char(crc & 0xFF));
    out.append(char(crc >> 8));
    return out;
}

bool hasValidCrc(const QByteArray &frame)
{
    return frame.size() >= 4 && appendCrc(frame.left(frame.size() - 2)) == frame;
}

FrameSplit splitRequest(const QByteArray &buffer)
{
    const int length = requestLength(buffer, 0);
    if (length < 0)
        return { FrameSplit::Garbage, 1 };
    if (length == 0 || buffer.size() < length)
        return {};
    if (hasValidCrc(buffer.left(length)))
        return { FrameSplit::Complete, length };

    // A bad CRC: either garbage in front of a real request, or a broken request.
    // Resynchronise on a valid frame inside it; wait while one may still be arriving.
    bool mayBeArriving = false;
    for (int from = 1; from < length; ++from) {
        const int candidate = requestLength(buffer, from);
        if (candidate == 0 || (candidate > 0 && from + candidate > buffer.size()))
            mayBeArriving = true;
        else if (candidate > 0 && hasValidCrc(buffer.mid(from, candidate)))
            return { FrameSplit::Garbage, from };
    }
    if (mayBeArriving)
        return {};
    return { FrameSplit::Complete, length };
}

GaugeRequest decodeRequest(const QByteArray &frame)
{
    if (!hasValidCrc(frame))
        return invalid(frame, QStringLiteral("bad CRC"));

    GaugeRequest request;
    request.raw = frame;
    request.address = at(frame, 0);
    request.function = at(frame, 1);
    request.registerAddress = word(frame, 2);
    switch (request.function) {
    case readHolding:
        request.kind = GaugeRequest::ModbusRead;
        request.count = word(frame, 4);
        if (request.count < 1 || request.count > 125)
            return invalid(frame, QStringLiteral("register count out of range"));
        break;
    case writeCoil:
    case writeSingle:
        request.kind = GaugeRequest::ModbusWriteSingle;
        request.count = 1;
        request.data = frame.mid(4, 2);
        break;
    case writeMultiple:
        request.kind = GaugeRequest::ModbusWriteMultiple;
        request.count = word(frame, 4);
        request.data = frame.mid(7, at(frame, 6));
        if (request.data.size() != 2 * request.count)
            return invalid(frame, QStringLiteral("byte count does not match the register count"));
        break;
    default:
        return invalid(frame, QStringLiteral("function not served"));
    }
    return request;
}

QByteArray buildReadReply(quint8 address, const QByteArray &data)
{
    QByteArray frame;
    frame.append(char(address));
    frame.append(char(readHolding));
    frame.append(char(data.size()));
    frame.append(data);
    return appendCrc(frame);
}

QByteArray buildWriteEcho(const GaugeRequest &request)
{
    // For 05 and 06 bytes 4-5 are the value, for 16 the register count: the echo
    // repeats the first six bytes of the request either way.
    return appendCrc(request.raw.left(6));
}

QByteArray buildException(quint8 address, quint8 function, quint8 code)
{
    QByteArray frame;
    frame.append(char(address));
    frame.append(char(function | 0x80));
    frame.append(char(code));
    return appendCrc(frame);
}

} // namespace ModbusFrame
