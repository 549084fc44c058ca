#ifndef CALIBRATIONCSV_H
#define CALIBRATIONCSV_H

// The calibration table as a CSV file, UTF-8 without byte-order mark:
//
//   雷达测量值,激光测量值,
//   1.5,1.52,
//   3.2,3.25,
//
// Every field is followed by a comma. The export writes each value with up to
// 6 significant digits and LF line ends; the import takes LF or CRLF, skips
// the first line unseen and keeps the texts of the cells exactly as the file
// holds them.

#include "calibrationrow.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class CsvRefusal {
    None,
    CannotOpen, // the file cannot be opened (either direction)
    PointCountDiffers, // the data lines are not as many as the page's points
    BadLine // a line without two fields, or a radar or laser value that is 0 or no number
};

struct CsvImport {
    CsvRefusal refusal = CsvRefusal::None;
    QList<CalibrationRow> rows; // empty unless accepted
};

// The file's whole text for these rows.
QByteArray Calibration_Csv_Text(const QList<CalibrationRow> &lstRows);
// Writes the file (truncating it); CannotOpen or None.
CsvRefusal Export_Calibration_Csv(const QString &strPath, const QList<CalibrationRow> &lstRows);

// Reads a file's text; accepted only with exactly nPointCount data lines.
CsvImport Parse_Calibration_Csv(const QByteArray &baText, int nPointCount);
CsvImport Import_Calibration_Csv(const QString &strPath, int nPointCount);

// The notice the page shows for a refusal (context QObject); empty for None.
QString Csv_Refusal_Message(CsvRefusal refusal);
// For the debug stream.
const char *Csv_Refusal_Name(CsvRefusal refusal);

#endif
