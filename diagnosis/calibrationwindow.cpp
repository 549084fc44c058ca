#include "calibrationwindow.h"

void CalibrationWindow::Start(qint64 nNowMs, unsigned int uSeconds)
{
    lstDistSample.clear();
    m_nSampleEndMs = nNowMs + qint64(uSeconds) * 1000;
}

CalibrationWindow::Outcome CalibrationWindow::Take(
    qint64 nNowMs, float fDistance, bool bWaitLaser, const CalibrationSettings &settings)
{
    if (nNowMs < m_nSampleEndMs) {
        lstDistSample << QString::number(fDistance, 'f', 3);
        return Outcome::Sampled;
    }
    if (bWaitLaser)
        return Outcome::Ignored;
    if (lstDistSample.isEmpty())
        return Outcome::Empty;
    return Stable(lstDistSample, settings.dError, settings.nMultiple) ? Outcome::Stable : Outcome::Unstable;
}

bool CalibrationWindow::Stable(const QStringList &lstSamples, double dError, int nMultiple)
{
    const double dJump = nMultiple * dError;
    for (int i = 1; i < lstSamples.size(); ++i) {
        const double dPrevious = lstSamples.at(i - 1).toDouble();
        const double dCurrent = lstSamples.at(i).toDouble();
        if (dCurrent < dPrevious - dJump || dCurrent > dPrevious + dJump)
            return false;
    }
    return true;
}

const char *Calibration_Outcome_Name(CalibrationWindow::Outcome outcome)
{
    switch (outcome) {
    case CalibrationWindow::Outcome::Sampled:
        return "Sampled";
    case CalibrationWindow::Outcome::Ignored:
        return "Ignored";
    case CalibrationWindow::Outcome::Empty:
        return "Empty";
    case CalibrationWindow::Outcome::Unstable:
        return "Unstable";
    case CalibrationWindow::Outcome::Stable:
        return "Stable";
    }
    return "?";
}
