// The echo-curve plot of the diagnosis page: which graph gets which points,
// the axes, and the two arrows.

#include "echoplot.h"

#include <QtTest>
#include <qcustomplot.h>

#include <memory>

namespace {

struct Waves {
    unsigned char echo[kWaveBytes];
    unsigned char filter[kWaveBytes];
    unsigned char falseEcho[kWaveBytes];
    unsigned char history[kWaveBytes];
    Waves()
    {
        for (int i = 0; i < kWaveBytes; ++i) {
            echo[i] = static_cast<unsigned char>(i % 200);
            filter[i] = static_cast<unsigned char>((i * 7) % 251);
            falseEcho[i] = static_cast<unsigned char>(i % 50);
            history[i] = static_cast<unsigned char>((i * 3) % 256);
        }
    }
};

// One graph's points as (key, value) pairs.
using Points = QList<QPointF>;

Points pointsOf(QCPGraph *pGraph)
{
    Points points;
    for (auto it = pGraph->data()->constBegin(); it != pGraph->data()->constEnd(); ++it)
        points << QPointF(it->key, it->value);
    return points;
}

// Distance curve as it must look: N points from 0 in steps of range / N.
Points distanceCurve(const unsigned char *pWave, int nPoints, double dRange)
{
    Points points;
    for (int i = 0; i < nPoints; ++i)
        points << QPointF(i * (dRange / nPoints), pWave[i]);
    return points;
}

Points historyCurve(const unsigned char *pWave, const QList<int> &bytes, double dStep)
{
    Points points;
    for (int i = 0; i < bytes.size(); ++i)
        points << QPointF(i * dStep, pWave[bytes[i]]);
    return points;
}

QList<int> byteRange(int nFirst, int nCount, int nStep = 1)
{
    QList<int> bytes;
    for (int i = 0; i < nCount; ++i)
        bytes << nFirst + i * nStep;
    return bytes;
}

bool samePoints(const Points &actual, const Points &expected)
{
    if (actual.size() != expected.size()) {
        qWarning() << "point count" << actual.size() << "expected" << expected.size();
        return false;
    }
    for (int i = 0; i < actual.size(); ++i) {
        if (!qFuzzyCompare(1 + actual[i].x(), 1 + expected[i].x()) || actual[i].y() != expected[i].y()) {
            qWarning() << "point" << i << actual[i] << "expected" << expected[i];
            return false;
        }
    }
    return true;
}

Waves &waves()
{
    static Waves w;
    return w;
}

EchoCurveData baseData()
{
    EchoCurveData data;
    data.pEchoWave = waves().echo;
    data.pFilterWave = waves().filter;
    data.pFalseEchoWave = waves().falseEcho;
    data.pHistoryWave = waves().history;
    data.dRange = 20.0;
    data.fAvrDis = 5.5f;
    data.fRealDis = 6.25f;
    return data;
}

} // namespace

Q_DECLARE_METATYPE(EchoCurveData)

class tst_EchoPlot : public QObject {
    Q_OBJECT

private slots:
    void graphs_data();
    void graphs();
    void axesAndArrows_data();
    void axesAndArrows();
    void newPlotCoversTheWave();
};

