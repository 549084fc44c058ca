#ifndef MIMA_H
#define MIMA_H

// The password dialog: checks a new six-character password against the one
// the service page last read from the gauge and hands the password record to
// the page, which writes it. The dialog itself sends nothing.
//
// Lifetime: the service page creates one dialog per press of its password
// button, without a parent, and keeps it in a QPointer<mima>. The dialog
// deletes itself when it closes (Qt::WA_DeleteOnClose, set here), so the
// pointer is null once it is gone.
//
// The record: seven bytes of hex text, "SS PP PP PP PP PP PP " (two upper-case
// digits and a blank each): the switch (00 off, 01 on), then the ASCII codes of
// the six characters. The page writes these bytes on both roads (over RS-485
// they begin the block of register 0x0034); the link state (strHartPassword,
// ucPassword, nPasswordSwitch) still holds the gauge's current password while
// the page writes, and the dialog never changes it.
//
// Outcome: Password_Switch_Sign is connected directly, so the page's slot runs
// inside the emit. Once the gauge has acknowledged the write (over HART:
// lastSendOutcome is SendOutcome::Acknowledged after the write's emit), the
// slot calls
//     mima::Store_Password_Record(str);
//     if (auto *pDialog = qobject_cast<mima *>(sender()))
//         pDialog->Password_Written();
// When the emit returns, a written record closes the dialog (with the notice
// "设置成功！重启设备生效！" on the HART road); otherwise the dialog comes back
// with the entry as typed, and the engine or the page has said what went wrong.
//
// When: an OK press goes to the runner the page gives the dialog
// (Set_Idle_Runner), which holds it while the link is busy with the main
// window's poll and runs it, checks and all, once the poll has ended. Without
// a runner the press is handled at once.

#include "idlerunner.h"

#include <QWidget>

namespace Ui {
class mima;
}

class mima : public QWidget {
    Q_OBJECT
public:
    explicit mima(QWidget *parent = nullptr);
    ~mima() override;

    // Called by the receiver of Password_Switch_Sign inside its slot.
    void Password_Written() { m_bWritten = true; }

    void Set_Idle_Runner(IdleRunner runner) { m_runner = std::move(runner); }

    // Puts the record the gauge has accepted into the link state, in the forms
    // the service page reads them in.
    static void Store_Password_Record(const QString &strRecord);

signals:
    void Password_Switch_Sign(QString str);

private slots:
    void on_BTN_OK_clicked();
    void on_BTN_Cancel_clicked();

private:
    // The OK press: checks the entry and hands the record to the page.
    void Set_Password();
    void Set_Enabled(bool bOn);
    // The notice that refuses the entry, or an empty text.
    QString Refusal(const QString &strEntry) const;
    // Hands the record to the page; false when the dialog was deleted meanwhile.
    bool Send_Record(const QString &strEntry);

    Ui::mima *ui;
    bool m_bWritten = false;
    IdleRunner m_runner;
};

#endif
