#include "calibrationtable.h"

#include "hexconv.h"
#include "valuecodec.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kReplyHeaderDigits = 4;
constexpr int kValueDigits = 8;

QString cellFromReply(const QString &strPayload, int nCell)
{
    const QString strHex = strPayload.mid(kReplyHeaderDigits + nCell * kValueDigits, kValueDigits);
    const float fValue = strHex.size() < kValueDigits ? 0.0f : Hex_To_Float(Reverse_Hex_Bytes(strHex));
    // A cell that is no number is shown as one the save refuses.
    return QString::number(std::isfinite(fValue) ? fValue : 0.0f, 'f', 3);
}

} // namespace

CalibrationTable::CalibrationTable(const QList<CalibrationRow> &lstRows)
    : m_lstRows(lstRows)
{
}

CalibrationTable::Refusal CalibrationTable::Check() const
{
    if (m_lstRows.size() > kMaxCalibrationPoints)
        return Refusal::TooManyRows;
    // A cell that is no number reads as 0, as an empty one does.
    for (const CalibrationRow &row : m_lstRows) {
        if (!(Calibration_Value(row.strRadar) > 0) || !(Calibration_Value(row.strLaser) > 0))
            return Refusal::ZeroValue;
    }
    // Sorted by radar value the radar column ascends by construction; what the
    // user can get wrong is a laser value that goes down as the radar goes up.
    CalibrationTable sorted(*this);
    sorted.Sort_By_Radar();
    const QList<CalibrationRow> &lstSorted = sorted.Rows();
    for (int i = 1; i < lstSorted.size(); ++i) {
        if (Calibration_Value(lstSorted.at(i).strLaser) < Calibration_Value(lstSorted.at(i - 1).strLaser))
            return Refusal::NotAscending;
    }
    return Refusal::None;
}

void CalibrationTable::Sort_By_Radar()
{
    QList<std::pair<float, float>> lstValues;
    for (const CalibrationRow &row : std::as_const(m_lstRows))
        lstValues.append({ Calibration_Value(row.strRadar), Calibration_Value(row.strLaser) });
    std::stable_sort(
        lstValues.begin(), lstValues.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_lstRows.clear();
    for (const auto &values : std::as_const(lstValues))
        m_lstRows.append({ Calibration_Text(values.first), Calibration_Text(values.second) });
}

QString CalibrationTable::Write_Command(int nPointCount) const
{
    QString strRadar;
    QString strLaser;
    for (const CalibrationRow &row : m_lstRows) {
        strRadar += Hart_Float_Data(Calibration_Text(Calibration_Value(row.strRadar)));
        strLaser += Hart_Float_Data(Calibration_Text(Calibration_Value(row.strLaser)));
    }
    // The point count keeps the lower-case digits the gauge has always seen.
    return QStringLiteral("99 09 00 %1 ").arg(nPointCount, 2, 16, QLatin1Char('0')) + strRadar + strLaser;
}

CalibrationTable CalibrationTable::From_Read_Reply(const QString &strPayload, int nPointCount)
{
    CalibrationTable table;
    for (int r = 0; r < nPointCount; ++r)
        table.m_lstRows.append({ cellFromReply(strPayload, 2 * r), cellFromReply(strPayload, 2 * r + 1) });
    return table;
}

bool CalibrationTable::Read_Reply_Complete(const QString &strPayload, int nPointCount)
{
    return strPayload.size() >= kReplyHeaderDigits + 2 * kValueDigits * nPointCount;
}

const char *Calibration_Refusal_Name(CalibrationTable::Refusal refusal)
{
    switch (refusal) {
    case CalibrationTable::Refusal::None:
        return "None";
    case CalibrationTable::Refusal::NotAscending:
        return "NotAscending";
    case CalibrationTable::Refusal::ZeroValue:
        return "ZeroValue";
    case CalibrationTable::Refusal::TooManyRows:
        return "TooManyRows";
    }
    return "?";
}
