#include "fieldcheck.h"

#include "linkstate.h"

#include <QMessageBox>

#include <cmath>

bool Non_Negative_Decimal(const QString &strText, float &fValue)
{
    bool ok = false;
    fValue = strText.toFloat(&ok);
    return ok && std::isfinite(fValue) && fValue >= 0;
}

bool Whole_Number_In(const QString &strText, int nMin, int nMax, int &nValue)
{
    bool ok = false;
    nValue = strText.toInt(&ok, 10);
    return ok && nValue >= nMin && nValue <= nMax;
}

void Warn_Invalid_Number(QWidget *pParent)
{
    if (comInfo.nLanguage == 1)
        QMessageBox::warning(pParent, QStringLiteral("设置失败"), QStringLiteral("输入的数值无效！"));
    else
        QMessageBox::warning(pParent, QStringLiteral("Setup failed"),
            QStringLiteral("The entered value is not a valid number!"));
}
