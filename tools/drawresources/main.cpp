// Draws every image of the program from code, so that a change of colour or caption is a
// change here and a rerun of draw.sh rather than work in an image editor.
//   drawresources <image folder> <font file> <frame folder>

#include "drawing.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: drawresources <image folder> <font file> <frame folder>\n");
        return 2;
    }

    const int fontId = QFontDatabase::addApplicationFont(args.at(2));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load the font %s\n", qPrintable(args.at(2)));
        return 1;
    }

    const Target target { args.at(1), args.at(3), families.first() };
    for (const QString &dir : { target.imageDir, target.frameDir }) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
            return 1;
        }
    }

    drawMainWindow(target);
    drawNavigationButtons(target);
    drawWindowButtons(target);
    drawWizard(target);
    drawIntroduction(target);
    drawSpinnerFrames(target);
    drawIconSizes(target);
    return 0;
}
