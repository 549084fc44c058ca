#include "hartframe.h"

namespace {

constexpr quint8 preamble = 0xFF;
constexpr quint8 shortRequest = 0x02;
constexpr quint8 longRequestNoExpansion = 0x82;
constexpr quint8 longRequest = 0xA2;
constexpr quint8 shortReply = 0x06;
constexpr quint8 longReply = 0x86;
constexpr quint8 command128 = 0x80;
constexpr quint8 innerStart = 0xFE;
constexpr char innerRead = 'G';
constexpr char innerWrite = 'S';
constexpr int replyPreambles = 5;

quint8 at(const QByteArray &bytes, int index) { return quint8(bytes.at(index)); }

int leadingPreambles(const QByteArray &bytes)
{
    int count = 0;
    while (count < bytes.size() && at(bytes, count) == preamble)
        ++count;
    return count;
}

FrameSplit garbageUpToNextPreamble(const QByteArray &buffer, int from)
{
    const int next = buffer.indexOf(char(preamble), from);
    return { FrameSplit::Garbage, next < 0 ? int(buffer.size()) : next };
}

GaugeRequest invalid(const QByteArray &frame, const QString &reason)
{
    GaugeRequest request;
    request.kind = GaugeRequest::HartInvalid;
    request.raw = frame;
    request.reason = reason;
    return request;
}

} // namespace

QByteArray HartIdentity::longAddress() const
{
    QByteArray address;
    address.append(char(manufacturerId));
    address.append(char(deviceType));
    address.append(deviceId.left(3));
    return address;
}

