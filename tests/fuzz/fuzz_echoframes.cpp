// The diagnosis page's bytes: where a HART reply's values and curve bytes
// stand, an RS-485 curve packet's bytes, and how curve bytes are stored.
// Nothing may be read beyond the bytes received or written beyond a curve.

#include "echoframes.h"
#include "fuzzsupport.h"
#include "rs485reply.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kCapacity = 2000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int nCount = static_cast<int>(size);

    // HART: the values and the curve bytes lie inside the bytes received, and
    // the curve inside the frame's data.
    for (const bool bTrailer : { true, false }) {
        const HartRawReply reply = Hart_Raw_Reply(data, nCount, bTrailer);
        FUZZ_ASSERT(reply.nPreambles >= 0 && reply.nPreambles <= 20 && reply.nPreambles <= nCount);
        FUZZ_ASSERT(reply.nDataCount >= 0 && reply.nCurveCount >= 0);
        if (reply.nDataCount > 0)
            FUZZ_ASSERT(reply.nDataStart + reply.nDataCount <= nCount);
        if (reply.nCurveCount > 0) {
            FUZZ_ASSERT(reply.nCurveStart + reply.nCurveCount <= nCount);
            FUZZ_ASSERT(reply.nCurveStart + reply.nCurveCount <= reply.nDataStart + reply.nDataCount);
            FUZZ_ASSERT(reply.nCurveCount <= nCount - reply.nPreambles - (bTrailer ? 33 : 28));
        }
    }

    // RS-485: a packet that passed its check gives curve bytes inside its data.
    const QByteArray frame(reinterpret_cast<const char *>(data), nCount);
    if (nCount >= 3 && Check_485_Reply(frame, 0x03, 0x006F, data[0]) == Rs485Check::Ok) {
        const int nCurve = Rs485_Curve_Bytes(nCount);
        // A packet without curve bytes reads none (a reply with no data byte
        // at all never reaches the packet code).
        FUZZ_ASSERT(nCurve >= 0 && (nCurve == 0 || kRs485CurveStart + nCurve <= 3 + data[2]));
    }

    // Storing never passes the curve's end, from any index.
    static unsigned char wave[kCapacity + 1];
    wave[kCapacity] = 0xA5;
    const int nIndex = nCount > 0 ? (data[0] * 16) : 0;
    const int nAfter = Store_Curve_Bytes(wave, kCapacity, nIndex, data, nCount);
    FUZZ_ASSERT(nAfter >= 0 && nAfter <= kCapacity && wave[kCapacity] == 0xA5);

    if (nCount > 0) {
        const int nStatus = Sensor_Status_Index(data[0]);
        FUZZ_ASSERT(nStatus >= -1 && nStatus <= 8);
        FUZZ_ASSERT(Sensor_Status_Text(nStatus).isEmpty() == (nStatus < 0));
    }
    return 0;
}
