#ifndef ZHENDUANCHECKS_H
#define ZHENDUANCHECKS_H

// What the diagnosis page shows, next to what the simulated gauge sent: the
// graphs point for point, the value labels and the requests with their data.

#include "gaugerequest.h"
#include "xujiashezhi.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <qcustomplot.h>

// Empty when graph `index` of the plot holds exactly `points` points with the
// key i x step and the value byte i of `bytes`; otherwise the first difference.
inline QString curveMismatch(
    const QCustomPlot *plot, int index, const QByteArray &bytes, int points, double step)
{
    if (!plot)
        return QStringLiteral("no plot");
    const auto data = plot->graph(index)->data();
    if (data->size() != points)
        return QStringLiteral("graph %1: %2 points, expected %3").arg(index).arg(data->size()).arg(points);
    int i = 0;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it, ++i) {
        const double key = i * step;
        const double value = quint8(bytes.at(i));
        if (qAbs(it->key - key) > 1e-9 || it->value != value)
            return QStringLiteral("graph %1 point %2: (%3, %4), expected (%5, %6)")
                .arg(index)
                .arg(i)
                .arg(it->key)
                .arg(it->value)
                .arg(key)
                .arg(value);
    }
    return QString();
}

inline int graphPoints(const QCustomPlot *plot, int index)
{
    return plot ? plot->graph(index)->data()->size() : -1;
}

// Act. Dist., Fil. Dist., Meas. Reliability, Sensor Status.
inline QStringList valueLabels(const QWidget *page)
{
    QStringList texts;
    for (const char *name :
        { "Act_Dist_Value", "Fil_Dist_Value", "Meas_Reliability_Value", "Sensor_Status_Value" })
        texts << page->findChild<QLabel *>(name)->text();
    return texts;
}

// "R 4C A0 01" (HART read with its data), "W 3A A0 02", "03 006f 2" (Modbus
// function, register, count), for every request.
inline QStringList requestsWithData(const QList<GaugeRequest> &requests)
{
    QStringList texts;
    for (const GaugeRequest &r : requests) {
        switch (r.kind) {
        case GaugeRequest::HartRead:
        case GaugeRequest::HartWrite:
            texts << (QString(r.kind == GaugeRequest::HartRead ? "R " : "W ") + r.command
                + (r.data.isEmpty() ? QString() : " " + QString::fromLatin1(r.data.toHex(' ').toUpper())));
            break;
        default:
            texts << QStringLiteral("%1 %2 %3")
                         .arg(r.function, 2, 16, QLatin1Char('0'))
                         .arg(r.registerAddress, 4, 16, QLatin1Char('0'))
                         .arg(r.count);
            break;
        }
    }
    return texts;
}

// Presses the page's false-echo button and returns the dialog it opened.
inline xujiashezhi *openFalseEchoDialog(QWidget *page)
{
    QTest::mouseClick(page->findChild<QPushButton *>("BTN_FalseEcho_Settings"), Qt::LeftButton);
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops)
        if (auto *dialog = qobject_cast<xujiashezhi *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

#endif
