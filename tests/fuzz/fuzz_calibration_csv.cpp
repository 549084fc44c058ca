// Calibration CSV import: any bytes, any point count. An accepted import has
// exactly the asked number of rows, every value a non-zero finite number, and
// what it exports reads back to the table the export wrote.

#include "calibrationcsv.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    // The first byte chooses the page's point count (0 to 31: one past the limit).
    const int nPointCount = pData[0] % (kMaxCalibrationPoints + 2);
    const QByteArray baText(reinterpret_cast<const char *>(pData + 1), static_cast<qsizetype>(nSize - 1));

    const CsvImport result = Parse_Calibration_Csv(baText, nPointCount);
    if (result.refusal != CsvRefusal::None) {
        if (!result.rows.isEmpty())
            std::abort();
        return 0;
    }
    if (result.rows.size() != nPointCount || nPointCount > kMaxCalibrationPoints)
        std::abort();
    for (const CalibrationRow &row : result.rows) {
        for (const QString &strCell : { row.strRadar, row.strLaser }) {
            const float f = Calibration_Value(strCell);
            if (f == 0 || !std::isfinite(f))
                std::abort();
        }
    }

    const QByteArray baExported = Calibration_Csv_Text(result.rows);
    const CsvImport again = Parse_Calibration_Csv(baExported, nPointCount);
    if (again.refusal != CsvRefusal::None || again.rows.size() != nPointCount)
        std::abort();
    for (int i = 0; i < nPointCount; ++i) {
        const CalibrationRow &row = result.rows[i];
        const CalibrationRow expected { Calibration_Text(Calibration_Value(row.strRadar)),
            Calibration_Text(Calibration_Value(row.strLaser)) };
        if (!(again.rows[i] == expected))
            std::abort();
    }
    if (Calibration_Csv_Text(again.rows) != baExported)
        std::abort();
    return 0;
}
