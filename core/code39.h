#ifndef CODE39_H
#define CODE39_H

// Code 39 as the main window draws it: the module string of a text and the
// rectangles of its bars.

#include <QRect>
#include <QString>
#include <QVector>

// '1' for a bar module, '0' for a space module: start symbol, then a one-module
// gap and the pattern of each character found in the table, then a gap and the
// stop symbol. Characters outside the table (lower case included) add nothing.
QString code39Modules(const QString &text);

// The pixels each bar module covers, from y 105 to 155: centred on the white
// card (x 10 to 329) with a quiet zone of at least ten modules on each side,
// each module the same whole number of pixels wide (at least one).
QVector<QRect> code39Bars(const QString &modules);

#endif
