#include "calibrationcsv.h"

#include <QDebug>
#include <QFile>
#include <QObject>
#include <QStringList>

namespace {

const QChar kSeparator = QLatin1Char(',');

QString csvLine(const QString &strFirst, const QString &strSecond)
{
    return strFirst + kSeparator + strSecond + kSeparator + QLatin1Char('\n');
}

} // namespace

QByteArray Calibration_Csv_Text(const QList<CalibrationRow> &lstRows)
{
    QString strText = csvLine(QStringLiteral("雷达测量值"), QStringLiteral("激光测量值"));
    for (const CalibrationRow &row : lstRows)
        strText += csvLine(Calibration_Text(Calibration_Value(row.strRadar)),
            Calibration_Text(Calibration_Value(row.strLaser)));
    return strText.toUtf8();
}

CsvRefusal Export_Calibration_Csv(const QString &strPath, const QList<CalibrationRow> &lstRows)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return CsvRefusal::CannotOpen;
    const QByteArray baText = Calibration_Csv_Text(lstRows);
    if (file.write(baText) != baText.size())
        return CsvRefusal::CannotOpen;
    return CsvRefusal::None;
}

CsvImport Parse_Calibration_Csv(const QByteArray &baText, int nPointCount)
{
    CsvImport result;
    QStringList lstLines = QString::fromUtf8(baText).split(QLatin1Char('\n'));
    // A line end closes a line; it does not open an empty one after it.
    if (lstLines.last().isEmpty())
        lstLines.removeLast();
    if (!lstLines.isEmpty())
        lstLines.removeFirst(); // the header, whatever it holds

    if (lstLines.size() != nPointCount || nPointCount > kMaxCalibrationPoints) {
        result.refusal = CsvRefusal::PointCountDiffers;
        return result;
    }

    QList<CalibrationRow> lstRows;
    for (QString strLine : lstLines) {
        if (strLine.endsWith(QLatin1Char('\r')))
            strLine.chop(1);
        qDebug() << strLine;
        const QStringList lstParts = strLine.split(kSeparator);
        if (lstParts.size() < 2 || Calibration_Value(lstParts[0]) == 0
            || Calibration_Value(lstParts[1]) == 0) {
            result.refusal = CsvRefusal::BadLine;
            return result;
        }
        lstRows.append({ lstParts[0], lstParts[1] });
    }
    result.rows = lstRows;
    return result;
}

CsvImport Import_Calibration_Csv(const QString &strPath, int nPointCount)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        CsvImport result;
        result.refusal = CsvRefusal::CannotOpen;
        return result;
    }
    return Parse_Calibration_Csv(file.readAll(), nPointCount);
}

QString Csv_Refusal_Message(CsvRefusal refusal)
{
    switch (refusal) {
    case CsvRefusal::None:
        break;
    case CsvRefusal::CannotOpen:
        return QObject::tr("打开标定文件失败!");
    case CsvRefusal::PointCountDiffers:
        return QObject::tr("标定文件中标定点数与界面上点数不相等，请重新设置标定点数!");
    case CsvRefusal::BadLine:
        return QObject::tr("标定导入文件错误，请选择正确的导入文件!");
    }
    return QString();
}

const char *Csv_Refusal_Name(CsvRefusal refusal)
{
    switch (refusal) {
    case CsvRefusal::None:
        return "None";
    case CsvRefusal::CannotOpen:
        return "CannotOpen";
    case CsvRefusal::PointCountDiffers:
        return "PointCountDiffers";
    case CsvRefusal::BadLine:
        return "BadLine";
    }
    return "?";
}
