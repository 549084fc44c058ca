// The text registers of the information page: how much of a reply's data a
// text takes, and the production date read from such a text, on any bytes.
// The date reading is checked against scanf's own "%4d-%d-%d".

#include "fuzzsupport.h"
#include "textregister.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTextBytes = 13;

// scanf's numbers stay defined only while they fit an int.
bool hasLongDigitRun(const QByteArray &baText)
{
    int nRun = 0;
    for (const char c : baText) {
        nRun = c >= '0' && c <= '9' ? nRun + 1 : 0;
        if (nRun > 9)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const int nCount = static_cast<int>(bytes.size());

    QByteArray baText;
    const bool bKnown = Text_Register_Bytes(data, nCount, kTextBytes, baText);
    const bool bHasZero = std::memchr(data, 0, std::min<size_t>(size, kTextBytes)) != nullptr;
    FUZZ_ASSERT(bKnown == (nCount >= kTextBytes || bHasZero));
    if (bKnown) {
        FUZZ_ASSERT(baText.size() == kTextBytes);
        FUZZ_ASSERT(baText.startsWith(bytes.left(kTextBytes)));
        FUZZ_ASSERT(baText.mid(nCount).count('\0') == baText.size() - std::min(nCount, kTextBytes));
        const QString strShown
            = Latin1_Until_Zero(reinterpret_cast<const unsigned char *>(baText.constData()), baText.size());
        FUZZ_ASSERT(strShown.size() <= kTextBytes && !strShown.contains(QChar(0)));
    }

    // Any bytes as a date text: a date is a real one, with a year of at most four characters.
    const QDate date = Text_Register_Date(bytes);
    if (date.isValid()) {
        FUZZ_ASSERT(date.year() >= -999 && date.year() <= 9999);
        const QByteArray baAgain = QByteArray::number(date.year()) + '-' + QByteArray::number(date.month())
            + '-' + QByteArray::number(date.day());
        FUZZ_ASSERT(Text_Register_Date(baAgain) == date);
    }
    // White space before the text changes nothing; the first zero byte ends it.
    FUZZ_ASSERT(Text_Register_Date(" \t" + bytes) == date);
    FUZZ_ASSERT(Text_Register_Date(bytes + '\0' + "2024-1-1") == date);

    const QByteArray baCString = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    if (!hasLongDigitRun(baCString)) {
        int nYear = 0, nMonth = 0, nDay = 0;
        const int nRead = std::sscanf(baCString.constData(), "%4d-%d-%d", &nYear, &nMonth, &nDay);
        FUZZ_ASSERT((nRead == 3 && QDate(nYear, nMonth, nDay).isValid()) == date.isValid());
        if (date.isValid())
            FUZZ_ASSERT(date == QDate(nYear, nMonth, nDay));
    }
    return 0;
}
