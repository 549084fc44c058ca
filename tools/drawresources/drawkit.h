#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

// The colours every image shares, so that the windows look like one program.
namespace Palette {
const QColor titleTop(0x0c, 0x18, 0x2b);
const QColor titleBottom(0x11, 0x21, 0x3a);
const QColor bodyTop(0x19, 0x30, 0x50);
const QColor bodyBottom(0x12, 0x24, 0x3f);
const QColor steel(0x22, 0x41, 0x6a);
const QColor steelDark(0x1b, 0x35, 0x58);
const QColor steelText(0xa9, 0xc8, 0xe6);
const QColor accent(0x29, 0xa3, 0xdd);
const QColor accentDark(0x17, 0x7d, 0xbd);
const QColor panel(0xf3, 0xf6, 0xfa);
const QColor panelLine(0xcf, 0xd9, 0xe5);
const QColor ink(0x15, 0x29, 0x4a);
const QColor bodyInk(0x2b, 0x35, 0x43);
const QColor white(0xff, 0xff, 0xff);
const QColor softWhite(0xe6, 0xee, 0xf6);
}

// Where the images go and which face the captions use.
struct Target {
    QString imageDir;
    QString frameDir; // frames that draw.sh assembles into the animation and the icon
    QString family;
};

QImage blankImage(int width, int height);
void saveImage(const QImage &image, const QString &dir, const QString &name);

QFont captionFont(const Target &target, qreal pixelSize, bool bold = false, qreal spacing = 0);
// Stops the run when the face lacks a character, instead of shipping a picture with a box in it.
void requireGlyphs(const QFont &font, const QString &text);

// A soft shadow of a shape: the shape filled with the colour and blurred by radius pixels.
QImage blurredShape(const QPainterPath &shape, const QSize &size, const QColor &color, int radius);

QColor mix(const QColor &from, const QColor &to, qreal t);
QColor withAlpha(QColor color, int alpha);
