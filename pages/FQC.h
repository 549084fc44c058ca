#ifndef FQC_H
#define FQC_H

// The factory check page: a read-only summary of 21 values for the final
// inspection, the 4 mA and 20 mA simulation and a picture of itself. Operation
// owner code 7, HART only. No window creates it; a window it registers with
// hands it the replies of owner code 7.

#include "pagebase.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QDateTime;
class QFileDialog;
class QLabel;
class QPixmap;

namespace Ui {
class FQC;
}

class FQC : public PageBase {
    Q_OBJECT
public:
    explicit FQC(QWidget *parent = nullptr);
    ~FQC() override;

    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    Rs485Replies Rs485_Replies() const override { return Rs485Replies::Dropped; }

    void Parse_Read_Reply(QString strPayload);

    // What the value label of read step nStep shows for the step's entry (the
    // decoded payload); nothing: the label keeps what it shows.
    static std::optional<QString> Shown_Text(int nStep, const QString &strEntry);
    // The name the picture's save dialog proposes: "Radar" and the time in the folder.
    static QString Proposed_Image_Name(const QString &strFolder, const QDateTime &time);
    // The program's folder, or the user's pictures folder when that cannot be written.
    static QString Image_Folder();
    // Saves the picture in the format of the name's suffix; a failure is shown.
    bool Save_Image(const QPixmap &pixmap, const QString &strFile);

private slots:
    void on_BTN_Start_Simulation_clicked();
    void on_BTN_Simulation_4mA_clicked();
    void on_BTN_Simulation_20mA_clicked();
    void on_BTN_Save_Simulation_Value_clicked();
    void on_BTN_Save_Image_clicked();

private:
    void Show_Hart_Values() override;
    // The presses of the simulation buttons, run once the main window's poll is done.
    void Start_Or_Stop_Simulation(bool bStart);
    void Simulate(const QString &strCurrentData);
    // The simulation runs while its current buttons are enabled.
    bool Simulating() const;
    void Show_Simulation(bool bOn);

    Ui::FQC *ui;
    QList<QLabel *> m_lstValueLabels; // in read order
    QString strSimulation4mA;
    QString strSimulation20mA;
    QPointer<QFileDialog> m_pSaveDialog;
};

#endif
