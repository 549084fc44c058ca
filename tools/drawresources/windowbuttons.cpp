#include "drawing.h"

#include <QPainter>
#include <functional>

namespace {

const int side = 30;

using Glyph = std::function<void(QPainter &, const QColor &)>;

enum class Look { Normal, Hover, Pressed, Alarm, AlarmPressed };

// One face per look; the glyph stays white on every face so the button reads the same.
QImage windowButton(const Glyph &glyph, Look look)
{
    QImage image = blankImage(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(1, 1, side - 2, side - 2);
    QColor fill = Qt::transparent;
    switch (look) {
    case Look::Normal:
        break;
    case Look::Hover:
        fill = withAlpha(Palette::white, 46);
        break;
    case Look::Pressed:
        fill = Palette::accentDark;
        break;
    case Look::Alarm:
        fill = QColor(0xe2, 0x43, 0x4d);
        break;
    case Look::AlarmPressed:
        fill = QColor(0xa3, 0x22, 0x2c);
        break;
    }
    if (fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(face, 6, 6);
    }
    const bool pressed = look == Look::Pressed || look == Look::AlarmPressed;
    if (pressed)
        p.translate(0, 1);
    glyph(p, look == Look::Normal ? Palette::softWhite : Palette::white);
    p.end();
    return image;
}

void paintCross(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(20, 20));
    p.drawLine(QPointF(20, 10), QPointF(10, 20));
}

void paintDash(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 19), QPointF(20, 19));
}

void paintAbout(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(15, 15), 8.2, 8.2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(15, 11), 1.35, 1.35);
    p.drawRoundedRect(QRectF(14, 13.5, 2, 6.5), 0.8, 0.8);
}

} // namespace

void drawWindowButtons(const Target &target)
{
    const QString &dir = target.imageDir;
    saveImage(windowButton(paintCross, Look::Normal), dir, "close_0.png");
    saveImage(windowButton(paintCross, Look::Alarm), dir, "close_1_.png");
    saveImage(windowButton(paintCross, Look::AlarmPressed), dir, "close_2_.png");

    saveImage(windowButton(paintDash, Look::Normal), dir, "m_.png");
    saveImage(windowButton(paintDash, Look::Pressed), dir, "m__1_.png");
    saveImage(windowButton(paintDash, Look::Hover), dir, "m__2_.png");

    saveImage(windowButton(paintAbout, Look::Normal), dir, "info_0.png");
    saveImage(windowButton(paintAbout, Look::Pressed), dir, "info_1.png");
    saveImage(windowButton(paintAbout, Look::Hover), dir, "info_2.png");
}
