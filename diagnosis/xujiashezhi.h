#ifndef XUJIASHEZHI_H
#define XUJIASHEZHI_H

// The false-echo dialog: the user picks an operation (create, update, delete,
// edit) and its values; the dialog checks them and hands the operation to the
// diagnosis page, which writes it to the gauge. The dialog sends nothing.
//
// How the page uses it, one dialog per press of its button:
//
//   m_pFalseEchoDlg = new xujiashezhi;             // deletes itself when closed
//   connect(m_pFalseEchoDlg, &xujiashezhi::FalseEcho_Settings_Sign, ...);     // HART
//   connect(m_pFalseEchoDlg, &xujiashezhi::FalseEcho_Settings_485_Sign, ...); // RS-485
//   m_pFalseEchoDlg->Set_FalseEcho_Block(ucFalseEchoBlock);   // or Set_FalseEcho_485
//   m_pFalseEchoDlg->show();
//
// Outcome: the page's slot runs inside the dialog's emit. Before it returns
// it tells the dialog whether the gauge took the write, with
// Set_Write_Outcome(true) (m_pFalseEchoDlg, or the sender). The dialog shows
// "修改成功！" only then; without that call the write counts as failed and the
// dialog says nothing more, since the page or the main window has reported the
// failure. Either way the dialog closes (and is deleted) after the emit.
//
// When: an OK press goes to the runner the page gives the dialog
// (Set_Idle_Runner), which holds it while the main window's poll waits for
// the gauge and runs it, checks and all, once the poll has ended. Without a
// runner the press is handled at once.

#include "falseset.h"
#include "idlerunner.h"

#include <QString>
#include <QWidget>

namespace Ui {
class xujiashezhi;
}

class QLineEdit;

class xujiashezhi : public QWidget {
    Q_OBJECT
public:
    explicit xujiashezhi(QWidget *parent = nullptr);
    ~xujiashezhi() override;

    // The values of register 0x60 (RS-485 road), of which the gauge sent the
    // first nKnown in this order; the others are offered empty.
    void Set_FalseEcho_485(float fStart, int nStartAmplitude, float fEnd, int nEndAmplitude, int nKnown = 4);
    // The 17 data bytes of the reply to "3A A0 03 " (HART road).
    void Set_FalseEcho_Block(const unsigned char *pBlock);
    void Set_Enabled(bool bOn);
    // The outcome channel: see above.
    void Set_Write_Outcome(bool bAcknowledged);
    void Set_Idle_Runner(IdleRunner runner) { m_runner = std::move(runner); }

public slots:
    void on_FalseEcho_Settings_currentIndexChanged(int index);

signals:
    // The whole HART inner command, as hex text ("3A A0 02 ").
    void FalseEcho_Settings_Sign(QString str);
    void FalseEcho_Settings_485_Sign(
        FalseSet type, float fStartDis, int nStartAmp, float fEndDis, int nEndAmp);
    // Never emitted: the page does the talking.
    void Com_Write_Signal();
    void Read_Save_Temp_Signal(int flag);

private slots:
    void on_BTN_OK_clicked();
    void on_BTN_Cancel_clicked();

private:
    // The OK press: checks the fields and hands the operation to the page.
    void Hand_Over();
    bool Fields_Valid();
    QString Hart_Command() const;
    void Emit_485();
    QList<QLineEdit *> Shown_Fields() const;

    Ui::xujiashezhi *ui;
    FalseSet eFalseSet = FalseSet_New;
    float fStartDis = 0;
    int nStartAmp = 0;
    float fEndDis = 0;
    int nEndAmp = 0;
    int nValuesKnown = 4; // of the four above, in their order
    bool bWriteAcknowledged = false;
    IdleRunner m_runner;
};

#endif
