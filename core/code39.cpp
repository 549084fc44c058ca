#include "code39.h"

namespace {

struct Code39Entry {
    char cCharacter;
    const char *szPattern;
};

// Each pattern: nine elements, bar first, a narrow element one module and a
// wide one two modules.
const Code39Entry kTable[] = {
    { '0', "101001101101" },
    { '1', "110100101011" },
    { '2', "101100101011" },
    { '3', "110110010101" },
    { '4', "101001101011" },
    { '5', "110100110101" },
    { '6', "101100110101" },
    { '7', "101001011011" },
    { '8', "110100101101" },
    { '9', "101100101101" },
    { 'A', "110101001011" },
    { 'B', "101101001011" },
    { 'C', "110110100101" },
    { 'D', "101011001011" },
    { 'E', "110101100101" },
    { 'F', "101101100101" },
    { 'G', "101010011011" },
    { 'H', "110101001101" },
    { 'I', "101101001101" },
    { 'J', "101011001101" },
    { 'K', "110101010011" },
    { 'L', "101101010011" },
    { 'M', "110110101001" },
    { 'N', "101011010011" },
    { 'O', "110101101001" },
    { 'P', "101101101001" },
    { 'Q', "101010110011" },
    { 'R', "110101011001" },
    { 'S', "101101011001" },
    { 'T', "101011011001" },
    { 'U', "110010101011" },
    { 'V', "100110101011" },
    { 'W', "110011010101" },
    { 'X', "100101101011" },
    { 'Y', "110010110101" },
    { 'Z', "100110110101" },
    { '+', "100101001001" },
    { '-', "100101011011" },
    { '*', "100101101101" },
    { '/', "100100101001" },
    { '%', "101001001001" },
    { '$', "100100100101" },
    { '.', "110010101101" },
    { ' ', "100110101101" },
};

const QLatin1String kStartStop("100101101101");

constexpr double kModuleWidth = 2.5;
constexpr int kLeft = 10;
constexpr int kAreaWidth = 320;
constexpr int kPageAreaLeft = 355;
constexpr int kTop = 105;
// A bar module is a 2 x 50 rectangle outlined with a one-pixel pen, which
// covers one pixel more each way.
constexpr int kBarWidth = 3;
constexpr int kBarHeight = 51;

} // namespace

QString code39Modules(const QString &text)
{
    QString modules = kStartStop;
    for (const QChar c : text) {
        for (const Code39Entry &entry : kTable) {
            if (c == QLatin1Char(entry.cCharacter)) {
                modules += QLatin1Char('0');
                modules += QLatin1String(entry.szPattern);
            }
        }
    }
    modules += QLatin1Char('0');
    modules += kStartStop;
    return modules;
}

QVector<QRect> code39Bars(const QString &modules)
{
    QVector<QRect> bars;
    const int n = modules.size();
    const double dWidth = n * kModuleWidth;

    if (kLeft + dWidth > kPageAreaLeft) {
        // Drawn at 2.5 pixels a module, nine or more characters would run into the
        // page area: the code is squeezed into the 320 pixels instead, each module
        // covering its own pixels so no space between bars disappears.
        const double dPitch = double(kAreaWidth) / n;
        for (int i = 0; i < n; ++i) {
            if (modules.at(i) != QLatin1Char('1'))
                continue;
            const int x = int(kLeft + i * dPitch);
            const int nRight = int(kLeft + (i + 1) * dPitch);
            bars.append(QRect(x, kTop, qMax(1, nRight - x), kBarHeight));
        }
        return bars;
    }

    const float fOffset = dWidth <= kAreaWidth ? float((kAreaWidth - dWidth) * 0.5) : 0.0f;
    for (int i = 0; i < n; ++i) {
        if (modules.at(i) == QLatin1Char('1'))
            bars.append(QRect(int(i * kModuleWidth + kLeft + fOffset), kTop, kBarWidth, kBarHeight));
    }
    return bars;
}
