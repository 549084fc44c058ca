// The RS-485 road's reply rules, fed as the engine feeds them: the echo cut
// (on a line known to echo, or not), the probe's answer searched for in one to
// three bursts, and the reply check of the pages and the idle decoding.

#include "fuzzsupport.h"
#include "modbus.h"
#include "ownecho.h"
#include "rs485probe.h"
#include "rs485reply.h"

namespace {

void checkProbe(FuzzInput &in)
{
    const QByteArray probe = QByteArray::fromHex("01030100000185F6");
    QByteArray buffer;
    for (const QByteArray &piece : in.pieces()) {
        buffer += piece;
        const QByteArray before = buffer;
        const bool cut = Cut_Own_Echo(buffer, probe);
        FUZZ_ASSERT(cut == before.contains(probe));
        FUZZ_ASSERT(!cut || buffer == before.mid(before.indexOf(probe) + probe.size()));
        if (buffer.isEmpty())
            continue;
        int address = -1;
        int keepFrom = -1;
        bool begun = false;
        const Rs485Probe result = Check_485_Probe_Reply(buffer, address, keepFrom, begun);
        if (result == Rs485Probe::NeedMore) {
            FUZZ_ASSERT(address == -1 && keepFrom >= 0 && keepFrom <= buffer.size());
            // An answer has begun only where the bytes kept hold its address and function.
            const QByteArray kept = buffer.mid(keepFrom);
            FUZZ_ASSERT(!begun || kept.contains(QByteArray::fromHex("0103"))
                || kept.contains(QByteArray::fromHex("0183")));
            buffer.remove(0, keepFrom);
            continue;
        }
        if (result == Rs485Probe::Address) {
            // The address comes from a whole six-byte answer somewhere in the buffer.
            bool named = false;
            for (int i = 0; i + 6 <= buffer.size() && !named; ++i) {
                const QByteArray frame = buffer.mid(i, 6);
                named = frame.startsWith(QByteArray::fromHex("010301")) && hasGoodCrc(frame)
                    && address == quint8(frame.at(3));
            }
            FUZZ_ASSERT(named);
        } else {
            FUZZ_ASSERT(address == -1);
        }
        break;
    }
}

void checkReply(FuzzInput &in)
{
    static const quint8 functions[] = { 0x03, 0x05, 0x06, 0x10 };
    const quint8 selector = in.byte();
    const quint8 function = functions[selector % 4];
    const bool lineEchoes = selector & 0x80; // the adapter is known to hand back what it is sent
    const quint16 reg = quint16(in.byte() << 8 | in.byte());
    const int slave = in.byte();
    const QByteArray sent = withReferenceCrc(QByteArray(1, char(slave)) + char(function) + char(reg >> 8)
        + char(reg & 0xFF) + QByteArray::fromHex("0002"));
    const QByteArray received = in.rest();
    QByteArray frame = received;
    const bool singleWrite = function == 0x05 || function == 0x06;
    const bool cut = Cut_Own_Echo(frame, sent, lineEchoes);
    // Our request's first copy is cut with whatever came in front of it: a
    // single write's only where the line echoes, since elsewhere that copy is
    // the gauge's answer.
    const qsizetype echoAt = received.indexOf(sent);
    FUZZ_ASSERT(cut == (echoAt >= 0 && (lineEchoes || !singleWrite)));
    FUZZ_ASSERT(frame == (cut ? received.mid(echoAt + sent.size()) : received));
    const Rs485Check check = Check_485_Reply(frame, function, reg, slave);
    FUZZ_ASSERT(Rs485_Check_Name(check)[0] != '\0');
    // A lone copy of a single write acknowledges it, unless the adapter made it;
    // on a line that echoes, a copy with only noise in front of it never does.
    if (singleWrite && received == sent)
        FUZZ_ASSERT((check == Rs485Check::Ok) == !lineEchoes);
    if (singleWrite && lineEchoes && echoAt >= 0 && echoAt + sent.size() == received.size())
        FUZZ_ASSERT(frame.isEmpty());
    if (check != Rs485Check::Ok)
        return;
    // A reply passes only with its CRC, from the gauge asked, for the function asked.
    FUZZ_ASSERT(hasGoodCrc(frame));
    const bool addressRequest = function == 0x03 && reg == 0x0100;
    FUZZ_ASSERT(quint8(frame.at(0)) == (addressRequest ? 0x01 : quint8(slave)));
    FUZZ_ASSERT(quint8(frame.at(1)) == function);
    if (function == 0x03)
        FUZZ_ASSERT(frame.size() == quint8(frame.at(2)) + 5);
    else
        FUZZ_ASSERT(frame.size() == 8 && (quint8(frame.at(2)) << 8 | quint8(frame.at(3))) == reg);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    FUZZ_ASSERT(Crc16_Modbus(data, int(size)) == referenceCrc16(all));

    FuzzInput in(data, size);
    if (in.byte() & 1)
        checkProbe(in);
    else
        checkReply(in);
    return 0;
}
