#include "startup.h"

#include "config.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

void Paint_Start_Background(QWidget *pWindow)
{
    QPainter painter(pWindow);
    painter.drawPixmap(
        QRect(0, 0, kStartWindowWidth, kStartWindowHeight), QPixmap(QStringLiteral(":/Image/welcome.png")));
}

void Center_On_Screen(QWidget *pWindow)
{
    const QScreen *screen = pWindow->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    pWindow->move(
        area.x() + (area.width() - pWindow->width()) / 2, area.y() + (area.height() - pWindow->height()) / 2);
}

void Set_Interface_Font(bool bEnglish)
{
    if (!bEnglish) {
        // QFont() would copy the application font, i.e. keep the English one.
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString strFamily = Load_Font_Family(QStringLiteral(":/Bahnschrift.ttf"));
    // Without the font file the default family stays.
    if (!strFamily.isEmpty())
        font.setFamily(strFamily);
    QApplication::setFont(font);
}
