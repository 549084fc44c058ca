// Painting of the main window: the background picture and the gauge's serial
// number as text and Code 39 bar code.

#include "ui_zhujiemian.h"
#include "zhujiemian.h"

#include "code39.h"

#include <QPainter>
#include <QPixmap>

void zhujiemian::paintEvent(QPaintEvent *)
{
    {
        QPainter painter(this);
        painter.drawPixmap(QRect(0, 0, 952, 652), QPixmap(QStringLiteral(":/Image/background_main.png")));
    }
    Draw_Barcode();
}

void zhujiemian::Draw_Barcode()
{
    QPainter painter(this);
    // The bar rectangles already are the pixels to blacken: no outline on top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));

    // A 13-character serial number fills the field without a terminating zero.
    const auto *szCode = reinterpret_cast<const char *>(ucDeviceCode);
    const QString strText = QString::fromLatin1(szCode, int(qstrnlen(szCode, sizeof ucDeviceCode)));
    if (ui->Series_Num->text() != strText)
        ui->Series_Num->setText(strText);

    Code39_Encode(strText);
    painter.drawRects(code39Bars(strBarcode));
}

void zhujiemian::Code39_Encode(QString strText) { strBarcode = code39Modules(strText); }
