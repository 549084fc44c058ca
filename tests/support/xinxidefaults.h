#ifndef XINXIDEFAULTS_H
#define XINXIDEFAULTS_H

// The information page's two read chains, and what it shows after reading the
// simulated gauge's defaults on either road.

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

// The requests of each chain, as requestText() writes them.
inline QStringList xinxiHartChain() { return { "R 48 A0", "R 51 00", "R 52 00", "R 53 00", "R 47 A0" }; }
inline QStringList xinxi485Chain()
{
    return { "03 0100", "03 000c", "03 0025", "03 0026", "03 0027", "03 006a", "03 006b", "03 0028" };
}

// Sensor type, serial number, software and UI version, in form order.
inline QStringList xinxiTexts(const QWidget *page)
{
    QStringList texts;
    for (const char *name :
        { "Sensor_Type_Value", "Serial_Num_Value", "SW_Version_Value", "UI_Version_Value" })
        texts << page->findChild<QLineEdit *>(name)->text();
    return texts;
}

inline QDate xinxiDate(const QWidget *page)
{
    return page->findChild<QDateEdit *>("Production_Date_Value")->date();
}

inline QStringList xinxiHartDefaults() { return { "SG-120H", "KV1234567", "V2.31", "UI1.40" }; }
inline QDate xinxiHartDefaultDate() { return QDate(2024, 3, 15); }
inline QStringList xinxi485Defaults() { return { "SG-120R", "KV7654321", "V2.28", "UI1.38" }; }
inline QDate xinxi485DefaultDate() { return QDate(2023, 7, 5); } // the gauge holds "2023-7-5"

#endif