void tst_EchoPlot::graphs_data()
{
    QTest::addColumn<EchoCurveData>("data");
    QTest::addColumn<int>("drawnCount");
    QTest::addColumn<Points>("echo");
    QTest::addColumn<Points>("filter");
    QTest::addColumn<Points>("falseEcho");
    QTest::addColumn<Points>("history");

    const Waves &w = waves();
    EchoCurveData data = baseData();
    data.bEcho = data.bFilter = true;
    data.nCurvePoints = 4;
    data.dRange = 2.0;
    QTest::newRow("four points span one step short of the range")
        << data << 4 << Points { { 0, 0 }, { 0.5, 1 }, { 1.0, 2 }, { 1.5, 3 } }
        << Points { { 0, 0 }, { 0.5, 7 }, { 1.0, 14 }, { 1.5, 21 } } << Points() << Points();

    data = baseData();
    data.bEcho = data.bFilter = true;
    data.nCurvePoints = 500;
    QTest::newRow("echo and filter, 500 points over 20 m")
        << data << 500 << distanceCurve(w.echo, 500, 20.0) << distanceCurve(w.filter, 500, 20.0) << Points()
        << Points();

    data = baseData();
    data.bEcho = data.bFilter = data.bFalseEcho = true;
    data.nCurvePoints = 2000;
    QTest::newRow("2000 points are drawn whole")
        << data << 2000 << distanceCurve(w.echo, 2000, 20.0) << distanceCurve(w.filter, 2000, 20.0)
        << distanceCurve(w.falseEcho, 2000, 20.0) << Points();

    data.nCurvePoints = 2500;
    QTest::newRow("more than 2000 points are drawn as 853")
        << data << 853 << distanceCurve(w.echo, 853, 20.0) << distanceCurve(w.filter, 853, 20.0)
        << distanceCurve(w.falseEcho, 853, 20.0) << Points();

    data.nCurvePoints = 0;
    QTest::newRow("no points") << data << 0 << Points() << Points() << Points() << Points();

    data.nCurvePoints = -7;
    QTest::newRow("a negative count draws nothing")
        << data << 0 << Points() << Points() << Points() << Points();

    data = baseData();
    data.bFilter = true; // the echo box is checked, but the echo curve had no data
    data.nCurvePoints = 10;
    QTest::newRow("a curve left out gets no points")
        << data << 10 << Points() << distanceCurve(w.filter, 10, 20.0) << Points() << Points();

    data = baseData();
    data.bHistory = true;
    data.nHistoryPoints = 240;
    QTest::newRow("history of 240 samples, 0.05 h each")
        << data << 0 << Points() << Points() << Points() << historyCurve(w.history, byteRange(0, 240), 0.05);

    data.nHistoryPoints = 150;
    QTest::newRow("history of 150 samples")
        << data << 0 << Points() << Points() << Points() << historyCurve(w.history, byteRange(0, 150), 0.05);

    data.nHistoryPoints = 800;
    QTest::newRow("history of 800 samples shows every second byte")
        << data << 0 << Points() << Points() << Points()
        << historyCurve(w.history, byteRange(0, 400, 2), 0.03);

    data.nHistoryPoints = 400;
    QTest::newRow("history of 400 samples")
        << data << 0 << Points() << Points() << Points() << historyCurve(w.history, byteRange(0, 400), 0.03);

    QList<int> spread;
    for (int i = 0; i < 400; ++i)
        spread << i * 300 / 400;
    data.nHistoryPoints = 300;
    QTest::newRow("history of 300 samples spreads over all bytes")
        << data << 0 << Points() << Points() << Points() << historyCurve(w.history, spread, 0.03);

    data.nHistoryPoints = -1;
    QTest::newRow("negative history count") << data << 0 << Points() << Points() << Points() << Points();
}

void tst_EchoPlot::graphs()
{
    QFETCH(EchoCurveData, data);
    QFETCH(int, drawnCount);
    QFETCH(Points, echo);
    QFETCH(Points, filter);
    QFETCH(Points, falseEcho);
    QFETCH(Points, history);

    QCustomPlot plot;
    QCOMPARE(Fill_Echo_Plot(&plot, data), drawnCount);
    QCOMPARE(plot.graphCount(), 4);
    QVERIFY(samePoints(pointsOf(plot.graph(0)), echo));
    QVERIFY(samePoints(pointsOf(plot.graph(1)), filter));
    QVERIFY(samePoints(pointsOf(plot.graph(2)), falseEcho));
    QVERIFY(samePoints(pointsOf(plot.graph(3)), history));
    QCOMPARE(plot.graph(0)->pen().color(), QColor(Qt::red));
    QCOMPARE(plot.graph(1)->pen().color(), QColor(Qt::blue));
    QCOMPARE(plot.graph(2)->pen().color(), QColor(Qt::green));
    QCOMPARE(plot.graph(3)->pen().color(), QColor(Qt::black));
}

