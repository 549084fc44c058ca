#ifndef JIBENDEFAULTS_H
#define JIBENDEFAULTS_H

// What the basic settings page shows after reading the simulated gauge's
// default parameters, on either road (only the tag differs).

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <utility>

// The first field that differs, as "name: shown, expected"; empty when all match.
inline QString jibenDefaultsMismatch(const QWidget *page, const QString &tag)
{
    const std::pair<const char *, QString> edits[] = {
        { "Min_Dist_Value", "10.000" },
        { "Max_Dist_Value", "1.000" },
        { "Near_Blanking_Value", "0.300" },
        { "Range_Value", "30.000" },
        { "Damping_Value", "5" },
        { "Sensor_Tag_Value", tag },
    };
    for (const auto &[name, expected] : edits) {
        const QString shown = page->findChild<QLineEdit *>(name)->text();
        if (shown != expected)
            return QStringLiteral("%1: %2, expected %3").arg(name, shown, expected);
    }
    // Echo algorithm 2, then the option block 01 00 01 00 01 00 00 00 00 (medium 1 is index 0).
    const std::pair<const char *, int> combos[] = {
        { "Echo_ALG_Value", 2 },
        { "Medium_Value", 0 },
        { "Level_Change_Rate_S_Value", 0 },
        { "Large_Angle_Repose_Value", 1 },
        { "Powder_Dust_Value", 0 },
        { "Low_DK_S_Value", 1 },
        { "Level_Change_Rate_L_Value", 0 },
        { "Agitated_Surface_Value", 0 },
        { "Foaming_Value", 0 },
        { "Low_DK_L_Value", 0 },
    };
    for (const auto &[name, expected] : combos) {
        const int shown = page->findChild<QComboBox *>(name)->currentIndex();
        if (shown != expected)
            return QStringLiteral("%1: %2, expected %3").arg(name).arg(shown).arg(expected);
    }
    return QString();
}

#endif
