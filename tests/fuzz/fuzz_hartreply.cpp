// The HART answer finder, fed as the engine feeds it: one to three bursts, the
// bytes it may drop dropped after each, until it decides.

#include "fuzzsupport.h"
#include "hartreply.h"

namespace {

quint8 xorOf(const QByteArray &ba, int from, int to)
{
    quint8 x = 0;
    for (int i = from; i < to; ++i)
        x ^= quint8(ba.at(i));
    return x;
}

quint8 at(const QByteArray &ba, int i) { return quint8(ba.at(i)); }

// A request as the program writes it: the probe, or a command-128 read or write.
QByteArray request(int kind, const QByteArray &address, quint8 c0, quint8 c1, bool trailer)
{
    QByteArray frame(5, char(0xFF));
    if (kind == 0) {
        frame += QByteArray::fromHex("02800000");
    } else {
        frame += char(0xA2);
        frame += address;
        frame += QByteArray::fromHex("0080");
        QByteArray inner = QByteArray::fromHex("FE");
        inner += kind == 2 ? 'S' : 'G';
        inner += char(0x0A);
        inner += QByteArray::fromHex("0000");
        quint8 sum = 0;
        for (char c : inner)
            sum += quint8(c);
        inner += char(sum);
        inner += char(0);
        inner += char(c0);
        inner += char(c1);
        sum = 0;
        for (char c : inner)
            sum += quint8(c);
        inner += char(sum);
        frame += char(inner.size());
        frame += inner;
    }
    frame += char(xorOf(frame, 5, int(frame.size())));
    if (trailer)
        frame += QByteArray::fromHex("04CF5FFF");
    return frame;
}

bool isWarning(quint8 c)
{
    return c == 8 || c == 14 || (c >= 24 && c <= 27) || c == 30 || c == 31 || (c >= 96 && c <= 111);
}

void checkAccepted(const HartFound &f, const QByteArray &buf, const QByteArray &req, int kind)
{
    FUZZ_ASSERT(
        f.nStart >= 0 && f.nStart + 2 <= f.nDelimiter && f.nDelimiter < f.nEnd && f.nEnd <= buf.size());
    for (int i = f.nStart; i < f.nDelimiter; ++i)
        FUZZ_ASSERT(at(buf, i) == 0xFF);
    const int d = f.nDelimiter;
    FUZZ_ASSERT(xorOf(buf, d, f.nEnd) == 0);
    FUZZ_ASSERT((at(buf, d) & 7) == 6);
    if (kind == 0) {
        FUZZ_ASSERT(at(buf, d) == 0x06 && at(buf, d + 2) == 0x00);
        return;
    }
    FUZZ_ASSERT(at(buf, d) != 0x06);
    FUZZ_ASSERT((at(buf, d + 1) & 0x3F) == (at(req, 6) & 0x3F));
    FUZZ_ASSERT(buf.mid(d + 2, 4) == req.mid(7, 4));
    FUZZ_ASSERT(at(buf, d + 7) == 0x80);
    const quint8 code = at(buf, d + 9);
    if (f.verdict == HartVerdict::Garbled) {
        FUZZ_ASSERT(code & 0x80);
        return;
    }
    if (f.verdict == HartVerdict::DeviceError) {
        FUZZ_ASSERT(code != 0 && !(code & 0x80) && !isWarning(code));
        return;
    }
    FUZZ_ASSERT(code == 0 || isWarning(code));
    FUZZ_ASSERT(d + 19 < f.nEnd - 1);
    // No write counts as done without its acknowledgement, and no read is
    // answered by the acknowledgement of a write.
    FUZZ_ASSERT(at(buf, d + 12) == (kind == 2 ? 'S' : 'G'));
    FUZZ_ASSERT(buf.mid(d + 18, 2) == req.mid(21, 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const quint8 mode = in.byte();
    const int kind = mode % 3; // probe, read, write
    QByteArray address = QByteArray::fromHex("3EB40A5C93");
    address[0] = char(address.at(0) | (mode & 0xC0)); // as learned: master and burst bits may be set
    const quint8 c0 = in.byte();
    const quint8 c1 = in.byte();
    const QByteArray req = request(kind, address, c0, c1, mode & 0x08);

    QByteArray buffer;
    for (const QByteArray &piece : in.pieces()) {
        buffer += piece;
        const HartFound f = Find_Hart_Reply(buffer, req);
        if (f.verdict != HartVerdict::Waiting) {
            checkAccepted(f, buffer, req, kind);
            break;
        }
        FUZZ_ASSERT(f.nKeepFrom >= 0 && f.nKeepFrom <= buffer.size());
        buffer.remove(0, f.nKeepFrom);
    }
    return 0;
}