void tst_EchoPlot::axesAndArrows_data()
{
    QTest::addColumn<EchoCurveData>("data");
    QTest::addColumn<QString>("keyLabel");
    QTest::addColumn<double>("keyTop");
    QTest::addColumn<double>("valueTop");
    QTest::addColumn<bool>("arrows");

    EchoCurveData data = baseData();
    data.bEcho = data.bFilter = true;
    data.nCurvePoints = 500;
    QTest::newRow("HART in metres") << data << "d(m)" << 20.0 << 250.0 << true;
    data.bFeet = true;
    data.dRange = 32.8084;
    QTest::newRow("HART in feet") << data << "d(ft)" << 32.8084 << 250.0 << true;

    static unsigned char peak[kWaveBytes] = {};
    peak[10] = 180;
    peak[600] = 240; // beyond the bytes of the last transfer
    data = baseData();
    data.bRs485Road = true;
    data.bFalseEcho = true;
    data.pFalseEchoWave = peak;
    data.nWaveIndex = 500;
    data.nCurvePoints = 500;
    QTest::newRow("RS-485 false echo: 20 above its peak") << data << "d(m)" << 20.0 << 200.0 << true;
    data.nWaveIndex = 0;
    QTest::newRow("RS-485 false echo without bytes") << data << "d(m)" << 20.0 << 20.0 << true;

    data.bEcho = true;
    data.pEchoWave = peak;
    data.nWaveIndex = 500;
    data.bFeet = true;
    QTest::newRow("RS-485 echo: its peak, in feet") << data << "d(ft)" << 20.0 << 180.0 << true;

    data = baseData();
    data.bRs485Road = true;
    data.bFilter = true;
    data.nWaveIndex = 300;
    QTest::newRow("RS-485 filter: its peak") << data << "d(m)" << 20.0 << 250.0 << true;

    // Without a range the distance axis has no scale of the gauge's: it
    // reaches a fifth beyond the farther arrow (6.25 m), so both are in view;
    // with no distance either, the plot keeps its own.
    data.bRangeKnown = false;
    QTest::newRow("RS-485 without a range") << data << "d(m)" << 7.5 << 250.0 << true;
    data.bAvrDisKnown = data.bRealDisKnown = false;
    QTest::newRow("RS-485 without a range or a distance") << data << "d(m)" << 5.0 << 250.0 << false;

    data = baseData();
    data.bHistory = true;
    data.nHistoryPoints = 240;
    QTest::newRow("HART history") << data << "T(h)" << 12.0 << 255.0 << false;

    static unsigned char low[kWaveBytes] = {};
    low[5] = 99;
    low[50] = 100; // beyond the history's samples
    data.bRs485Road = true;
    data.pHistoryWave = low;
    data.nHistoryPoints = 50;
    QTest::newRow("RS-485 history below 100") << data << "T(h)" << 12.0 << 100.0 << false;
    data.nHistoryPoints = 51;
    QTest::newRow("RS-485 history reaching 100") << data << "T(h)" << 12.0 << 255.0 << false;
}

void tst_EchoPlot::axesAndArrows()
{
    QFETCH(EchoCurveData, data);
    QFETCH(QString, keyLabel);
    QFETCH(double, keyTop);
    QFETCH(double, valueTop);
    QFETCH(bool, arrows);

    QCustomPlot plot;
    Fill_Echo_Plot(&plot, data);
    QCOMPARE(plot.xAxis->label(), keyLabel);
    QCOMPARE(plot.xAxis->range(), QCPRange(0, keyTop));
    QCOMPARE(plot.yAxis->range(), QCPRange(0, valueTop));

    if (!arrows) {
        QCOMPARE(plot.itemCount(), 0);
        return;
    }
    QCOMPARE(plot.itemCount(), 2);
    const struct {
        double key;
        QColor color;
    } expected[] = { { data.fAvrDis, Qt::red }, { data.fRealDis, Qt::black } };
    for (int i = 0; i < 2; ++i) {
        auto *pArrow = qobject_cast<QCPItemLine *>(plot.item(i));
        QVERIFY(pArrow);
        QCOMPARE(pArrow->start->coords(), QPointF(expected[i].key, 250));
        QCOMPARE(pArrow->end->coords(), QPointF(expected[i].key, 230));
        QCOMPARE(pArrow->pen().color(), expected[i].color);
        QCOMPARE(pArrow->head().style(), QCPLineEnding::esSpikeArrow);
        QCOMPARE(pArrow->head().width(), 8.0);
        QCOMPARE(pArrow->head().length(), 10.0);
        QCOMPARE(pArrow->head().inverted(), false);
        QCOMPARE(pArrow->tail().style(), QCPLineEnding::esNone);
    }
}

void tst_EchoPlot::newPlotCoversTheWave()
{
    QWidget wave;
    wave.resize(481, 341);
    wave.show();
    EchoCurveData data = baseData();
    data.bEcho = true;
    data.nCurvePoints = 2600;
    int nKept = -1;
    std::unique_ptr<QCustomPlot> pPlot(New_Echo_Plot(&wave, data, nKept));
    QCOMPARE(nKept, 853);
    QCOMPARE(pPlot->parentWidget(), &wave);
    QCOMPARE(pPlot->geometry(), QRect(0, 0, 481, 341));
    QVERIFY(pPlot->isHidden()); // the page shows it
    QCOMPARE(pPlot->graph(0)->dataCount(), 853);
}

QTEST_MAIN(tst_EchoPlot)
#include "tst_echoplot.moc"
