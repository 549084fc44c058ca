#include "drawing.h"

#include <QPainter>
#include <QtMath>

namespace {

const int spinnerFrames = 12;

// A GIF keeps a pixel or drops it, nothing in between. Edge pixels are flattened onto the
// ring colour, which sits between the light page and the dark wizard it is shown over.
void hardenAlpha(QImage &image, const QColor &edge)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 255)
                continue;
            if (a < 128) {
                line[x] = 0;
                continue;
            }
            const qreal t = a / 255.0;
            line[x] = qRgba(qRound(qRed(line[x]) + edge.red() * (1 - t)),
                qRound(qGreen(line[x]) + edge.green() * (1 - t)),
                qRound(qBlue(line[x]) + edge.blue() * (1 - t)), 255);
        }
    }
}

QImage spinnerFrame(int frame)
{
    QImage image = blankImage(72, 72);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(36, 36);
    const QColor ring(0xb8, 0xc4, 0xd2);

    p.setPen(QPen(ring, 1.5));
    p.setBrush(Palette::white);
    p.drawEllipse(centre, 34, 34);

    const QColor faded(0xdd, 0xe4, 0xec);
    for (int spoke = 0; spoke < spinnerFrames; ++spoke) {
        const int age = (frame - spoke + spinnerFrames) % spinnerFrames;
        const qreal t = qMin(1.0, age / 8.0);
        p.setPen(QPen(mix(Palette::accentDark, faded, t), 4.6, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = qDegreesToRadians(spoke * 360.0 / spinnerFrames - 90);
        const QPointF dir(qCos(angle), qSin(angle));
        p.drawLine(centre + dir * 13, centre + dir * 25);
    }
    p.end();
    hardenAlpha(image, ring);
    return image;
}

} // namespace

void drawSpinnerFrames(const Target &target)
{
    for (int frame = 0; frame < spinnerFrames; ++frame)
        saveImage(spinnerFrame(frame), target.frameDir, QString("wait-%1.png").arg(frame, 2, 10, QChar('0')));
}

void drawIconSizes(const Target &target)
{
    for (int side : { 16, 24, 32, 48, 64, 256 }) {
        QImage image = blankImage(side, side);
        QPainter p(&image);
        paintGaugeMark(p, QRectF(0, 0, side, side));
        p.end();
        saveImage(image, target.frameDir, QString("icon-%1.png").arg(side, 3, 10, QChar('0')));
    }
}
