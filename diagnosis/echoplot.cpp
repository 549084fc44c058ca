#include "echoplot.h"

#include <QDebug>
#include <QVector>
#include <QtNumeric>
#include <qcustomplot.h>

#include <algorithm>

namespace {

constexpr int kOversizedCurvePoints = 853;
constexpr double kArrowTop = 250;
constexpr double kArrowTip = 230;
constexpr double kHartValueTop = 250;
constexpr double kHistoryHours = 12;
constexpr double kShortHistoryStep = 0.05; // hours per sample up to 240 samples
constexpr int kShortHistoryMax = 240;
constexpr int kLongHistorySamples = 400;
constexpr double kLongHistoryStep = 0.03;
// Without the gauge's range the distance axis reaches this far beyond the
// farther arrow, so that neither sits on the edge of the plot.
constexpr double kArrowAxisRoom = 1.2;

int largestByte(const unsigned char *pWave, int nCount)
{
    if (!pWave || nCount <= 0)
        return 0;
    return *std::max_element(pWave, pWave + std::min(nCount, kWaveBytes));
}

// The RS-485 road fits the value axis to the first curve it shows; the
// false-echo curve gets a margin of 20 above its peak.
double rs485ValueTop(const EchoCurveData &data)
{
    if (data.bEcho)
        return largestByte(data.pEchoWave, data.nWaveIndex);
    if (data.bFilter)
        return largestByte(data.pFilterWave, data.nWaveIndex);
    return largestByte(data.pFalseEchoWave, data.nWaveIndex) + 20;
}

void setDistanceCurve(QCPGraph *pGraph, const unsigned char *pWave, int nPoints, double dRange)
{
    if (!pWave)
        return;
    QVector<double> keys(nPoints);
    QVector<double> values(nPoints);
    const double dStep = nPoints > 0 ? dRange / nPoints : 0;
    for (int i = 0; i < nPoints; ++i) {
        keys[i] = i * dStep;
        values[i] = pWave[i];
    }
    pGraph->setData(keys, values, true);
}

void setHistoryCurve(QCPGraph *pGraph, const unsigned char *pWave, int nPoints)
{
    if (!pWave)
        return;
    nPoints = std::clamp(nPoints, 0, kWaveBytes);
    QVector<double> keys;
    QVector<double> values;
    if (nPoints <= kShortHistoryMax) {
        keys.resize(nPoints);
        values.resize(nPoints);
        for (int i = 0; i < nPoints; ++i) {
            keys[i] = i * kShortHistoryStep;
            values[i] = pWave[i];
            qDebug() << keys[i];
        }
    } else {
        // Below 400 samples the bytes are spread over the whole curve; from
        // 400 on every s-th byte is taken, s the whole part of N / 400.
        const int nStep = nPoints / kLongHistorySamples;
        keys.resize(kLongHistorySamples);
        values.resize(kLongHistorySamples);
        for (int i = 0; i < kLongHistorySamples; ++i) {
            const int nByte = nStep > 0 ? i * nStep : i * nPoints / kLongHistorySamples;
            keys[i] = i * kLongHistoryStep;
            values[i] = pWave[nByte];
        }
    }
    pGraph->setData(keys, values, true);
}

// The farther of the distances that get an arrow; 0 when none does.
double farthestArrow(const EchoCurveData &data)
{
    double dFarthest = 0;
    if (data.bAvrDisKnown && qIsFinite(data.fAvrDis))
        dFarthest = std::max<double>(dFarthest, data.fAvrDis);
    if (data.bRealDisKnown && qIsFinite(data.fRealDis))
        dFarthest = std::max<double>(dFarthest, data.fRealDis);
    return dFarthest;
}

void addArrow(QCustomPlot *pPlot, double dKey, const QColor &color)
{
    auto *pArrow = new QCPItemLine(pPlot);
    pArrow->start->setCoords(dKey, kArrowTop);
    pArrow->end->setCoords(dKey, kArrowTip);
    pArrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10, false));
    pArrow->setPen(QPen(color));
}

} // namespace

int Curve_Points_To_Draw(int nCurvePoints)
{
    if (nCurvePoints < 0)
        return 0;
    if (nCurvePoints > kWaveBytes)
        return kOversizedCurvePoints;
    return nCurvePoints;
}

int Fill_Echo_Plot(QCustomPlot *pPlot, const EchoCurveData &data)
{
    // Every read makes a new plot, so cached tick labels are never reused, and
    // the fast polyline path is slower for these thin pens (tools/plotbench).
    // The picture is the same either way; the curves come presorted.
    pPlot->setPlottingHints(QCP::phNone);

    if (data.bRangeKnown) {
        pPlot->xAxis->setRange(0, data.dRange);
    } else if (farthestArrow(data) > 0) {
        // No scale for the curves, but the distances came: the axis holds
        // their arrows rather than the plot's own 0 to 5.
        pPlot->xAxis->setRange(0, farthestArrow(data) * kArrowAxisRoom);
    }
    pPlot->yAxis->setRange(0, data.bRs485Road ? rs485ValueTop(data) : kHartValueTop);

    const Qt::GlobalColor pens[] = { Qt::red, Qt::blue, Qt::green, Qt::black };
    for (Qt::GlobalColor pen : pens)
        pPlot->addGraph()->setPen(QPen(pen));

    pPlot->xAxis->setLabel(data.bFeet ? QStringLiteral("d(ft)") : QStringLiteral("d(m)"));

    const int nPoints = Curve_Points_To_Draw(data.nCurvePoints);
    if (data.bEcho && data.bRangeKnown)
        setDistanceCurve(pPlot->graph(0), data.pEchoWave, nPoints, data.dRange);
    if (data.bFilter && data.bRangeKnown)
        setDistanceCurve(pPlot->graph(1), data.pFilterWave, nPoints, data.dRange);
    if (data.bFalseEcho && data.bRangeKnown)
        setDistanceCurve(pPlot->graph(2), data.pFalseEchoWave, nPoints, data.dRange);

    if (data.bHistory) {
        pPlot->xAxis->setLabel(QStringLiteral("T(h)"));
        const bool bTall = !data.bRs485Road || largestByte(data.pHistoryWave, data.nHistoryPoints) >= 100;
        pPlot->yAxis->setRange(0, bTall ? 255 : 100);
        pPlot->xAxis->setRange(0, kHistoryHours);
        setHistoryCurve(pPlot->graph(3), data.pHistoryWave, data.nHistoryPoints);
    } else {
        if (data.bAvrDisKnown)
            addArrow(pPlot, data.fAvrDis, Qt::red);
        if (data.bRealDisKnown)
            addArrow(pPlot, data.fRealDis, Qt::black);
    }
    return nPoints;
}

QCustomPlot *New_Echo_Plot(QWidget *pWave, const EchoCurveData &data, int &nCurvePoints)
{
    auto *pPlot = new QCustomPlot(pWave);
    pPlot->resize(kEchoPlotWidth, kEchoPlotHeight);
    pPlot->hide();
    nCurvePoints = Fill_Echo_Plot(pPlot, data);
    return pPlot;
}
