#ifndef CALIBRATIONWINDOW_H
#define CALIBRATIONWINDOW_H

// One statistics window of the automatic calibration. The gauge's distance
// is sampled until the window's time is over; the reply that finds it over
// decides whether the distance held steady: every two successive samples
// within M x E of each other. Times are milliseconds of a monotonic clock.

#include "calibrationsettings.h"

#include <QString>
#include <QStringList>

class CalibrationWindow {
public:
    enum class Outcome {
        Sampled, // inside the window: the distance is one more sample
        Ignored, // over, but the laser value of the last row is still asked
        Empty, // over without a single sample: nothing to take
        Unstable, // over, and the distance moved more than allowed
        Stable // over, and Last_Sample() is the row's radar value
    };

    // A new window of uSeconds from nNowMs, without samples.
    void Start(qint64 nNowMs, unsigned int uSeconds);
    void Clear() { lstDistSample.clear(); }
    // One "90 09" distance; bWaitLaser: the window may not end now (the laser
    // value dialog is open, or another operation is about to use the line).
    Outcome Take(qint64 nNowMs, float fDistance, bool bWaitLaser, const CalibrationSettings &settings);

    QString Last_Sample() const { return lstDistSample.isEmpty() ? QString() : lstDistSample.last(); }
    const QStringList &Samples() const { return lstDistSample; }

    // Whether every two successive samples lie within nMultiple x dError.
    static bool Stable(const QStringList &lstSamples, double dError, int nMultiple);

private:
    QStringList lstDistSample; // each with three decimals, as the row takes it
    qint64 m_nSampleEndMs = 0;
};

const char *Calibration_Outcome_Name(CalibrationWindow::Outcome outcome);

#endif
