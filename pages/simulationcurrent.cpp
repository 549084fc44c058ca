#include "simulationcurrent.h"

#include "hexconv.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QObject>

bool Simulation_Current_Value(const QString &strText, float &fCurrent)
{
    float f = 0;
    if (Field_Float(strText, f) != FieldNumber::Valid || f < 0)
        return false;
    // A typed "-0" would otherwise reach the gauge with its sign bit set.
    fCurrent = f == 0 ? 0.0f : f;
    return true;
}

void Refuse_Simulation_Current() { Show_Message(QObject::tr("请输入有效的电流值！")); }

bool Simulation_Head_Valid(const QString &strPayload)
{
    if (strPayload.isEmpty() || strPayload.length() % 2 != 0)
        return false;
    for (const QChar c : strPayload)
        if (c.unicode() > 0x7f || Hex_Digit_Value(static_cast<char>(c.unicode())) < 0)
            return false;
    return true;
}

QString Simulation_Request(const QString &strHeadPayload, const QString &strCurrentData)
{
    return QStringLiteral("96 09 ") + Add_Hex_Spaces(strHeadPayload) + strCurrentData + QStringLiteral("03 ");
}

QString Stop_Simulation_Request() { return QStringLiteral("96 09 00 00 00 00 00 00 "); }
