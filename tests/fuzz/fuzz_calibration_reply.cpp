// The calibration page's replies: the point count of "55 06" and the table
// of "99 09", from any payload. The count is one byte or refused; a table
// shows exactly the asked rows, every cell a number with three decimals; a
// reply that carries every value decodes without the "0.000" of a cell
// beyond its end.

#include "calibrationtable.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    // The first byte chooses the page's point count (0 to 32: the combo's range).
    const int nPointCount = pData[0] % 33;
    const QByteArray baPayload(reinterpret_cast<const char *>(pData + 1), static_cast<qsizetype>(nSize - 1));
    const QString strPayload = QString::fromLatin1(baPayload.toHex());

    const int nCount = Hart_Code(strPayload);
    if (nCount < -1 || nCount > 255 || (nCount == -1) != baPayload.isEmpty())
        std::abort();

    const bool bComplete = CalibrationTable::Read_Reply_Complete(strPayload, nPointCount);
    if (bComplete != (baPayload.size() >= 2 + 8 * nPointCount))
        std::abort();
    const CalibrationTable table = CalibrationTable::From_Read_Reply(strPayload, nPointCount);
    if (table.Rows().size() != nPointCount)
        std::abort();
    for (const CalibrationRow &row : table.Rows()) {
        for (const QString &strCell : { row.strRadar, row.strLaser }) {
            bool ok = false;
            strCell.toDouble(&ok);
            const int nPoint = strCell.indexOf(QLatin1Char('.'));
            if (!ok || nPoint < 0 || strCell.size() - nPoint != 4)
                std::abort();
        }
    }
    // Whatever the gauge sent, the save's check and sort take the table.
    CalibrationTable sorted(table);
    sorted.Check();
    sorted.Sort_By_Radar();
    if (sorted.Rows().size() != nPointCount)
        std::abort();
    return 0;
}
