// The pages' decoders of reply payloads and encoders of write data.

#include "fuzzsupport.h"
#include "hexconv.h"
#include "valuecodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString payload = QString::fromLatin1(bytes.toHex());
    const QString text = QString::fromLatin1(bytes);

    Hart_Float_Text(payload);
    Hart_Unsigned_Text(payload);
    const int code = Hart_Code(payload);
    FUZZ_ASSERT(code == (size ? int(data[0]) : -1));
    for (int i = 0; i < 4; ++i) {
        const int at = Hart_Code_At(payload, i);
        FUZZ_ASSERT(at == (size_t(i) < size ? int(data[i]) : -1));
    }
    const QString tag = Hart_Text(payload);
    FUZZ_ASSERT(!tag.contains(QChar(0)) && tag.size() < qMax<qsizetype>(1, qsizetype(size)));
    Hart_Text(text);
    Hart_Code(text);

    // Write data in request form read back as the bytes it was made from.
    QByteArray back;
    Hex_Text_To_Bytes(Hart_Block_Data(bytes), back);
    FUZZ_ASSERT(back == bytes);
    FUZZ_ASSERT(Hart_Block_Payload(bytes) == payload);
    Hex_Text_To_Bytes(Hart_Text_Data(text, int(size % 32)), back);
    FUZZ_ASSERT(back.size() >= qsizetype(size % 32));
    Hart_Float_Data(text);

    float f = 0;
    int n = 0;
    Field_Float(text, f);
    Field_Int(text, n);
    const QString latin = Latin1_Until_Zero(data, int(size));
    FUZZ_ASSERT(latin.size() <= qsizetype(size) && !latin.contains(QChar(0)));
    if (size >= 4) {
        Be_Float(data);
        Be_U32(data);
        FUZZ_ASSERT(Be_U16(data) == (data[0] << 8 | data[1]));
    }
    return 0;
}
