// The search for the answer to a Modbus RTU request inside the receive buffer,
// fed as the engine feeds it: bursts appended, each searched at its end of
// silence, the bytes before nKeepFrom dropped while nothing answers, and
// searched once more when the request's wait is over. A frame is taken only
// whole, inside the buffer, and only when it passes the address, function,
// length and CRC checks for the request in flight. An answer behind noise and
// a late answer of the same shape, perhaps with a lone address byte behind it,
// is found whole at the end of silence after all of it is in, without waiting
// for the end of the request's wait; with the address and function behind it
// (an answer that may be on its way) nothing is taken, not even when the wait
// is over: what stands in front of an answer that never came whole may be a
// late one. A late answer is never taken while the answer has begun behind it.

#include "fuzzsupport.h"
#include "rs485find.h"
#include "rs485reply.h"

namespace {

quint8 at(const QByteArray &ba, int i) { return quint8(ba.at(i)); }

// A request as the program writes it: the address probe, or a read, single
// write or multiple write to a fuzzed address and register.
QByteArray request(FuzzInput &in)
{
    static const quint8 functions[] = { 0x03, 0x05, 0x06, 0x10 };
    const quint8 selector = in.byte();
    if (selector & 0x80)
        return QByteArray::fromHex("01030100000185F6");
    const quint8 function = functions[selector % 4];
    QByteArray body;
    body += char(in.byte());
    body += char(function);
    body += char(in.byte());
    body += char(in.byte());
    body += QByteArray::fromHex("0002");
    if (function == 0x03 && body.mid(2, 2) == QByteArray::fromHex("0100"))
        body[0] = 0x01; // the address register is only ever asked of address 01
    if (function == 0x10)
        body += QByteArray::fromHex("0400000000");
    return withReferenceCrc(body);
}

bool isAddressRequest(const QByteArray &req) { return req.startsWith(QByteArray::fromHex("01030100")); }

// A well-formed answer to req: data, an echo, or an exception.
QByteArray answer(FuzzInput &in, const QByteArray &req)
{
    const quint8 kind = in.byte();
    QByteArray body = req.left(2);
    if (kind & 1) {
        body[1] = char(at(req, 1) | 0x80);
        body += char(in.byte());
    } else if (at(req, 1) == 0x03) {
        const int count = isAddressRequest(req) ? 1 : in.byte() % 64;
        body += char(count);
        for (int i = 0; i < count; ++i)
            body += char(in.byte());
    } else {
        body += req.mid(2, 2);
        body += char(in.byte());
        body += char(in.byte());
    }
    return withReferenceCrc(body);
}

// What every frame taken must be.
void checkTaken(const Rs485Found &found, const QByteArray &buffer, const QByteArray &req)
{
    FUZZ_ASSERT(found.nStart >= 0 && found.nLength > 0 && found.nStart + found.nLength <= buffer.size());
    const QByteArray frame = buffer.mid(found.nStart, found.nLength);
    const quint8 function = at(req, 1);
    const quint16 reg = quint16(at(req, 2) << 8 | at(req, 3));
    FUZZ_ASSERT(hasGoodCrc(frame));
    FUZZ_ASSERT(at(frame, 0) == at(req, 0));
    if (found.verdict == Rs485Verdict::Exception) {
        FUZZ_ASSERT(frame.size() == 5 && at(frame, 1) == (function | 0x80));
        FUZZ_ASSERT(Check_485_Reply(frame, function, reg, at(req, 0)) == Rs485Check::Exception);
        return;
    }
    FUZZ_ASSERT(at(frame, 1) == function);
    if (function == 0x03) {
        FUZZ_ASSERT(frame.size() == at(frame, 2) + 5);
        FUZZ_ASSERT(!isAddressRequest(req) || at(frame, 2) == 1);
    } else {
        FUZZ_ASSERT(frame.size() == 8 && frame.mid(2, 2) == req.mid(2, 2));
    }
    FUZZ_ASSERT(Check_485_Reply(frame, function, reg, at(req, 0)) == Rs485Check::Ok);
}

// Feeds the bursts; returns the verdict of the examination that decided, or of
// the last one, with buffer as it then stood. decidedEarly: before the last
// burst; waitedOut: only when the wait was over; fed: the bytes fed until then.
Rs485Found feed(const QList<QByteArray> &bursts, const QByteArray &req, QByteArray &buffer,
    bool &decidedEarly, bool &waitedOut, int &fed)
{
    const Rs485Asked asked = Rs485_Asked_By(req);
    Rs485Found found;
    decidedEarly = false;
    waitedOut = false;
    fed = 0;
    for (int i = 0; i < bursts.size(); ++i) {
        buffer += bursts.at(i);
        fed += int(bursts.at(i).size());
        found = Find_485_Reply(buffer, asked);
        if (found.verdict != Rs485Verdict::Waiting) {
            checkTaken(found, buffer, req);
            decidedEarly = i + 1 < bursts.size();
            return found;
        }
        FUZZ_ASSERT(found.nKeepFrom >= 0 && found.nKeepFrom <= buffer.size());
        buffer.remove(0, found.nKeepFrom);
    }
    waitedOut = true;
    found = Find_485_Reply(buffer, asked, Rs485Search::WaitOver);
    if (found.verdict != Rs485Verdict::Waiting)
        checkTaken(found, buffer, req);
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const bool constructed = in.byte() & 1;
    const QByteArray req = request(in);
    QByteArray buffer;
    bool decidedEarly = false;
    bool waitedOut = false;
    int fed = 0;
    if (!constructed) {
        feed(in.pieces(), req, buffer, decidedEarly, waitedOut, fed);
        return 0;
    }

    // Noise without the gauge's address byte, perhaps a late answer of the
    // same shape, then the answer.
    QByteArray noise;
    const int noiseLength = in.byte() % 16;
    for (int i = 0; i < noiseLength; ++i) {
        const quint8 b = in.byte();
        noise += char(b == at(req, 0) ? b ^ 0xFF : b);
    }
    const QByteArray late = in.byte() & 1 ? answer(in, req) : QByteArray();
    const QByteArray expected = answer(in, req);
    // Too short to hold a frame: the gauge's address, perhaps its function.
    const QByteArray fragment = req.left(in.byte() % 3);
    const Rs485Found found
        = feed(in.pieces(noise + late + expected + fragment), req, buffer, decidedEarly, waitedOut, fed);
    // An earlier burst may end just behind the late answer, or inside the
    // answer (a pause no gauge makes, though an adapter may): what it took was
    // checked above. Once the answer's address and function are in, nothing
    // is taken, the late answer in front of them least of all, until the
    // answer is whole.
    if (decidedEarly) {
        const int answerBytesIn = fed - int(noise.size() + late.size());
        FUZZ_ASSERT(answerBytesIn < 2 || answerBytesIn >= int(expected.size()));
        return 0;
    }
    // Nothing that could begin a frame stands in front of the answer: a lone
    // address byte behind it is noise at once; its address and function may
    // be a frame on its way, the answer itself with a late one in front, and
    // having never come whole they leave the request without an answer.
    FUZZ_ASSERT(waitedOut == (fragment.size() == 2));
    if (fragment.size() == 2) {
        FUZZ_ASSERT(found.verdict == Rs485Verdict::Waiting);
        return 0;
    }
    FUZZ_ASSERT(found.verdict != Rs485Verdict::Waiting);
    FUZZ_ASSERT(buffer.mid(found.nStart, found.nLength) == expected);
    FUZZ_ASSERT((found.verdict == Rs485Verdict::Exception) == ((at(expected, 1) & 0x80) != 0));
    return 0;
}
