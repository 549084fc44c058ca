#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <functional>

namespace {

using IconPainter = std::function<void(QPainter &, const QColor &)>;

// Icons are drawn on a 24 x 24 grid; the caller places and scales the grid.
QPen iconPen(const QColor &color) { return QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void paintSliders(QPainter &p, const QColor &color)
{
    p.setPen(iconPen(color));
    const qreal knobs[3] = { 8, 16, 11 };
    for (int row = 0; row < 3; ++row) {
        const qreal y = 5 + row * 7;
        p.drawLine(QPointF(3, y), QPointF(21, y));
        p.setBrush(color);
        p.drawEllipse(QPointF(knobs[row], y), 2.6, 2.6);
    }
}

void paintPulse(QPainter &p, const QColor &color)
{
    QPainterPath pulse;
    pulse.moveTo(2, 13);
    pulse.lineTo(7, 13);
    pulse.lineTo(9.5, 7);
    pulse.lineTo(13, 20);
    pulse.lineTo(16, 3.5);
    pulse.lineTo(18, 13);
    pulse.lineTo(22, 13);
    p.setPen(iconPen(color));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pulse);
}

void paintPlay(QPainter &p, const QColor &color)
{
    p.setPen(iconPen(color));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QPainterPath play;
    play.moveTo(9.5, 7.5);
    play.lineTo(17, 12);
    play.lineTo(9.5, 16.5);
    play.closeSubpath();
    p.setBrush(color);
    p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(play);
}

void paintWrench(QPainter &p, const QColor &color)
{
    QPainterPath handle;
    handle.moveTo(4.5, 19.5);
    handle.lineTo(12.5, 11.5);
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath wrench = stroker.createStroke(handle);

    QPainterPath head;
    head.addEllipse(QPointF(15.5, 8.5), 6, 6);
    QPainterPath jaw;
    jaw.addRect(-1.6, -7, 3.2, 7);
    jaw = QTransform().translate(15.5, 8.5).rotate(45).map(jaw);
    wrench = wrench.united(head).subtracted(jaw);

    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(wrench);
}

void paintInfo(QPainter &p, const QColor &color)
{
    p.setPen(iconPen(color));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 7.3), 1.5, 1.5);
    p.drawRoundedRect(QRectF(10.9, 10, 2.2, 8), 1, 1);
}

void paintCrosshair(QPainter &p, const QColor &color)
{
    p.setPen(iconPen(color));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 7, 7);
    p.drawLine(QPointF(12, 1.5), QPointF(12, 7));
    p.drawLine(QPointF(12, 17), QPointF(12, 22.5));
    p.drawLine(QPointF(1.5, 12), QPointF(7, 12));
    p.drawLine(QPointF(17, 12), QPointF(22.5, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
}

void paintIcon(QPainter &p, const IconPainter &icon, const QPointF &topLeft, const QColor &color)
{
    p.save();
    p.translate(topLeft);
    icon(p, color);
    p.restore();
}

void paintCaption(QPainter &p, const Target &target, const QString &caption, const QRectF &box, bool selected)
{
    const QFont font = captionFont(target, selected ? 18 : 17, selected, 1.5);
    requireGlyphs(font, caption);
    p.setFont(font);
    p.setPen(selected ? Palette::white : Palette::softWhite);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

// 327 x 60; a 3-pixel margin above and below leaves a gap between stacked buttons.
QImage normalButton(const Target &target, const QString &caption, const IconPainter &icon)
{
    QImage image = blankImage(327, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0.5, 3.5, 326, 53);

    QLinearGradient fill(0, face.top(), 0, face.bottom());
    fill.setColorAt(0, Palette::steel);
    fill.setColorAt(1, Palette::steelDark);
    p.setPen(QPen(withAlpha(Palette::white, 22), 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, 5, 5);
    p.fillRect(QRectF(6, 4, 315, 1), withAlpha(Palette::white, 22));

    paintIcon(p, icon, QPointF(20, 18), Palette::steelText);
    paintCaption(p, target, caption, QRectF(60, 3, 230, 54), false);

    // A quiet chevron says "this opens something"
    p.setPen(QPen(withAlpha(Palette::white, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(300, 24), QPointF(306, 30), QPointF(300, 36) }));
    p.end();
    return image;
}

// 327 x 80: the face keeps the top 60 rows, the last 20 carry its shadow onto the next button.
QImage selectedButton(const Target &target, const QString &caption, const IconPainter &icon)
{
    QImage image = blankImage(327, 80);
    QPainterPath face;
    const qreal top = 3, bottom = 57, tipStart = 305, r = 5;
    face.moveTo(r, top);
    face.lineTo(tipStart, top);
    face.lineTo(326, 30);
    face.lineTo(tipStart, bottom);
    face.lineTo(r, bottom);
    face.quadTo(0, bottom, 0, bottom - r);
    face.lineTo(0, top + r);
    face.quadTo(0, top, r, top);
    face.closeSubpath();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, blurredShape(face.translated(0, 6), image.size(), QColor(0, 0, 0, 150), 10));

    QLinearGradient fill(0, 0, 326, 0);
    fill.setColorAt(0, Palette::accentDark);
    fill.setColorAt(1, Palette::accent);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(face);

    QLinearGradient sheen(0, top, 0, bottom);
    sheen.setColorAt(0, withAlpha(Palette::white, 45));
    sheen.setColorAt(0.5, withAlpha(Palette::white, 0));
    p.setBrush(sheen);
    p.drawPath(face);

    p.setBrush(Palette::white);
    p.drawRoundedRect(QRectF(0, top, 5, bottom - top), 2, 2);

    paintIcon(p, icon, QPointF(20, 18), Palette::white);
    paintCaption(p, target, caption, QRectF(60, 3, 240, 54), true);
    p.end();
    return image;
}

} // namespace

void drawNavigationButtons(const Target &target)
{
    struct Button {
        const char *name;
        const char *caption;
        IconPainter icon;
    };
    const Button buttons[] = {
        { "BaseSet", "BASIC SETTINGS", paintSliders },
        { "diagnosis", "DIAGNOSIS", paintPulse },
        { "simulation", "SIMULATION", paintPlay },
        { "service", "SERVICE", paintWrench },
        { "information", "INFORMATION", paintInfo },
        { "calibration", "CALIBRATION", paintCrosshair },
    };
    for (const Button &b : buttons) {
        saveImage(normalButton(target, b.caption, b.icon), target.imageDir, QString("%1_0.png").arg(b.name));
        saveImage(
            selectedButton(target, b.caption, b.icon), target.imageDir, QString("%1_1.png").arg(b.name));
    }
}
