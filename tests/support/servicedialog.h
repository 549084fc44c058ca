#ifndef SERVICEDIALOG_H
#define SERVICEDIALOG_H

// The password dialogs the service page has open, for the tests that type
// into them.

#include "mima.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

inline QList<mima *> openPasswordDialogs()
{
    QList<mima *> list;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<mima *>(w); d && d->isVisible())
            list << d;
    return list;
}

// Types the entry and chooses the switch; returns the dialog's OK button.
inline QPushButton *fillPasswordDialog(mima *dialog, const QString &entry, int switchIndex)
{
    dialog->findChild<QLineEdit *>("Password_Value")->setText(entry);
    dialog->findChild<QComboBox *>("Password_Switch")->setCurrentIndex(switchIndex);
    return dialog->findChild<QPushButton *>("BTN_OK");
}

#endif
