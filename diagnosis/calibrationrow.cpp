#include "calibrationrow.h"

#include <cmath>

float Calibration_Value(const QString &strCell)
{
    bool ok = false;
    const float f = strCell.toFloat(&ok);
    return ok && std::isfinite(f) ? f : 0.0f;
}

QString Calibration_Text(float fValue) { return QString::number(fValue, 'g', 6); }
