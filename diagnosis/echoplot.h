#ifndef ECHOPLOT_H
#define ECHOPLOT_H

// The diagnosis page's plot of one read: the echo, filter and false-echo
// curves over the distance axis, or the material history over 12 hours, with
// two arrows at the effective and the real-time distance.
//
// The page deletes its previous plot, calls New_Echo_Plot with its form's
// plot `Wave`, keeps the result in m_pWavePlot, stores the returned point
// count back into nCurve_Point_Num and shows the plot.

class QCustomPlot;
class QWidget;

constexpr int kWaveBytes = 2000; // size of each curve array of the page
constexpr int kEchoPlotWidth = 481;
constexpr int kEchoPlotHeight = 341;

struct EchoCurveData {
    bool bRs485Road = false; // RS-485 sizes the value axis from the curve bytes
    bool bFeet = false; // the unit of the road in use is feet

    // Curves to draw: their box is checked and the gauge delivered them. A
    // curve that reported no data is left out although its box is checked
    // (and when the last curve of a read reports none, the read ends without
    // a drawing). On RS-485 the value axis follows the first curve drawn.
    // The history curve is drawn alone; with it no arrow is drawn.
    bool bEcho = false;
    bool bFilter = false;
    bool bFalseEcho = false;
    bool bHistory = false;

    // kWaveBytes bytes each, one amplitude per point; may be null when not drawn.
    const unsigned char *pEchoWave = nullptr;
    const unsigned char *pFilterWave = nullptr;
    const unsigned char *pFalseEchoWave = nullptr;
    const unsigned char *pHistoryWave = nullptr;

    int nCurvePoints = 0; // nCurve_Point_Num, as the gauge gave it
    int nHistoryPoints = 0; // nHistory_Curve_Point_Num
    double dRange = 0; // dxAxis_Range: the distance axis runs from 0 to it
    // Without a range the distance curves have no scale: they are not drawn,
    // and the distance axis spans the arrows.
    bool bRangeKnown = true;
    float fAvrDis = 0; // effective distance (red arrow)
    float fRealDis = 0; // real-time distance (black arrow)
    // A distance the gauge's reply did not carry whole gets no arrow.
    bool bAvrDisKnown = true;
    bool bRealDisKnown = true;
    int nWaveIndex = 0; // RS-485: bytes of the curve transferred last
};

// The number of points each distance curve is drawn with: a negative count is
// drawn as 0 points and a count above kWaveBytes as 853.
int Curve_Points_To_Draw(int nCurvePoints);

// Fills an empty plot: four graphs (echo red, filter blue, false echo green,
// history black), axes, ranges, labels and the arrows. Makes no replot call.
// Returns Curve_Points_To_Draw(data.nCurvePoints).
int Fill_Echo_Plot(QCustomPlot *pPlot, const EchoCurveData &data);

// A new plot of kEchoPlotWidth x kEchoPlotHeight at the top left of pWave,
// filled by Fill_Echo_Plot, still hidden. nCurvePoints receives the count
// the page keeps as nCurve_Point_Num.
QCustomPlot *New_Echo_Plot(QWidget *pWave, const EchoCurveData &data, int &nCurvePoints);

#endif
