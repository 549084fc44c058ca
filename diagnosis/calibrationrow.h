#ifndef CALIBRATIONROW_H
#define CALIBRATIONROW_H

#include <QString>

// The gauge's table holds at most this many points: a table write of 30
// points fills the 255 data bytes of one HART frame.
constexpr int kMaxCalibrationPoints = 30;

// One row of the calibration table as its two cells show it. A missing cell
// is an empty text.
struct CalibrationRow {
    QString strRadar;
    QString strLaser;

    bool operator==(const CalibrationRow &other) const
    {
        return strRadar == other.strRadar && strLaser == other.strLaser;
    }
};

// A cell's text read as a decimal number (single precision, a point as the
// separator); 0 for an empty text or one that is no finite number.
float Calibration_Value(const QString &strCell);
// A value as the table and the files write it: up to 6 significant digits.
QString Calibration_Text(float fValue);

#endif
