#include "drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <cstdio>
#include <cstdlib>

namespace {

const QString heading = "120 GHz FMCW Radar Level Gauge";

const QStringList paragraphs = {
    "The KVR-120 measures the level of liquids and bulk solids without touching them. Mounted on the "
    "roof of a tank or silo, it sends a radar signal down to the surface and works out the distance "
    "from the echo that comes back.",

    "It works by the FMCW method (frequency-modulated continuous wave). The transmitter sweeps its "
    "frequency in a steady ramp while it listens; mixing the echo with the signal being sent gives a "
    "beat frequency that grows with the distance. The level is read from a frequency, not from a "
    "travel time.",

    "At 120 GHz the waves lie close to the terahertz range, with a wavelength of only 2.5 mm. A small "
    "antenna is enough to focus them into a narrow beam of a few degrees, which passes by agitators, "
    "struts and nozzle walls instead of echoing from them.",

    "The wide frequency sweep gives a fine resolution, so the gauge measures accurately to a few "
    "millimetres, also in narrow vessels and through vapour, dust or condensation.",

    "The result is sent as a 4-20 mA loop current with HART communication, or over RS-485. This "
    "program connects to the gauge through a serial port to set it up, read its state and run "
    "simulations and calibrations.",
};

// Lays out one paragraph with a little more leading than the face's own, which reads easier
// in a block of text this dense. Returns the y below the paragraph.
qreal paintParagraph(QPainter &p, const QFont &font, const QString &text, const QPointF &topLeft, qreal width)
{
    QTextLayout layout(text, font, p.device());
    const qreal step = QFontMetricsF(font, p.device()).height() * 1.24;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += step;
    }
    layout.endLayout();
    layout.draw(&p, topLeft);
    return topLeft.y() + y;
}

} // namespace

void drawIntroduction(const Target &target)
{
    const QSize size(516, 447);
    const qreal margin = 4;
    QImage image = blankImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QFont title = captionFont(target, 24, true, 0.5);
    requireGlyphs(title, heading);
    p.setFont(title);
    p.setPen(Palette::ink);
    const QRectF titleBox(margin, 2, size.width() - 2 * margin, 32);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, heading);
    p.fillRect(QRectF(margin, titleBox.bottom() + 4, 48, 3), Palette::accent);

    const QFont body = captionFont(target, 17);
    p.setFont(body);
    p.setPen(Palette::bodyInk);
    const qreal gap = 10;
    qreal y = titleBox.bottom() + 18;
    for (const QString &text : paragraphs) {
        requireGlyphs(body, text);
        y = paintParagraph(p, body, text, QPointF(margin, y), size.width() - 2 * margin) + gap;
    }
    p.end();
    if (y - gap > size.height()) {
        std::fprintf(
            stderr, "the introduction runs %d pixels past the picture\n", int(y - gap - size.height()));
        std::exit(1);
    }
    std::printf("introduction: text ends at y %d of %d\n", int(y - gap), size.height());
    saveImage(image, target.imageDir, "introduction.png");
}
