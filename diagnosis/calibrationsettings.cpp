#include "calibrationsettings.h"

#include "fieldcheck.h"
#include "linkstate.h"

#include <climits>

namespace {

// Windows end by the time of day, so a window of a day or more never ends.
constexpr int kMaxWindowSeconds = 86400;

} // namespace

bool Calibration_Settings_Set()
{
    return !strStatisticalTime.isEmpty() && !strRangeOfError.isEmpty() && !strMultipleOfError.isEmpty();
}

CalibrationSettings Calibration_Settings()
{
    CalibrationSettings settings;
    settings.uSeconds = strStatisticalTime.toUInt(nullptr, 10);
    settings.dError = strRangeOfError.toFloat();
    settings.nMultiple = strMultipleOfError.toInt(nullptr, 10);
    return settings;
}

bool Statistical_Time_Valid(const QString &strText)
{
    int nSeconds = 0;
    return strText.isEmpty() || Whole_Number_In(strText, 0, kMaxWindowSeconds, nSeconds);
}

bool Range_Of_Error_Valid(const QString &strText)
{
    float fError = 0;
    return strText.isEmpty() || Non_Negative_Decimal(strText, fError);
}

bool Multiple_Of_Error_Valid(const QString &strText)
{
    int nMultiple = 0;
    return strText.isEmpty() || Whole_Number_In(strText, 0, INT_MAX, nMultiple);
}
