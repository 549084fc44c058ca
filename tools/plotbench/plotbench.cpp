// Times the diagnosis page's plot: four graphs of 2000 points each (echo,
// filter and false echo as a read draws them, the history graph filled to the
// same size), filled and painted into the plot's buffer, as often as asked.
// Prints the fastest and the median run for the page's plotting hints and for
// the other choices, and how many pixels each picture differs from the page's.
//
//   plotbench [runs] [picture.png]

#include "echoplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextStream>
#include <QVector>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

struct Waves {
    unsigned char echo[kWaveBytes];
    unsigned char filter[kWaveBytes];
    unsigned char falseEcho[kWaveBytes];
    unsigned char history[kWaveBytes];
};

// Noise with a few echoes, roughly what a tank gives.
void makeWaves(Waves &w)
{
    QRandomGenerator random(2024);
    auto peak = [](int i, int centre, double height, double width) {
        const double d = (i - centre) / width;
        return height * std::exp(-d * d);
    };
    for (int i = 0; i < kWaveBytes; ++i) {
        const double noise = random.bounded(12.0);
        const double echo = 30 + noise + peak(i, 420, 150, 18) + peak(i, 1300, 90, 25) + peak(i, 60, 120, 30);
        w.echo[i] = static_cast<unsigned char>(std::min(echo, 255.0));
        w.filter[i] = static_cast<unsigned char>(std::min(echo * 0.8 + 10, 255.0));
        w.falseEcho[i] = static_cast<unsigned char>(std::min(40 + peak(i, 60, 140, 35), 255.0));
        w.history[i] = static_cast<unsigned char>(80 + 40 * std::sin(i / 150.0) + random.bounded(6.0));
    }
}

EchoCurveData fullRead(const Waves &w)
{
    EchoCurveData data;
    data.bEcho = data.bFilter = data.bFalseEcho = true;
    data.pEchoWave = w.echo;
    data.pFilterWave = w.filter;
    data.pFalseEchoWave = w.falseEcho;
    data.pHistoryWave = w.history;
    data.nCurvePoints = kWaveBytes;
    data.dRange = 30.0;
    data.fAvrDis = 6.3f;
    data.fRealDis = 6.4f;
    return data;
}

struct Run {
    double fillMs;
    double totalMs;
};

Run drawOnce(const EchoCurveData &data, const Waves &w, QCP::PlottingHints hints, QImage *pPicture)
{
    QCustomPlot plot;
    plot.resize(kEchoPlotWidth, kEchoPlotHeight);
    plot.show();
    QElapsedTimer timer;
    timer.start();
    Fill_Echo_Plot(&plot, data);
    QVector<double> keys(kWaveBytes);
    QVector<double> values(kWaveBytes);
    for (int i = 0; i < kWaveBytes; ++i) {
        keys[i] = i * (data.dRange / kWaveBytes);
        values[i] = w.history[i];
    }
    plot.graph(3)->setData(keys, values, true);
    plot.setPlottingHints(hints);
    const double fillMs = timer.nsecsElapsed() / 1e6;
    plot.replot(QCustomPlot::rpImmediateRefresh);
    const double totalMs = timer.nsecsElapsed() / 1e6;
    if (pPicture)
        *pPicture = plot.toPixmap(kEchoPlotWidth, kEchoPlotHeight).toImage();
    return { fillMs, totalMs };
}

void report(QTextStream &out, const QString &title, QVector<Run> runs)
{
    auto byTotal = [](const Run &a, const Run &b) { return a.totalMs < b.totalMs; };
    std::sort(runs.begin(), runs.end(), byTotal);
    const Run &median = runs[runs.size() / 2];
    out << title << ": fastest " << runs.first().totalMs << " ms (filling " << runs.first().fillMs
        << " ms), median " << median.totalMs << " ms (filling " << median.fillMs << " ms), slowest "
        << runs.last().totalMs << " ms\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int nRuns = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 50;
    const QString strPicture = argc > 2 ? QString(argv[2]) : QString();

    Waves w;
    makeWaves(w);
    const EchoCurveData data = fullRead(w);

    QTextStream out(stdout);
    out << "plot " << kEchoPlotWidth << " x " << kEchoPlotHeight << ", four graphs of " << kWaveBytes
        << " points, " << nRuns << " runs\n";

    // The hints the page uses first; the others for comparison.
    const struct {
        QString name;
        QCP::PlottingHints hints;
    } configs[] = { { "as drawn (no hints)", QCP::phNone }, { "fast polylines", QCP::phFastPolylines },
        { "QCustomPlot's default (cached labels)", QCP::phCacheLabels },
        { "cached labels and fast polylines", QCP::phCacheLabels | QCP::phFastPolylines } };

    QImage reference;
    const Run first = drawOnce(data, w, configs[0].hints, &reference);
    out << "first drawing: " << first.totalMs << " ms\n";
    for (const auto &config : configs) {
        QImage picture;
        drawOnce(data, w, config.hints, &picture);
        QVector<Run> runs;
        for (int i = 0; i < nRuns; ++i)
            runs << drawOnce(data, w, config.hints, nullptr);
        report(out, config.name, runs);
        int nDiffering = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                nDiffering += picture.pixel(x, y) != reference.pixel(x, y);
        out << "    pixels that differ from the picture as drawn: " << nDiffering << "\n";
    }

    if (!strPicture.isEmpty())
        reference.save(strPicture);
    return 0;
}
