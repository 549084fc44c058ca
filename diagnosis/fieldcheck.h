#ifndef FIELDCHECK_H
#define FIELDCHECK_H

// What the dialogs of the diagnosis and calibration pages accept in a field,
// and how they refuse it.

#include <QString>

class QWidget;

// A finite decimal number of 0 or more, a point as the separator.
bool Non_Negative_Decimal(const QString &strText, float &fValue);
// A whole decimal number from nMin to nMax.
bool Whole_Number_In(const QString &strText, int nMin, int nMax, int &nValue);

// The refusal of a field that holds no acceptable number: a warning box
// titled "设置失败" / "Setup failed", in the language of the program.
void Warn_Invalid_Number(QWidget *pParent);

#endif
