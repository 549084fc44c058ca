// The bar code of whatever serial number the gauge reports.

#include "code39.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString modules = code39Modules(text);
    for (QChar c : modules)
        FUZZ_ASSERT(c == QLatin1Char('0') || c == QLatin1Char('1'));
    FUZZ_ASSERT(modules.startsWith(QLatin1Char('1')) && modules.endsWith(QLatin1Char('1')));
    const QVector<QRect> bars = code39Bars(modules);
    FUZZ_ASSERT(bars.size() == modules.count(QLatin1Char('1')));
    // A code that fits the card (x 10 to 329) with its quiet zones keeps them.
    const bool fits = modules.size() + 20 <= 320;
    const int width = bars.isEmpty() ? 1 : bars.first().width();
    for (const QRect &bar : bars) {
        FUZZ_ASSERT(bar.left() >= 10 && bar.top() == 105 && bar.width() == width);
        if (fits)
            FUZZ_ASSERT(bar.left() >= 10 + 10 * width && bar.right() <= 329 - 10 * width);
    }
    return 0;
}
