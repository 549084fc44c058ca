#include "gaugerequest.h"

namespace {

QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

QString hex16(quint16 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString GaugeRequest::kindName(Kind kind)
{
    switch (kind) {
    case HartProbe:
        return QStringLiteral("HartProbe");
    case HartRead:
        return QStringLiteral("HartRead");
    case HartWrite:
        return QStringLiteral("HartWrite");
    case HartInvalid:
        return QStringLiteral("HartInvalid");
    case ModbusRead:
        return QStringLiteral("ModbusRead");
    case ModbusWriteSingle:
        return QStringLiteral("ModbusWriteSingle");
    case ModbusWriteMultiple:
        return QStringLiteral("ModbusWriteMultiple");
    case ModbusInvalid:
        return QStringLiteral("ModbusInvalid");
    }
    return QString();
}

QString GaugeRequest::toString() const
{
    QString text = kindName(kind);
    switch (kind) {
    case HartProbe:
        break;
    case HartRead:
    case HartWrite:
        text += QLatin1Char(' ') + command;
        if (!data.isEmpty())
            text += QStringLiteral(" data ") + hex(data);
        break;
    case ModbusRead:
        text
            += QStringLiteral(" addr %1 reg %2 count %3").arg(address).arg(hex16(registerAddress)).arg(count);
        break;
    case ModbusWriteSingle:
    case ModbusWriteMultiple:
        text += QStringLiteral(" addr %1 func %2 reg %3 count %4 data %5")
                    .arg(address)
                    .arg(function)
                    .arg(hex16(registerAddress))
                    .arg(count)
                    .arg(hex(data));
        break;
    case HartInvalid:
    case ModbusInvalid:
        text += QStringLiteral(" (%1): %2").arg(reason, hex(raw));
        break;
    }
    return text;
}
