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

// The pixels each bar module covers, from y 105 to 155. A code that fits into
// the 320 pixels from x 10 is centred there at 2.5 pixels per module, each bar
// module 3 pixels wide; a wider one starts at x 10, and one that would then reach
// the page area (x 355) is narrowed into the 320 pixels, each module covering
// exactly its own share of them.
QVector<QRect> code39Bars(const QString &modules);

#endif
