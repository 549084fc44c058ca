// The codecs that read the gauge's bytes: HART payload texts and numbers, the
// Modbus values and the RS-485 reply check, on any bytes.

#include "fuzzsupport.h"
#include "linkstate.h"
#include "rs485reply.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString payload = QString::fromLatin1(bytes.toHex());

    // A text never holds more characters than the payload has bytes, nor a 00.
    const QString text = Hart_Text(payload);
    FUZZ_ASSERT(text.length() <= bytes.size() && !text.contains(QChar(0)));
    const QString tag = Hart_Tag_Text(payload);
    FUZZ_ASSERT(tag.length() <= 14 && tag.length() <= bytes.size() && !tag.contains(QChar(0)));
    // The pages' text is the header's tag without the last byte, up to 14 characters.
    FUZZ_ASSERT(tag.startsWith(text.left(14)));

    for (int i = 0; i <= bytes.size(); ++i) {
        const int code = Hart_Code_At(payload, i);
        FUZZ_ASSERT(i < bytes.size() ? code == static_cast<unsigned char>(bytes.at(i)) : code == -1);
    }
    const int u16 = Hart_Integer(payload, 2, false);
    const int s16 = Hart_Integer(payload, 2, true);
    FUZZ_ASSERT(u16 >= 0 && u16 <= 0xffff && s16 >= -0x8000 && s16 <= 0x7fff);
    FUZZ_ASSERT(bytes.size() < 2 ? u16 == 0 : (u16 - s16) % 0x10000 == 0);
    (void)Hart_Float_Text(payload);
    (void)Hart_Signed_Float(payload);
    (void)Hart_Unsigned_Text(payload);

    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (bytes.size() >= 4) {
        (void)Be_Float(p);
        (void)Le_Float(p);
        FUZZ_ASSERT(Be_U32(p)
            == ((Le_U32(p) >> 24) | ((Le_U32(p) >> 8) & 0xff00u) | ((Le_U32(p) << 8) & 0xff0000u)
                | (Le_U32(p) << 24)));
    }

    // A reply that passes the check carries its CRC, for every request it could answer.
    const Rs485Crc crc = Rs485_Reply_Crc(p, bytes.size());
    FUZZ_ASSERT(crc.Matches() ? bytes.size() >= 3 : true);
    for (const unsigned char func : { 0x03, 0x06, 0x10 }) {
        const unsigned short reg = bytes.size() >= 4 ? static_cast<unsigned short>(p[2] * 256 + p[3]) : 0;
        if (Check_485_Reply(bytes, func, reg, bytes.isEmpty() ? 0 : p[0]) == Rs485Check::Ok)
            FUZZ_ASSERT(crc.Matches());
    }
    return 0;
}
