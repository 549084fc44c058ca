#ifndef JULI_H
#define JULI_H

// The distance calibration page (owner code 5, HART only): the gauge's
// calibration table of radar and laser values, its point count, the save
// that sorts the table by radar value and writes it column by column, the
// automatic calibration that takes radar values from the gauge's distance
// once it holds steady, and the table as a CSV file.

#include "calibrationrow.h"
#include "calibrationwindow.h"
#include "pagebase.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>

class CalibrationTable;
class QContextMenuEvent;
class QInputDialog;
class QStandardItemModel;
class QTableView;
class peizhi;

namespace Ui {
class juli;
}

class juli : public PageBase {
    Q_OBJECT
public:
    explicit juli(QWidget *parent = nullptr);
    ~juli() override;

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    Rs485Replies Rs485_Replies() const override { return Rs485Replies::DecodedAsIdle; }

    void Parse_Read_Reply(QString strPayload);
    void Input_Laser_Value();

    // The main window gave up on a distance poll of the automatic calibration.
    void Auto_Calibration_Given_Up();

    // The table as its cells show it, a missing cell as an empty text.
    QList<CalibrationRow> Table_Rows() const;
    // The CSV file of the table; the hidden buttons ask for the file name.
    void Export_Table(const QString &strPath);
    void Import_Table(const QString &strPath);

signals:
    void Auto_Calibration_Temp_Signal(int flag);

public slots:
    void on_BTN_Points_Save_clicked();
    void on_BTN_Clear_Data_clicked();
    void on_BTN_Configure_clicked();
    void on_BTN_Auto_calibration_clicked();
    void on_BTN_Export_Excel_clicked();
    void on_BTN_Import_Excel_clicked();
    void Delete_Data_Slot();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void Operation_Failed() override;

private:
    void Table_Read_Reply(const QString &strPayload);
    void Take_Sample(const QString &strPayload);
    void Laser_Value_Given(const QString &strText);
    void Show_Rows(const QList<CalibrationRow> &lstRows);
    void Set_Cell(int nRow, int nColumn, const QString &strText);
    // Shows why the table cannot be written; true when it can.
    bool Table_Accepted(const CalibrationTable &table);
    // Writes the table sorted and shows it so; false when the write was given up.
    bool Write_Table(const CalibrationTable &table);
    bool Write_Point_Count(int nCount);
    // The presses of BTN_Points_Save and BTN_Auto_calibration, run once the
    // main window's poll is done.
    void Save_Point_Count();
    void Switch_Auto_Calibration(bool bStop);
    void Stop_Auto_Calibration();
    void End_Auto_Calibration();
    void Set_Run_Widgets_Enabled(bool bOn);
    void Start_Sample_Window();
    void Show_Too_Many_Points();
    int Point_Count() const;

    Ui::juli *ui;
    float fRadarValue[33] = {};
    float fLaserValue[33] = {};
    QTableView *m_pCalibrationView = nullptr;
    QStandardItemModel *m_pCalibrationModel = nullptr;
    QPointer<peizhi> m_pConfigDlg;
    QPointer<QInputDialog> m_pLaserDlg;
    CalibrationWindow m_sampleWindow;
    QElapsedTimer m_clock; // monotonic: a window must not end by the time of day
    int bAutoCalibration = 0;
    int nCalibratedRows = 0;
    int bWaitLaser = 0;
    // A run is being started or stopped: the main window waits inside the
    // signal, and a second click that arrives there must not switch it back,
    // nor a Read replace the run's rows before the stop has written them.
    bool m_bRunSwitching = false;
    // The pages are locked: an operation runs, or a press (the stop, Save)
    // waits for the run's distance poll to end. The reply to that poll ends no
    // window, or the laser value of its point would be asked for while the
    // press writes the table without it.
    bool m_bLocked = false;
};

#endif
