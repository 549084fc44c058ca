#ifndef FANGZHEN_H
#define FANGZHEN_H

// The current simulation page: the 4 mA and 20 mA compensations, output mode
// and failure mode of the current output, and the simulated current. Operation
// owner code 2, HART only. Its table reads and writes the four parameters; by
// hand it adds the start of a simulation ("05 00", then "13 09" nested in the
// press), the simulated current and the stop.

#include "pagebase.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class fangzhen;
}

class fangzhen : public PageBase {
    Q_OBJECT
public:
    explicit fangzhen(QWidget *parent = nullptr);
    ~fangzhen() override;

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    Rs485Replies Rs485_Replies() const override { return Rs485Replies::Dropped; }

    void Parse_Read_Reply(QString strPayload);

private slots:
    void on_BTN_Start_Simulation_clicked();
    void on_BTN_Simulation_Output_clicked();

private:
    // The presses of the two buttons, run once the main window's poll is done.
    void Start_Or_Stop_Simulation();
    void Send_Simulation_Current();
    void Operation_Failed() override;
    // The two replies of a simulation's start: "05 00", then "13 09".
    void Simulation_Start_Reply(const QString &strPayload);
    // On: the current can be typed and sent, the button stops; off: the reverse.
    void Show_Simulation(bool bOn);

    Ui::fangzhen *ui;
    QString strSimulationHead;
    QString strCurrentHex;
    int nSimulation = 0;
};

#endif
