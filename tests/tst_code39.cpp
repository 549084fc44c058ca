// The Code 39 encoder and the geometry of the bar code in the main window.

#include "code39.h"

#include <QtTest>

#include <algorithm>

namespace {

const QString kStartStop = QStringLiteral("100101101101");

QString framed(const QString &patterns) { return kStartStop + patterns + QLatin1Char('0') + kStartStop; }

// Element widths (in modules) of a pattern: runs of equal modules.
QList<int> elements(const QString &pattern)
{
    QList<int> widths;
    for (int i = 0; i < pattern.size();) {
        int j = i;
        while (j < pattern.size() && pattern.at(j) == pattern.at(i))
            ++j;
        widths.append(j - i);
        i = j;
    }
    return widths;
}

// Which pixel columns the bars blacken.
QVector<bool> columns(const QVector<QRect> &bars, int width = 400)
{
    QVector<bool> black(width, false);
    for (const QRect &r : bars) {
        for (int x = r.left(); x <= r.right(); ++x)
            black[x] = true;
    }
    return black;
}

} // namespace

class tst_code39 : public QObject {
    Q_OBJECT

private slots:
    void modules_data();
    void modules();
    void everyCharacterIsAValidCode39Pattern();
    void barsKeepQuietZones_data();
    void barsKeepQuietZones();
};

void tst_code39::modules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << framed(QString());
    QTest::newRow("zero") << QStringLiteral("0") << framed(QStringLiteral("0101001101101"));
    QTest::newRow("examples") << QStringLiteral("AZ- ")
                              << framed(QStringLiteral("0110101001011"
                                                       "0100110110101"
                                                       "0100101011011"
                                                       "0100110101101"));
    QTest::newRow("star like any character")
        << QStringLiteral("*") << framed(QStringLiteral("0100101101101"));
    QTest::newRow("lower case dropped") << QStringLiteral("a") << framed(QString());
    QTest::newRow("unknown dropped, no gap")
        << QStringLiteral("#A_b") << framed(QStringLiteral("0110101001011"));
}

void tst_code39::modules()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(code39Modules(text), expected);
}

void tst_code39::everyCharacterIsAValidCode39Pattern()
{
    const QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/%$. ");
    QSet<QString> seen;
    for (const QChar c : characters) {
        const QString modules = code39Modules(QString(c));
        QCOMPARE(modules.size(), 25 + 13);
        const QString pattern = modules.mid(13, 12);
        QVERIFY2(modules.at(12) == QLatin1Char('0'), qPrintable(QString(c)));

        // Nine elements, bar first and last, three of them wide: two bars and a
        // space, or (the four special characters) three spaces.
        const QList<int> widths = elements(pattern);
        QCOMPARE(widths.size(), 9);
        QCOMPARE(pattern.front(), QLatin1Char('1'));
        QCOMPARE(pattern.back(), QLatin1Char('1'));
        int nWideBars = 0;
        int nWideSpaces = 0;
        for (int i = 0; i < widths.size(); ++i) {
            QVERIFY(widths.at(i) == 1 || widths.at(i) == 2);
            if (widths.at(i) == 2)
                ++(i % 2 == 0 ? nWideBars : nWideSpaces);
        }
        QVERIFY2((nWideBars == 2 && nWideSpaces == 1) || (nWideBars == 0 && nWideSpaces == 3),
            qPrintable(QString(c) + QLatin1String(": ") + pattern));
        QVERIFY2(!seen.contains(pattern), qPrintable(QString(c)));
        seen.insert(pattern);
    }
    QCOMPARE(code39Modules(QStringLiteral("*")).mid(13, 12), kStartStop);
}

void tst_code39::barsKeepQuietZones_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("moduleWidth"); // the widest whole width at which code + 2 x 10 modules fit 320 px

    QTest::newRow("empty") << QString() << 25 << 7;
    QTest::newRow("seven") << QStringLiteral("ABC-123") << 116 << 2;
    QTest::newRow("eight") << QStringLiteral("ABCD1234") << 129 << 2;
    QTest::newRow("nine") << QStringLiteral("ABCDE1234") << 142 << 1;
    QTest::newRow("thirteen") << QStringLiteral("1234567890ABC") << 194 << 1;
}

void tst_code39::barsKeepQuietZones()
{
    QFETCH(QString, text);
    QFETCH(int, modules);
    QFETCH(int, moduleWidth);

    const QString strModules = code39Modules(text);
    QCOMPARE(strModules.size(), modules);
    const QVector<QRect> bars = code39Bars(strModules);
    QCOMPARE(bars.size(), int(strModules.count(QLatin1Char('1'))));
    for (const QRect &r : bars)
        QCOMPARE(QRect(0, r.y(), r.width(), r.height()), QRect(0, 105, moduleWidth, 51));

    // Centred on the card (x 10 to 329), ten modules of white at least on each side.
    const int left = bars.first().left();
    const int right = bars.last().right();
    const int quietLeft = left - 10;
    const int quietRight = 329 - right;
    QVERIFY2(quietLeft >= 10 * moduleWidth && quietRight >= 10 * moduleWidth,
        qPrintable(QStringLiteral("%1 %2").arg(quietLeft).arg(quietRight)));
    QVERIFY(qAbs(quietLeft - quietRight) <= 1);

    // Every module its own whole pixels: black for a bar, untouched for a space.
    const QVector<bool> black = columns(bars);
    for (int i = 0; i < modules; ++i) {
        for (int x = left + i * moduleWidth; x < left + (i + 1) * moduleWidth; ++x)
            QCOMPARE(black.at(x), strModules.at(i) == QLatin1Char('1'));
    }
}

QTEST_APPLESS_MAIN(tst_code39)
#include "tst_code39.moc"
