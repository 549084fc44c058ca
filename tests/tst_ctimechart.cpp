// The running chart: its y scaling, the window of points each series keeps,
// its geometry and labels, and what a painted chart shows.

#include "ctimechart.h"
#include "linkstate.h"

#include <QPaintEngine>
#include <QtTest>

namespace {

struct Label {
    QString text;
    QRect rect;
    Qt::Alignment vertical;
};
using Labels = QList<Label>;

// A paint device that keeps only the texts painted on it, with their
// baselines, so the labels of a chart can be read back.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baseline;
    };

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<Text> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 800;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawLines(const QLineF *, int) override { }
        void drawPoints(const QPointF *, int) override { }
        void drawRects(const QRectF *, int) override { }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            texts.append({ item.text(), painter()->transform().map(p) });
        }
        Type type() const override { return User; }

        QList<Text> texts;
    };
    mutable Engine m_engine;
};

// Labels of a chart of the default size: the unit text, y labels at the given
// heights, and x labels every 56 pixels from x = 25.
Labels defaultLabels(const QString &unit, const QStringList &yTexts, int ySpacing)
{
    Labels labels { { unit, QRect(200, 340, 50, 20), Qt::AlignBottom } };
    for (int k = 0; k < yTexts.size(); ++k)
        labels.append({ yTexts.at(k), QRect(0, 275 - k * ySpacing, 25, 25), Qt::AlignTop });
    const QStringList xTexts { "0.00", "5.00", "10.00", "15.00", "20.00", "25.00", "30.00" };
    for (int k = 0; k < xTexts.size(); ++k)
        labels.append({ xTexts.at(k), QRect(20 + k * 56, 279, 50, 25), Qt::AlignTop });
    return labels;
}

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

} // namespace

Q_DECLARE_METATYPE(Labels)

class tst_ctimechart : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void autoScale_data();
    void autoScale();
    void window_data();
    void window();
    void minimumComesFromTheFirstSeries();
    void waves_data();
    void waves();
    void wavePointsKeepWholeNumbers();
    void geometry_data();
    void geometry();
    void labels_data();
    void labels();
    void render_data();
    void render();
};

void tst_ctimechart::cleanup() { nUnit = 0; }

void tst_ctimechart::autoScale_data()
{
    QTest::addColumn<float>("maxY");
    QTest::addColumn<float>("minY");
    QTest::addColumn<float>("scaledMin");
    QTest::addColumn<float>("scaledMax");
    QTest::addColumn<float>("tickStep");

    QTest::newRow("below one") << 0.8f << 0.0f << 0.0f << 1.0f << 0.1f;
    QTest::newRow("exactly one") << 1.0f << 0.5f << 0.0f << 1.0f << 0.1f;
    QTest::newRow("37.5 from 3.2") << 37.5f << 3.2f << 0.0f << 40.0f << 4.0f;
    QTest::newRow("255") << 255.0f << 0.0f << 0.0f << 260.0f << 26.0f;
    QTest::newRow("just above a multiple of ten") << 40.05f << 0.0f << 0.0f << 40.05f << 4.0f;
    QTest::newRow("multiple of ten kept") << 100.0f << 0.0f << 0.0f << 100.0f << 10.0f;
    QTest::newRow("negative minimum") << 123.0f << -17.0f << -10.0f << 130.0f << 14.0f;
}

void tst_ctimechart::autoScale()
{
    QFETCH(float, maxY);
    QFETCH(float, minY);
    QFETCH(float, scaledMin);
    QFETCH(float, scaledMax);
    QFETCH(float, tickStep);

    CTimeChart chart;
    chart.m_maxY = maxY;
    chart.m_minY = minY;
    chart.Auto_Scale();
    QCOMPARE(chart.m_minY, scaledMin);
    QCOMPARE(chart.m_maxY, scaledMax);
    QCOMPARE(chart.m_nYTickCount, 10);
    QCOMPARE(chart.m_fYTickStep, tickStep);
}

void tst_ctimechart::window_data()
{
    QTest::addColumn<float>("slope");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("lowerCountAfter");
    QTest::addColumn<float>("firstValue");
    QTest::addColumn<float>("lastValue");
    QTest::addColumn<float>("maxY");

    // Value i * slope is added as the i-th point; the window holds 2001 of them.
    QTest::newRow("2001 points, none dropped") << 1.0f << 2001 << -1 << 0.0f << 2000.0f << 2000.0f;
    QTest::newRow("2002nd point drops the first") << 1.0f << 2002 << -1 << 1.0f << 2001.0f << 2010.0f;
    QTest::newRow("nothing above zero left") << -1.0f << 2002 << -1 << -1.0f << -2001.0f << 260.0f;
    QTest::newRow("lowered count keeps the length") << 1.0f << 2003 << 2001 << 2.0f << 2002.0f << 2010.0f;
}

