// Hex text and number conversions: whatever the text, no crash, and the
// conversions that must agree do.

#include "fuzzsupport.h"
#include "hexconv.h"
#include "valuecodec.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray bytes;
    Hex_Text_To_Bytes(text, bytes);
    FUZZ_ASSERT(bytes.size() <= qsizetype(size / 2 + 1));
    // Bytes written as request text read back as the same bytes.
    QByteArray again;
    Hex_Text_To_Bytes(Add_Hex_Spaces(QString::fromLatin1(bytes.toHex())), again);
    FUZZ_ASSERT(again == bytes);

    const QString reversed = Reverse_Hex_Bytes(text);
    FUZZ_ASSERT(reversed.size() <= text.size() + 1);
    Hex_To_Float(text);
    Hex_To_Double(text);
    Float_To_Hex(text);
    Int_To_Hex(text);
    Double_To_Hex(text);
    for (char c : QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
        Hex_Digit_Value(c);

    if (size >= 4) {
        quint32 bits;
        std::memcpy(&bits, data, 4);
        float f;
        std::memcpy(&f, &bits, 4);
        if (!std::isnan(f)) {
            // A positive float's hex text reads back as the same float (the text
            // is read as a signed 32-bit number, so the sign bit gives 0).
            const QString hex = QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0'));
            FUZZ_ASSERT(Hex_To_Float(hex) == (bits & 0x80000000u ? 0.0f : f));
            // The same bits read little-endian, and big-endian once reversed.
            FUZZ_ASSERT(Le_Float(data) == f);
            const unsigned char be[4] = { data[3], data[2], data[1], data[0] };
            FUZZ_ASSERT(Be_Float(be) == f);
        }
    }
    if (size >= 8) {
        double d;
        std::memcpy(&d, data, 8);
        if (std::isfinite(d))
            Rounding(d, int(data[0] % 10) - 5);
    }
    return 0;
}
