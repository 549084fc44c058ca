#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void paintGaugeMark(QPainter &p, const QRectF &box)
{
    const qreal s = box.width();
    const bool tiny = s < 28;
    auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * s, box.top() + y * s); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient face(at(0, 0), at(0, 1));
    face.setColorAt(0, Palette::accent);
    face.setColorAt(1, Palette::accentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(box, s * 0.2, s * 0.2);

    // Housing and horn antenna
    p.setBrush(Palette::white);
    p.drawRoundedRect(QRectF(at(0.34, 0.13), at(0.66, 0.29)), s * 0.03, s * 0.03);
    QPainterPath horn;
    horn.moveTo(at(0.42, 0.29));
    horn.lineTo(at(0.58, 0.29));
    horn.lineTo(at(0.67, 0.42));
    horn.lineTo(at(0.33, 0.42));
    horn.closeSubpath();
    p.drawPath(horn);

    // Waves travelling down to the surface
    const QPointF source = at(0.5, 0.36);
    const QList<qreal> radii = tiny ? QList<qreal> { 0.26 } : QList<qreal> { 0.18, 0.30 };
    for (qreal r : radii) {
        QPen pen(Palette::white, s * (tiny ? 0.09 : 0.055), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(source.x() - r * s, source.y() - r * s, 2 * r * s, 2 * r * s), 235 * 16, 70 * 16);
    }

    // Product surface
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Palette::white, 235));
    QPainterPath surface;
    surface.moveTo(at(0.12, 0.78));
    if (tiny) {
        surface.lineTo(at(0.88, 0.78));
    } else {
        surface.cubicTo(at(0.30, 0.72), at(0.40, 0.84), at(0.5, 0.78));
        surface.cubicTo(at(0.60, 0.72), at(0.70, 0.84), at(0.88, 0.78));
    }
    surface.lineTo(at(0.88, 0.88));
    surface.lineTo(at(0.12, 0.88));
    surface.closeSubpath();
    p.drawPath(surface);
    p.restore();
}
