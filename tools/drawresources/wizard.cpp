#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>

namespace {

const QSize splashSize(602, 402);
const int bandTop = 250; // the wizard lays its 120-pixel band over the splash here

// A gauge hanging over the band, sending a narrow beam and its wave fronts down onto it
void paintRadarMotif(QPainter &p)
{
    const QPointF source(468, 58);
    p.save();
    p.setClipRect(QRectF(0, 0, splashSize.width(), bandTop - 4));

    for (int i = 1; i <= 7; ++i) {
        const qreal r = 26.0 * i + 8;
        p.setPen(QPen(withAlpha(Palette::accent, 95 - i * 10), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 215 * 16, 110 * 16);
    }

    const qreal halfAngle = qDegreesToRadians(7.0);
    const qreal reach = bandTop - source.y();
    QPainterPath beam;
    beam.moveTo(source);
    beam.lineTo(source.x() - reach * qTan(halfAngle), bandTop);
    beam.lineTo(source.x() + reach * qTan(halfAngle), bandTop);
    beam.closeSubpath();
    QLinearGradient beamFill(0, source.y(), 0, bandTop);
    beamFill.setColorAt(0, withAlpha(Palette::accent, 150));
    beamFill.setColorAt(1, withAlpha(Palette::accent, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(beamFill);
    p.drawPath(beam);
    p.restore();

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::softWhite);
    p.drawRoundedRect(QRectF(source.x() - 15, 22, 30, 20), 3, 3);
    QPainterPath horn;
    horn.moveTo(source.x() - 7, 42);
    horn.lineTo(source.x() + 7, 42);
    horn.lineTo(source.x() + 12, source.y());
    horn.lineTo(source.x() - 12, source.y());
    horn.closeSubpath();
    p.drawPath(horn);
    p.fillRect(QRectF(source.x() - 40, 20, 80, 2), withAlpha(Palette::softWhite, 120)); // the tank roof
}

// The measuring principle as a sketch: the sent frequency ramps and their delayed echo
void paintChirp(QPainter &p)
{
    const qreal left = 38, right = 318, low = 234, high = 206, period = 70, lag = 12;
    auto sawtooth = [&](qreal start) {
        QPainterPath path;
        path.moveTo(start, low);
        for (qreal x = start; x + period <= right + 0.5; x += period) {
            path.lineTo(x + period, high);
            path.lineTo(x + period, low);
        }
        return path;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(Palette::steelText, 60), 1));
    p.drawLine(QPointF(left, low + 4), QPointF(right + lag + 6, low + 4));
    p.setPen(QPen(withAlpha(Palette::steelText, 110), 1.3, Qt::DashLine, Qt::FlatCap));
    p.drawPath(sawtooth(left + lag));
    p.setPen(QPen(withAlpha(Palette::accent, 200), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sawtooth(left));
}

void paintSplash(const Target &target)
{
    QImage image = blankImage(splashSize.width(), splashSize.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 0, 0, splashSize.height());
    fill.setColorAt(0, Palette::titleTop);
    fill.setColorAt(1, Palette::bodyTop);
    p.fillRect(image.rect(), fill);
    QRadialGradient glow(QPointF(470, 200), 260);
    glow.setColorAt(0, withAlpha(Palette::accent, 40));
    glow.setColorAt(1, withAlpha(Palette::accent, 0));
    p.fillRect(image.rect(), glow);

    paintRadarMotif(p);
    paintChirp(p);

    paintGaugeMark(p, QRectF(38, 30, 30, 30));
    const QFont brand = captionFont(target, 18, true, 3);
    requireGlyphs(brand, "ORRA");
    p.setFont(brand);
    p.setPen(Palette::white);
    p.drawText(QRectF(78, 30, 120, 30), Qt::AlignLeft | Qt::AlignVCenter, "ORRA");

    const QFont product = captionFont(target, 64, true, 2);
    requireGlyphs(product, "KVR-120");
    p.setFont(product);
    p.drawText(QRectF(34, 74, 400, 76), Qt::AlignLeft | Qt::AlignBottom, "KVR-120");

    const QString subtitle = "120 GHz FMCW RADAR LEVEL GAUGE";
    const QFont small = captionFont(target, 15, false, 2.4);
    requireGlyphs(small, subtitle);
    p.setFont(small);
    p.setPen(Palette::steelText);
    p.drawText(QRectF(38, 154, 420, 22), Qt::AlignLeft | Qt::AlignVCenter, subtitle);

    const QString footer = "CONFIGURATION AND DIAGNOSIS";
    const QFont tiny = captionFont(target, 11, false, 2);
    requireGlyphs(tiny, footer);
    p.setFont(tiny);
    p.setPen(withAlpha(Palette::steelText, 150));
    p.drawText(QRectF(38, 176, 420, 18), Qt::AlignLeft | Qt::AlignVCenter, footer);

    p.fillRect(QRectF(0, splashSize.height() - 3, splashSize.width(), 3), withAlpha(Palette::accent, 160));
    p.end();
    saveImage(image, target.imageDir, "welcome.png");
}

void paintBand(const Target &target, const QColor &top, const QColor &bottom, const QString &name)
{
    QImage image = blankImage(601, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 120);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(image.rect(), fill);

    // Echo rings leaving the right edge, faint enough to sit behind text
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        const qreal r = 70 + i * 34;
        p.setPen(QPen(withAlpha(Palette::white, 26 - i * 5), 1.5));
        p.drawEllipse(QPointF(640, 60), r, r);
    }

    p.fillRect(QRectF(0, 0, 601, 1), withAlpha(Palette::white, 80));
    p.fillRect(QRectF(0, 119, 601, 1), QColor(0, 0, 0, 60));
    p.end();
    saveImage(image, target.imageDir, name);
}

enum class ArrowLook { Normal, Hover, Pressed };

QPainterPath rightArrow()
{
    QPainterPath shaft;
    shaft.moveTo(14, 24);
    shaft.lineTo(32, 24);
    QPainterPath head;
    head.moveTo(24, 15);
    head.lineTo(33, 24);
    head.lineTo(24, 33);
    QPainterPathStroker stroker;
    stroker.setWidth(3.4);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(shaft).united(stroker.createStroke(head)).simplified();
}

// On whatever band it sits, the arrow stays white; pressed, the band shows through the arrow.
QImage arrowButton(ArrowLook look)
{
    QImage image = blankImage(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(24, 24);
    const QPainterPath arrow = rightArrow();
    switch (look) {
    case ArrowLook::Normal:
        p.setPen(QPen(withAlpha(Palette::white, 190), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 21, 21);
        p.fillPath(arrow, withAlpha(Palette::white, 235));
        break;
    case ArrowLook::Hover:
        p.setPen(QPen(Palette::white, 2));
        p.setBrush(withAlpha(Palette::white, 60));
        p.drawEllipse(centre, 21, 21);
        p.fillPath(arrow, Palette::white);
        break;
    case ArrowLook::Pressed:
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Palette::white, 240));
        p.drawEllipse(centre, 22, 22);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(arrow.translated(0, 1), Qt::black);
        break;
    }
    p.end();
    return image;
}

} // namespace

void drawWizard(const Target &target)
{
    paintSplash(target);
    paintBand(target, QColor(0x6c, 0x49, 0xb8), QColor(0x4c, 0x2e, 0x8c), "welcome-purple.png");
    paintBand(target, QColor(0xcc, 0x3d, 0x47), QColor(0x98, 0x23, 0x2e), "welcome-red.png");
    paintBand(target, QColor(0x2f, 0xa3, 0x62), QColor(0x1c, 0x77, 0x45), "welcome-green.png");

    const struct {
        ArrowLook look;
        const char *right;
        const char *left;
    } arrows[] = {
        { ArrowLook::Normal, "箭头.png", "反向箭头.png" },
        { ArrowLook::Hover, "箭头2.png", "反向箭头2.png" },
        { ArrowLook::Pressed, "箭头3.png", "反向箭头3.png" },
    };
    for (const auto &a : arrows) {
        const QImage right = arrowButton(a.look);
        saveImage(right, target.imageDir, QString::fromUtf8(a.right));
        saveImage(right.mirrored(true, false), target.imageDir, QString::fromUtf8(a.left));
    }
}
