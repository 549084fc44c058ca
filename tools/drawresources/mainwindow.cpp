#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QSize windowSize(952, 652);
const int titleHeight = 70; // the window's drag area is 80 high; the last rows belong to the body
const QRectF codeCard(10, 92, 327, 96); // bar code at y 105..154, serial number text at y 150..181
const QRectF pageArea(355, 80, 531, 511);
const int stripTop = 591;

void paintTitle(QPainter &p, const Target &target)
{
    QLinearGradient title(0, 0, 0, titleHeight);
    title.setColorAt(0, Palette::titleTop);
    title.setColorAt(1, Palette::titleBottom);
    p.fillRect(QRectF(0, 0, windowSize.width(), titleHeight), title);

    // A hairline that fades out to the right, under the brand and product name
    QLinearGradient line(0, 0, windowSize.width(), 0);
    line.setColorAt(0, Palette::accent);
    line.setColorAt(0.55, withAlpha(Palette::accent, 90));
    line.setColorAt(1, withAlpha(Palette::accent, 0));
    p.fillRect(QRectF(0, titleHeight - 2, windowSize.width(), 2), line);

    paintGaugeMark(p, QRectF(20, 15, 38, 38));

    const QFont brand = captionFont(target, 22, true, 3);
    requireGlyphs(brand, "ORRA");
    p.setFont(brand);
    p.setPen(Palette::white);
    p.drawText(QRectF(68, 15, 100, 38), Qt::AlignLeft | Qt::AlignVCenter, "ORRA");

    p.fillRect(QRectF(172, 18, 1, 34), withAlpha(Palette::white, 60));

    const QFont product = captionFont(target, 30, true, 1);
    requireGlyphs(product, "KVR-120");
    p.setFont(product);
    p.setPen(Palette::white);
    p.drawText(QRectF(190, 8, 300, 36), Qt::AlignLeft | Qt::AlignBottom, "KVR-120");

    const QString subtitle = "120 GHz FMCW RADAR LEVEL GAUGE";
    const QFont small = captionFont(target, 11, false, 1.6);
    requireGlyphs(small, subtitle);
    p.setFont(small);
    p.setPen(Palette::steelText);
    p.drawText(QRectF(191, 45, 400, 16), Qt::AlignLeft | Qt::AlignTop, subtitle);
}

void paintCard(QPainter &p, const QRectF &card, qreal radius, const QColor &fill, int shadowAlpha)
{
    QPainterPath shape;
    shape.addRoundedRect(card.translated(0, 3), radius, radius);
    p.drawImage(0, 0, blurredShape(shape, windowSize, QColor(0, 0, 0, shadowAlpha), 9));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(card, radius, radius);
}

void paintBackground(const Target &target)
{
    QImage image = blankImage(windowSize.width(), windowSize.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient body(0, titleHeight, 0, stripTop);
    body.setColorAt(0, Palette::bodyTop);
    body.setColorAt(1, Palette::bodyBottom);
    p.fillRect(image.rect(), body);

    // A faint glow behind the navigation column keeps the left side from looking empty
    QRadialGradient glow(QPointF(170, 380), 300);
    glow.setColorAt(0, withAlpha(Palette::accent, 26));
    glow.setColorAt(1, withAlpha(Palette::accent, 0));
    p.fillRect(QRectF(0, titleHeight, 352, stripTop - titleHeight), glow);

    paintTitle(p, target);

    // The bar code and its text are drawn black by the window, so this card must stay white
    paintCard(p, codeCard, 6, Palette::white, 120);
    p.setPen(QPen(Palette::panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(codeCard.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    paintCard(p, pageArea, 8, Palette::panel, 140);
    p.setPen(QPen(Palette::panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pageArea.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    // Under the status strip; only its last column (the strip is one pixel narrower) shows
    p.fillRect(QRectF(0, stripTop, windowSize.width(), windowSize.height() - stripTop), Palette::titleTop);
    p.end();
    saveImage(image, target.imageDir, "background_main.png");
}

void paintStrip(
    const Target &target, const QColor &top, const QColor &bottom, const QColor &lamp, const QString &name)
{
    QImage image = blankImage(951, 60);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, 60);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(image.rect(), fill);

    p.fillRect(QRectF(0, 0, 951, 1), withAlpha(Palette::white, 55));
    p.fillRect(QRectF(0, 59, 951, 1), QColor(0, 0, 0, 70));

    // The state lamp: a lit edge at the left
    QLinearGradient edge(0, 0, 0, 60);
    edge.setColorAt(0, lamp.lighter(115));
    edge.setColorAt(1, lamp);
    p.fillRect(QRectF(0, 1, 5, 58), edge);

    // Dividers between the three columns of values
    for (int x : { 325, 645 }) {
        QLinearGradient divider(0, 8, 0, 52);
        divider.setColorAt(0, withAlpha(Palette::white, 0));
        divider.setColorAt(0.5, withAlpha(Palette::white, 60));
        divider.setColorAt(1, withAlpha(Palette::white, 0));
        p.fillRect(QRectF(x, 8, 1, 44), divider);
    }
    p.end();
    saveImage(image, target.imageDir, name);
}

} // namespace

void drawMainWindow(const Target &target)
{
    paintBackground(target);
    paintStrip(target, QColor(0x1c, 0x6a, 0x42), QColor(0x0d, 0x40, 0x27), QColor(0x3c, 0xd0, 0x78),
        "bottom_green.png");
    paintStrip(target, QColor(0x86, 0x1f, 0x29), QColor(0x56, 0x0f, 0x16), QColor(0xf0, 0x4a, 0x55),
        "bottom-red_.png");
}