namespace HartFrame {

QByteArray requestTrailer() { return QByteArray::fromHex("04CF5FFF"); }

QByteArray replyTrailer() { return QByteArray::fromHex("04CF5FFF00"); }

quint8 xorOf(const QByteArray &bytes, int from, int to)
{
    quint8 x = 0;
    for (int i = from; i < to; ++i)
        x ^= at(bytes, i);
    return x;
}

quint8 lowSum(const QByteArray &bytes, int from, int to)
{
    unsigned sum = 0;
    for (int i = from; i < to; ++i)
        sum += at(bytes, i);
    return quint8(sum & 0xFF);
}

QByteArray commandBytes(const QString &command) { return QByteArray::fromHex(command.toLatin1()); }

QString commandText(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

FrameSplit splitRequest(const QByteArray &buffer, bool withTrailer)
{
    const int d = leadingPreambles(buffer);
    if (d == buffer.size())
        return {};
    // A master sends at least two preambles; one FF before a delimiter is noise.
    if (d < 2)
        return garbageUpToNextPreamble(buffer, d + 1);

    int countIndex = 0;
    int overhead = 0; // frame bytes from the delimiter on, besides the data
    switch (at(buffer, d)) {
    case shortRequest:
        countIndex = d + 3;
        overhead = 5;
        break;
    case longRequestNoExpansion:
        countIndex = d + 7;
        overhead = 9;
        break;
    case longRequest:
        countIndex = d + 8;
        overhead = 10;
        break;
    default:
        return garbageUpToNextPreamble(buffer, d + 1);
    }
    if (buffer.size() <= countIndex)
        return {};
    const int length = d + overhead + at(buffer, countIndex);
    if (buffer.size() < length)
        return {};
    if (!withTrailer)
        return { FrameSplit::Complete, length };

    // Whatever follows the check byte and is not the trailer belongs to the
    // next request; the frame itself is then refused for its missing trailer.
    const QByteArray trailer = requestTrailer();
    const int available = qMin(int(trailer.size()), int(buffer.size()) - length);
    if (buffer.mid(length, available) != trailer.left(available))
        return { FrameSplit::Complete, length };
    if (available < trailer.size())
        return {};
    return { FrameSplit::Complete, length + int(trailer.size()) };
}

GaugeRequest decodeRequest(const QByteArray &frame, const QByteArray &longAddress, bool withTrailer)
{
    const int d = leadingPreambles(frame);
    const quint8 delimiter = at(frame, d);
    int length = 0;
    if (delimiter == shortRequest)
        length = d + 5 + at(frame, d + 3);
    else if (delimiter == longRequest)
        length = d + 10 + at(frame, d + 8);
    else
        return invalid(
            frame, QStringLiteral("delimiter %1 not served").arg(delimiter, 2, 16, QLatin1Char('0')));

    if (xorOf(frame, d, length) != 0)
        return invalid(frame, QStringLiteral("bad check byte"));
    if (withTrailer && frame.mid(length) != requestTrailer())
        return invalid(frame, QStringLiteral("missing trailer"));
    if (!withTrailer && frame.size() != length)
        return invalid(frame, QStringLiteral("bytes after the check byte"));

    if (delimiter == shortRequest) {
        const quint8 address = at(frame, d + 1);
        if ((address & 0x3F) != 0)
            return invalid(frame, QStringLiteral("short frame not to polling address 0"));
        if (at(frame, d + 2) != 0x00)
            return invalid(frame, QStringLiteral("short frame with a command other than 0"));
        GaugeRequest request;
        request.kind = GaugeRequest::HartProbe;
        request.raw = frame;
        request.address = address;
        return request;
    }

    if (frame.mid(d + 1, 5) != longAddress)
        return invalid(frame, QStringLiteral("not addressed to this gauge"));
    if (at(frame, d + 6) != 0x00)
        return invalid(frame, QStringLiteral("expansion byte not 00"));
    if (at(frame, d + 7) != command128)
        return invalid(frame, QStringLiteral("not command 128"));
    const int byteCount = at(frame, d + 8);
    if (byteCount < 10)
        return invalid(frame, QStringLiteral("byte count too small for an inner command"));
    const int n = byteCount - 8; // inner command bytes
    if (at(frame, d + 9) != innerStart)
        return invalid(frame, QStringLiteral("inner packet does not start with FE"));
    if (at(frame, d + 11) != byteCount)
        return invalid(frame, QStringLiteral("inner count differs from the byte count"));
    if (at(frame, d + 12) != 0 || at(frame, d + 13) != 0 || at(frame, d + 15) != 0)
        return invalid(frame, QStringLiteral("inner zero bytes not zero"));
    if (at(frame, d + 14) != lowSum(frame, d + 9, d + 14))
        return invalid(frame, QStringLiteral("bad inner sum 1"));
    if (at(frame, d + 16 + n) != lowSum(frame, d + 9, d + 16 + n))
        return invalid(frame, QStringLiteral("bad inner sum 2"));

    const char operation = frame.at(d + 10);
    if (operation != innerRead && operation != innerWrite)
        return invalid(frame, QStringLiteral("unknown inner operation"));

    GaugeRequest request;
    request.kind = operation == innerRead ? GaugeRequest::HartRead : GaugeRequest::HartWrite;
    request.raw = frame;
    request.command = commandText(frame.mid(d + 16, 2));
    request.data = frame.mid(d + 18, n - 2);
    return request;
}

QByteArray buildProbeReply(const HartIdentity &identity, quint8 addressByte)
{
    QByteArray body;
    body.append(char(shortReply));
    body.append(char(addressByte));
    body.append(char(0x00)); // command 0
    body.append(char(14)); // response code, status and twelve bytes of identity
    body.append(char(0x00)); // response code
    body.append(char(0x00)); // device status
    body.append(char(0xFE));
    body.append(char(identity.manufacturerId));
    body.append(char(identity.deviceType));
    body.append(char(identity.preambleCount));
    body.append(char(identity.universalRevision));
    body.append(char(identity.deviceRevision));
    body.append(char(identity.softwareRevision));
    body.append(char(identity.hardwareRevision));
    body.append(char(identity.flags));
    body.append(identity.deviceId.left(3));
    body.append(char(xorOf(body, 0, body.size())));
    return QByteArray(replyPreambles, char(preamble)) + body;
}

QByteArray buildLongReply(
    const QByteArray &longAddress, char operation, const QByteArray &commandBytes, const QByteArray &payload)
{
    QByteArray inner;
    inner.append(char(innerStart));
    inner.append(operation);
    inner.append(char(10 + payload.size())); // the inner packet from FE to sum 2
    inner.append(char(0x00));
    inner.append(char(0x00));
    inner.append(char(lowSum(inner, 0, inner.size())));
    inner.append(char(0x00));
    inner.append(commandBytes.left(2));
    inner.append(payload);
    inner.append(char(lowSum(inner, 0, inner.size())));

    QByteArray body;
    body.append(char(longReply));
    body.append(longAddress);
    // The gauge puts an expansion byte after the address although its delimiter
    // does not announce one; the program reads the reply that way.
    body.append(char(0x00));
    body.append(char(command128));
    body.append(char(2 + inner.size()));
    body.append(char(0x00)); // response code
    body.append(char(0x00)); // device status
    body.append(inner);
    body.append(char(xorOf(body, 0, body.size())));
    return QByteArray(replyPreambles, char(preamble)) + body;
}

} // namespace HartFrame
