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
    for (const QRect &bar : bars) {
        FUZZ_ASSERT(bar.left() >= 10 && bar.right() < 355);
        FUZZ_ASSERT(bar.top() == 105);
    }
    return 0;
}
