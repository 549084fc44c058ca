// The HART answer finder, fed as the engine feeds it: one to three bursts, the
// bytes it may drop dropped after each, until it decides; then what the engine
// cuts from the answer it accepted. The bursts are the input's bytes, or an
// answer built from the input (a probe's or a command-128 answer, perhaps
// spoiled) behind noise, which must be found whole and cut to what was built.

#include "fuzzsupport.h"
#include "hartcut.h"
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

quint8 sumOf(const QByteArray &ba)
{
    quint8 sum = 0;
    for (char c : ba)
        sum += quint8(c);
    return sum;
}

// The inner packet of a command-128 frame: FE, the operation, the count, two
// zeros, the first sum, a zero, the command, the data and the second sum.
QByteArray innerPacket(char operation, quint8 c0, quint8 c1, const QByteArray &payload)
{
    QByteArray inner = QByteArray::fromHex("FE");
    inner += operation;
    inner += char(10 + payload.size());
    inner += QByteArray::fromHex("0000");
    inner += char(sumOf(inner));
    inner += char(0);
    inner += char(c0);
    inner += char(c1);
    inner += payload;
    inner += char(sumOf(inner));
    return inner;
}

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
        const QByteArray inner = innerPacket(kind == 2 ? 'S' : 'G', c0, c1, QByteArray());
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

// The address, the command and the payload come from inside the frame, and
// only the answer to a write counts as its acknowledgement.
void checkCut(const HartFound &f, const QByteArray &buf, int kind)
{
    const HartCut cut = Cut_Hart_Reply(buf, f);
    const int d = f.nDelimiter;
    FUZZ_ASSERT(cut.bWriteAcknowledged == (kind == 2));
    FUZZ_ASSERT(cut.bShortFrame == (kind == 0));
    if (kind != 1) {
        FUZZ_ASSERT(cut.lstCommand.isEmpty() && cut.strPayload.isEmpty());
        const bool named = kind == 0 && f.nEnd >= d + 19;
        FUZZ_ASSERT(cut.strLongAddr
            == (named ? QString::fromLatin1((buf.mid(d + 7, 2) + buf.mid(d + 15, 3)).toHex().toUpper())
                      : QString()));
        return;
    }
    FUZZ_ASSERT(cut.strLongAddr.isEmpty());
    FUZZ_ASSERT(cut.lstCommand
        == QStringList({ QString::fromLatin1(buf.mid(d + 18, 1).toHex()),
            QString::fromLatin1(buf.mid(d + 19, 1).toHex()) }));
    const QByteArray payload = QByteArray::fromHex(cut.strPayload.toLatin1());
    FUZZ_ASSERT(cut.strPayload.size() == 2 * payload.size());
    FUZZ_ASSERT(d + 20 + payload.size() <= f.nEnd - 2);
    FUZZ_ASSERT(buf.mid(d + 20, payload.size()) == payload);
}

// An answer to the request built from the input: the probe's short frame or a
// command-128 answer, its operation, command, address or check byte perhaps
// spoiled. proper: it answers the request and must be accepted.
struct Built {
    QByteArray frame;
    QByteArray payload; // command 128: the data after the command bytes
    QByteArray identity; // probe: manufacturer id, device type, device id
    int preambles = 0;
    bool proper = false;
};

Built answer(FuzzInput &in, int kind, const QByteArray &address, quint8 c0, quint8 c1)
{
    const quint8 form = in.byte();
    const int preambles = 2 + in.byte() % 19;
    const quint8 code = form & 0x20 ? in.byte() : 0;
    Built built;
    const int count = in.byte() % 32;
    for (int i = 0; i < count; ++i)
        built.payload += char(in.byte());

    QByteArray body;
    if (form & 0x01) {
        built.identity = built.payload.leftJustified(5, '\0', true);
        body = QByteArray::fromHex("0680000e");
        body += char(code);
        body += QByteArray::fromHex("00fe");
        body += built.identity.left(2) + QByteArray(6, '\x01') + built.identity.mid(2);
        built.proper = kind == 0;
    } else {
        const bool write = (kind == 2) != bool(form & 0x02);
        const QByteArray inner
            = innerPacket(write ? 'S' : 'G', form & 0x04 ? c0 ^ 0x01 : c0, c1, built.payload);
        body = QByteArray::fromHex("86");
        body += form & 0x40 ? QByteArray::fromHex("3EB40A5C94") : address;
        body += QByteArray::fromHex("0080");
        body += char(2 + inner.size());
        body += char(code);
        body += char(0);
        body += inner;
        built.proper = kind != 0 && !(form & 0x46) && (code == 0 || isWarning(code));
    }
    quint8 check = xorOf(body, 0, int(body.size()));
    if (form & 0x08) {
        check ^= 0x01;
        built.proper = false;
    }
    built.frame = QByteArray(preambles, char(0xFF)) + body + char(check);
    built.preambles = preambles;
    return built;
}

void checkBuiltCut(const HartFound &f, const QByteArray &buf, int kind, const Built &built)
{
    const HartCut cut = Cut_Hart_Reply(buf, f);
    if (kind == 0) {
        FUZZ_ASSERT(cut.strLongAddr == QString::fromLatin1(built.identity.toHex().toUpper()));
        return;
    }
    if (kind == 2)
        return;
    // A frame whose last four bytes are F0 is padded: its data end five bytes sooner.
    QByteArray payload = built.payload;
    if (built.frame.endsWith(QByteArray(4, char(0xF0))))
        payload.chop(5);
    FUZZ_ASSERT(cut.strPayload == QString::fromLatin1(payload.toHex()));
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
    const bool constructed = mode & 0x20;

    QList<QByteArray> pieces;
    Built built;
    QByteArray noise;
    if (constructed) {
        const int noiseLength = in.byte() % 8;
        for (int i = 0; i < noiseLength; ++i)
            noise += char(in.byte() & 0x7F);
        built = answer(in, kind, address, c0, c1);
        pieces = in.pieces(
            noise + built.frame + (mode & 0x08 ? QByteArray::fromHex("04CF5FFF00") : QByteArray()));
    } else {
        pieces = in.pieces();
    }

    QByteArray buffer;
    qsizetype fed = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray &piece = pieces.at(i);
        buffer += piece;
        fed += piece.size();
        const HartFound f = Find_Hart_Reply(buffer, req);
        if (f.verdict != HartVerdict::Waiting) {
            checkAccepted(f, buffer, req, kind);
            if (f.verdict == HartVerdict::Accepted)
                checkCut(f, buffer, kind);
            // An earlier burst may hold a frame inside the noise or the answer,
            // and a frame inside the answer's data may end where the answer ends:
            // only the frame that starts at the answer's delimiter is the built one.
            const int builtLength = int(built.frame.size()) - built.preambles;
            const bool builtAccepted = constructed && f.verdict == HartVerdict::Accepted
                && f.nEnd - f.nDelimiter == builtLength
                && buffer.mid(f.nDelimiter - 2, builtLength + 2) == built.frame.right(builtLength + 2);
            if (builtAccepted)
                checkBuiltCut(f, buffer, kind, built);
            // The noise holds no preamble, so a proper answer, once whole, is the
            // first frame the finder meets and the one it accepts.
            if (constructed && built.proper && fed >= noise.size() + built.frame.size())
                FUZZ_ASSERT(builtAccepted);
            return 0;
        }
        FUZZ_ASSERT(f.nKeepFrom >= 0 && f.nKeepFrom <= buffer.size());
        buffer.remove(0, f.nKeepFrom);
    }
    FUZZ_ASSERT(!(constructed && built.proper));
    return 0;
}
