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

// The white card the code is drawn on, and the quiet zone a reader needs on
// each side of the code, in modules.
constexpr int kCardLeft = 10;
constexpr int kCardWidth = 320;
constexpr int kQuietModules = 10;
constexpr int kTop = 105;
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
    // Whole pixels per module, so that every narrow bar and space is as wide as
    // every other: the widest module at which the code and both quiet zones fit.
    const int n = int(modules.size());
    const int nModuleWidth = qMax(1, kCardWidth / (n + 2 * kQuietModules));
    // Never left of the card, should a code ever be wider than it.
    const int nLeft = kCardLeft + qMax(0, (kCardWidth - n * nModuleWidth) / 2);
    QVector<QRect> bars;
    for (int i = 0; i < n; ++i) {
        if (modules.at(i) == QLatin1Char('1'))
            bars.append(QRect(nLeft + i * nModuleWidth, kTop, nModuleWidth, kBarHeight));
    }
    return bars;
}
