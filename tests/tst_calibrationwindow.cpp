// The statistics window of the automatic calibration: which distances it
// samples, when it is over, and whether the distance held steady.

#include "calibrationwindow.h"

#include <QtTest>

using Outcomes = QStringList;

namespace {

struct Reply {
    qint64 nAtMs;
    float fDistance;
};

} // namespace

Q_DECLARE_METATYPE(QList<Reply>)

class tst_CalibrationWindow : public QObject {
    Q_OBJECT

private slots:
    void window_data();
    void window();
};

void tst_CalibrationWindow::window_data()
{
    QTest::addColumn<unsigned int>("seconds");
    QTest::addColumn<double>("error");
    QTest::addColumn<int>("multiple");
    QTest::addColumn<bool>("waitLaser");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<Outcomes>("outcomes");
    QTest::addColumn<QString>("lastSample");

    // T = 10, E = 0.005, M = 2: successive samples may differ by 0.01.
    QTest::newRow("steady samples: the last one is taken")
        << 10u << double(0.005f) << 2 << false
        << QList<Reply> { { 2100, 1.234f }, { 4200, 1.236f }, { 6300, 1.241f }, { 10500, 9.0f } }
        << Outcomes { "Sampled", "Sampled", "Sampled", "Stable" } << "1.241";
    QTest::newRow("one jump too many")
        << 10u << double(0.005f) << 2 << false
        << QList<Reply> { { 2100, 1.234f }, { 4200, 1.250f }, { 10500, 1.25f } }
        << Outcomes { "Sampled", "Sampled", "Unstable" } << "1.250";
    QTest::newRow("a single sample is steady")
        << 3u << 0.005 << 2 << false << QList<Reply> { { 2100, 4.5f }, { 4200, 4.6f } }
        << Outcomes { "Sampled", "Stable" } << "4.500";
    QTest::newRow("no sample in the window: nothing to take")
        << 2u << 0.005 << 2 << false << QList<Reply> { { 2100, 4.5f } } << Outcomes { "Empty" } << "";
    QTest::newRow("T = 0 is over at once")
        << 0u << 0.005 << 2 << false << QList<Reply> { { 0, 4.5f } } << Outcomes { "Empty" } << "";
    QTest::newRow("E = 0 takes only identical samples")
        << 10u << 0.0 << 2 << false << QList<Reply> { { 2100, 2.0f }, { 4200, 2.0004f }, { 10500, 2.0f } }
        << Outcomes { "Sampled", "Sampled", "Stable" } << "2.000";
    QTest::newRow("the 3-decimal texts are compared")
        << 10u << 0.0 << 2 << false << QList<Reply> { { 2100, 2.0f }, { 4200, 2.0006f }, { 10500, 2.0f } }
        << Outcomes { "Sampled", "Sampled", "Unstable" } << "2.001";
    QTest::newRow("over while the laser value is asked")
        << 1u << 0.005 << 2 << true << QList<Reply> { { 500, 1.0f }, { 2100, 1.0f }, { 4200, 1.0f } }
        << Outcomes { "Sampled", "Ignored", "Ignored" } << "1.000";
}

void tst_CalibrationWindow::window()
{
    QFETCH(unsigned int, seconds);
    QFETCH(double, error);
    QFETCH(int, multiple);
    QFETCH(bool, waitLaser);
    QFETCH(QList<Reply>, replies);
    QFETCH(Outcomes, outcomes);
    QFETCH(QString, lastSample);

    CalibrationSettings settings;
    settings.uSeconds = seconds;
    settings.dError = error;
    settings.nMultiple = multiple;
    CalibrationWindow window;
    // The monotonic clock need not start at zero.
    const qint64 nStart = 123456;
    window.Start(nStart, seconds);
    Outcomes got;
    for (const Reply &reply : replies)
        got << Calibration_Outcome_Name(
            window.Take(nStart + reply.nAtMs, reply.fDistance, waitLaser, settings));
    QCOMPARE(got, outcomes);
    QCOMPARE(window.Last_Sample(), lastSample);
}

QTEST_MAIN(tst_CalibrationWindow)
#include "tst_calibrationwindow.moc"
