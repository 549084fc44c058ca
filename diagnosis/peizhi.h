#ifndef PEIZHI_H
#define PEIZHI_H

// The settings dialog of the automatic calibration: statistics window,
// error distance and allowed multiple of it. OK checks the three texts and
// stores them in the link state's settings (strStatisticalTime,
// strRangeOfError, strMultipleOfError), where the calibration page reads them
// at each use (calibrationsettings.h); Cancel puts the fields back. Either
// closes the dialog, which then deletes itself.
//
// The page creates one per press, without a parent, connects
// Show_Message_Signal to the program's message box and shows it (not modal).

#include <QWidget>

namespace Ui {
class peizhi;
}

class peizhi : public QWidget {
    Q_OBJECT
public:
    explicit peizhi(QWidget *parent = nullptr);
    ~peizhi() override;

signals:
    // A notice for the program's message box (Show_Message).
    void Show_Message_Signal(QString str);

private slots:
    void on_BTN_Cancel_clicked();
    void on_BTN_OK_clicked();

private:
    void Show_Settings();

    Ui::peizhi *ui;
};

#endif
