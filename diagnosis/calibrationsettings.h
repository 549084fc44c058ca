#ifndef CALIBRATIONSETTINGS_H
#define CALIBRATIONSETTINGS_H

// The three settings of the automatic calibration, kept as the texts the user
// typed in the settings dialog (strStatisticalTime, strRangeOfError,
// strMultipleOfError of the link state) and read afresh at every use.

#include <QString>

struct CalibrationSettings {
    unsigned int uSeconds = 0; // length of a statistics window
    double dError = 0; // error distance E
    int nMultiple = 0; // two successive samples may differ by nMultiple x E
};

// False while one of the three texts is empty: a run must not start then.
bool Calibration_Settings_Set();
// The settings as numbers; a text that is not a number reads as 0.
CalibrationSettings Calibration_Settings();

// The settings dialog accepts a text when it is empty (not configured) or a
// number of its kind: a whole number of seconds up to one day, a decimal
// error distance of 0 or more, a whole multiple of 0 or more.
bool Statistical_Time_Valid(const QString &strText);
bool Range_Of_Error_Valid(const QString &strText);
bool Multiple_Of_Error_Valid(const QString &strText);

#endif