void tst_ctimechart::window()
{
    QFETCH(float, slope);
    QFETCH(int, adds);
    QFETCH(int, lowerCountAfter);
    QFETCH(float, firstValue);
    QFETCH(float, lastValue);
    QFETCH(float, maxY);

    CTimeChart chart;
    for (int i = 0; i < adds; ++i) {
        if (i == lowerCountAfter)
            chart.Set_Point_Count(10);
        chart.Add_Point(0, i * slope);
    }
    QCOMPARE(chart.m_lstCurve0.size(), 2001);
    QCOMPARE(chart.m_lstCurve0.first().y(), firstValue);
    QCOMPARE(chart.m_lstCurve0.last().y(), lastValue);
    QCOMPARE(chart.m_maxY, maxY);
    QVERIFY(chart.m_lstCurve1.isEmpty());
    QVERIFY(chart.m_lstCurve2.isEmpty());
}

void tst_ctimechart::minimumComesFromTheFirstSeries()
{
    CTimeChart chart;
    // No series chosen yet: there is no top to report.
    QCOMPARE(chart.Max_Y(), 0.0f);
    chart.Add_Point(2, 55);
    chart.Add_Point(2, 57);
    QCOMPARE(chart.m_minY, 0.0f);
    QCOMPARE(chart.m_maxY, 60.0f);

    chart.Add_Point(0, 55);
    chart.Add_Point(7, 58);
    QCOMPARE(chart.m_minY, 50.0f);
    QCOMPARE(chart.m_lstCurve2.size(), 3);
    QCOMPARE(chart.Max_Y(), 58.0f);
}

void tst_ctimechart::waves_data()
{
    QTest::addColumn<int>("waveCount");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("length");

    QTest::newRow("count never set") << 0 << 3 << 0;
    QTest::newRow("count 1") << 1 << 2 << 0;
    QTest::newRow("count 4, first three calls add") << 4 << 6 << 3;
}

void tst_ctimechart::waves()
{
    QFETCH(int, waveCount);
    QFETCH(int, calls);
    QFETCH(int, length);

    CTimeChart chart;
    chart.Set_Wave_Count(waveCount);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < calls; ++i)
            chart.Add_Wave_Point(1, 10 + i);
        QCOMPARE(chart.m_lstCurve1.size(), length);
        QVERIFY(chart.m_bCurve1);
        QVERIFY(!chart.m_bCurve0);
        QVERIFY(!chart.m_bCurve2);

        // Clearing starts the next wave.
        chart.Clear();
        QVERIFY(chart.m_lstCurve1.isEmpty());
        QVERIFY(!chart.m_bCurve1);
        QCOMPARE(chart.m_maxY, 1.0f);
    }
}

void tst_ctimechart::wavePointsKeepWholeNumbers()
{
    CTimeChart points;
    points.Add_Point(0, 40.05f);
    QCOMPARE(points.m_maxY, 40.05f);

    CTimeChart wave;
    wave.Set_Wave_Count(5);
    wave.Add_Wave_Point(0, 40.05f);
    QCOMPARE(wave.m_maxY, 40.0f);
}

void tst_ctimechart::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<float>("xStep");

    QTest::newRow("default") << QSize(400, 300) << 2000 << 390 << 300 << 0.1825f;
    QTest::newRow("resized") << QSize(617, 452) << 2000 << 615 << 450 << 0.295f;
    QTest::newRow("500 points") << QSize(400, 300) << 500 << 390 << 300 << 0.73f;
    QTest::newRow("count 0 refused") << QSize(400, 300) << 0 << 390 << 300 << 0.1825f;
    QTest::newRow("negative count refused") << QSize(400, 300) << -3 << 390 << 300 << 0.1825f;
}

void tst_ctimechart::geometry()
{
    QFETCH(QSize, size);
    QFETCH(int, pointCount);
    QFETCH(int, gridWidth);
    QFETCH(int, gridHeight);
    QFETCH(float, xStep);

    CTimeChart chart;
    QCOMPARE(chart.size(), QSize(400, 300));
    QCOMPARE(chart.windowTitle(), QStringLiteral("CTimeChart"));
    // A chart filled before it is first shown already has its geometry.
    QCOMPARE(chart.m_nGridWidth, 390);
    QCOMPARE(chart.m_fXStep, 0.1825f);
    chart.show();
    chart.resize(size);
    chart.Set_Point_Count(pointCount);
    QCOMPARE(chart.m_nGridWidth, gridWidth);
    QCOMPARE(chart.m_nGridHeight, gridHeight);
    QCOMPARE(chart.m_fXStep, xStep);
}

