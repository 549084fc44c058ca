#ifndef CALIBRATIONTABLE_H
#define CALIBRATIONTABLE_H

// The calibration table as the gauge takes it: rows of a radar and a laser
// value. The page copies its cells in, lets this class check and sort them
// and build the HART table write, and shows the rows it gives back.

#include "calibrationrow.h"

#include <QList>
#include <QString>

class CalibrationTable {
public:
    // In the order Check() tests them.
    enum class Refusal {
        None,
        TooManyRows, // more rows than the gauge holds (kMaxCalibrationPoints)
        ZeroValue, // a radar or laser value is 0, negative, empty or no number ("数据不能为0！")
        NotAscending // sorted by radar value, the laser values descend somewhere ("请按升序标定！")
    };

    CalibrationTable() = default;
    explicit CalibrationTable(const QList<CalibrationRow> &lstRows);

    const QList<CalibrationRow> &Rows() const { return m_lstRows; }

    // Whether the table may be written, checked before anything is sent.
    Refusal Check() const;
    // Sorts the rows by radar value, ascending; each laser value moves with
    // its radar value and rows of equal radar values keep their order. The
    // cells are rewritten with up to 6 significant digits.
    void Sort_By_Radar();
    // "99 09 00 NN " with the point count, then every radar value, then every
    // laser value, each as four little-endian bytes.
    QString Write_Command(int nPointCount) const;

    // The rows of a table read reply (payload as compact hex text): two bytes
    // not used, then per row the radar and the laser value; each cell shows
    // three decimals, a cell beyond the payload "0.000".
    static CalibrationTable From_Read_Reply(const QString &strPayload, int nPointCount);
    // Whether a table read reply carries every value of nPointCount rows.
    static bool Read_Reply_Complete(const QString &strPayload, int nPointCount);

private:
    QList<CalibrationRow> m_lstRows;
};

const char *Calibration_Refusal_Name(CalibrationTable::Refusal refusal);

#endif
