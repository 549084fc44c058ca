#include "drawkit.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <cstdio>
#include <cstdlib>
#include <vector>

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void saveImage(const QImage &image, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QFont captionFont(const Target &target, qreal pixelSize, bool bold, qreal spacing)
{
    QFont font(target.family);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

void requireGlyphs(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (!raw.supportsCharacter(c)) {
            std::fprintf(
                stderr, "the face has no glyph for U+%04X in \"%s\"\n", c.unicode(), qPrintable(text));
            std::exit(1);
        }
    }
}

// Three passes of a box blur come close to a Gaussian and need nothing beyond QtGui.
static void boxBlurPass(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> sum(4);
    std::vector<QRgb> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(line))[i]
                              : reinterpret_cast<QRgb *>(image.scanLine(i))[line];
        };
        for (int i = 0; i < length; ++i)
            source[i] = pixel(i);
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int k = i - radius; k <= i + radius; ++k) {
                if (k < 0 || k >= length)
                    continue;
                a += qAlpha(source[k]);
                r += qRed(source[k]);
                g += qGreen(source[k]);
                b += qBlue(source[k]);
            }
            pixel(i) = qRgba(r / window, g / window, b / window, a / window);
        }
    }
}

QImage blurredShape(const QPainterPath &shape, const QSize &size, const QColor &color, int radius)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, color);
    }
    const int step = qMax(1, radius / 3);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, step, true);
        boxBlurPass(image, step, false);
    }
    return image;
}

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
        from.greenF() + (to.greenF() - from.greenF()) * t, from.blueF() + (to.blueF() - from.blueF()) * t,
        from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}