void tst_ctimechart::labels_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<bool>("yScale");
    QTest::addColumn<Labels>("expected");

    QTest::newRow("new chart") << 0 << false << true << defaultLabels("ft(d)", { "0", "1", "2" }, 125);
    QTest::newRow("metres") << 1 << false << true << defaultLabels("m(d)", { "0", "1", "2" }, 125);
    QTest::newRow("after scaling") << 2 << true << true
                                   << defaultLabels("ft(d)",
                                          { "0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                              "0.9", "1" },
                                          25);
    QTest::newRow("without y labels") << 0 << false << false
                                      << Labels { { "ft(d)", QRect(200, 340, 50, 20), Qt::AlignBottom },
                                             { "0.00", QRect(20, 271, 50, 25), Qt::AlignBottom },
                                             { "30.00", QRect(356, 271, 50, 25), Qt::AlignBottom } };
}

void tst_ctimechart::labels()
{
    QFETCH(int, unit);
    QFETCH(bool, autoScale);
    QFETCH(bool, yScale);
    QFETCH(Labels, expected);

    nUnit = unit;
    CTimeChart chart;
    if (autoScale)
        chart.Auto_Scale();
    chart.Set_YScale(yScale);
    if (!yScale) {
        QTest::ignoreMessage(QtDebugMsg, "----------------------timechart rec: \"0.00\"");
        QTest::ignoreMessage(QtDebugMsg, "----------------------timechart rec: \"30.00\"");
    }
    TextRecorder recorder;
    chart.render(&recorder);

    const QList<TextRecorder::Text> texts = recorder.texts();
    QCOMPARE(texts.size(), expected.size());
    for (int i = 0; i < texts.size(); ++i) {
        const Label &label = expected.at(i);
        const QPointF baseline = texts.at(i).baseline;
        QCOMPARE(texts.at(i).text, label.text);
        QCOMPARE(baseline.x(), qreal(label.rect.x()));
        // A text aligned to the top of its box sits in the box's upper half.
        const qreal middle = label.rect.top() + label.rect.height() / 2.0;
        if (label.vertical == Qt::AlignTop)
            QVERIFY2(baseline.y() > label.rect.top() && baseline.y() < middle, qPrintable(label.text));
        else
            QVERIFY2(baseline.y() > middle && baseline.y() <= label.rect.bottom(), qPrintable(label.text));
    }
}

void tst_ctimechart::render_data()
{
    QTest::addColumn<int>("marker1");
    QTest::addColumn<int>("marker2");
    QTest::addColumn<bool>("firstSeries");
    QTest::addColumn<bool>("flatRange");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("three series and the arrow") << 4 << 4 << true << false << true;
    QTest::newRow("second marker unset") << 4 << -1 << true << false << false;
    QTest::newRow("first marker unset") << -1 << 4 << true << false << false;
    QTest::newRow("first series empty") << 4 << 4 << false << false << false;
    QTest::newRow("range of zero width") << 4 << 4 << true << true << false;
}

void tst_ctimechart::render()
{
    QFETCH(int, marker1);
    QFETCH(int, marker2);
    QFETCH(bool, firstSeries);
    QFETCH(bool, flatRange);
    QFETCH(bool, arrow);

    // Ten points across the plot: 11 points per series, one every 36.5 pixels,
    // on a y range of 0 to 10 (25 pixels per unit above the axis at y = 275).
    CTimeChart chart;
    chart.Set_Point_Count(10);
    chart.Set_Wave_Count(100);
    chart.Set_XAxis(30, marker1, marker2);
    for (int i = 0; i < 11; ++i) {
        if (firstSeries)
            chart.Add_Wave_Point(0, 3);
        chart.Add_Wave_Point(1, 7);
        chart.Add_Wave_Point(2, 9);
    }
    if (flatRange)
        chart.Set_Origin(10, 10);
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRgb black = qRgb(0, 0, 0);
    QCOMPARE(image.pixel(100, 140), black);
    QCOMPARE(image.pixel(55, 140), QColor(Qt::darkGreen).rgb());
    QCOMPARE(image.pixel(100, 120), QColor(Qt::darkGreen).rgb());
    QCOMPARE(image.pixel(100, 275), QColor(Qt::yellow).rgb());

    const bool series = !flatRange;
    QCOMPARE(image.pixel(100, 200), series && firstSeries ? QColor(Qt::yellow).rgb() : black);
    QCOMPARE(image.pixel(100, 100), series ? QColor(Qt::red).rgb() : black);
    QCOMPARE(image.pixel(100, 50), series ? QColor(Qt::blue).rgb() : black);

    // The arrow head over point 4 (x = 171): tip at y = 20, top at y = 5.
    int redPixels = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 160; x < 182; ++x)
            redPixels += isRed(image.pixel(x, y));
    }
    QCOMPARE(redPixels > 0, arrow);
    if (arrow) {
        QVERIFY(isRed(image.pixel(166, 10)));
        QVERIFY(isRed(image.pixel(176, 10)));
        QVERIFY(isRed(image.pixel(171, 20)));
        QCOMPARE(image.pixel(169, 8), black);
        QCOMPARE(image.pixel(171, 24), black);
    }
}

QTEST_MAIN(tst_ctimechart)
#include "tst_ctimechart.moc"
