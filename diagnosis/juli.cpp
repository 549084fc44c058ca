#include "juli.h"
#include "ui_juli.h"

#include "calibrationcsv.h"
#include "calibrationsettings.h"
#include "calibrationtable.h"
#include "hexconv.h"
#include "linkstate.h"
#include "peizhi.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kOwnerCode = 5;
constexpr int kViewWidth = 446;
constexpr int kViewHeight = 301;
constexpr int kColumnWidth = 220;
constexpr int kBetweenReadsMs = 100;
constexpr int kAfterTableWriteMs = 700;
constexpr int kAfterCountWriteMs = 200;

const QString kPointCountCommand = QStringLiteral("55 06 ");
const QString kTableCommand = QStringLiteral("99 09 ");

// The point count in the lower-case digits the gauge has always been sent.
QString countByte(int nCount) { return QStringLiteral("%1 ").arg(nCount, 2, 16, QLatin1Char('0')); }

bool isDistanceReply()
{
    return cmdInfo.lstCommand.size() >= 2 && cmdInfo.lstCommand.at(0) == QLatin1String("90")
        && cmdInfo.lstCommand.at(1) == QLatin1String("09");
}

} // namespace

juli::juli(QWidget *parent)
    : PageBase(kOwnerCode, parent)
    , ui(new Ui::juli)
{
    ui->setupUi(this);
    m_lstHartChain = { kPointCountCommand, kTableCommand };
    m_clock.start();

    m_pCalibrationModel = new QStandardItemModel(0, 2, this);
    m_pCalibrationModel->setHeaderData(0, Qt::Horizontal, QObject::tr("雷达测量值"), Qt::EditRole);
    m_pCalibrationModel->setHeaderData(1, Qt::Horizontal, QObject::tr("激光测量值"), Qt::EditRole);
    m_pCalibrationView = new QTableView(ui->tableView);
    m_pCalibrationView->setModel(m_pCalibrationModel);
    m_pCalibrationView->resize(kViewWidth, kViewHeight);
    m_pCalibrationView->setColumnWidth(0, kColumnWidth);
    m_pCalibrationView->setColumnWidth(1, kColumnWidth);
    // The row numbers take room too: both columns share what is left rather
    // than hide part of the laser column behind a scroll bar.
    m_pCalibrationView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pCalibrationView->setStyleSheet(QStringLiteral("font:15px;"));

    // Complete, but not offered: nothing shows them again.
    ui->BTN_Export_Excel->hide();
    ui->BTN_Import_Excel->hide();
}

juli::~juli() { delete ui; }

// --- the table -------------------------------------------------------------------------

int juli::Point_Count() const { return ui->Points_Value->currentIndex(); }

QList<CalibrationRow> juli::Table_Rows() const
{
    QList<CalibrationRow> lstRows;
    for (int r = 0; r < m_pCalibrationModel->rowCount(); ++r) {
        const QStandardItem *pRadar = m_pCalibrationModel->item(r, 0);
        const QStandardItem *pLaser = m_pCalibrationModel->item(r, 1);
        lstRows.append({ pRadar ? pRadar->text() : QString(), pLaser ? pLaser->text() : QString() });
    }
    return lstRows;
}

void juli::Show_Rows(const QList<CalibrationRow> &lstRows)
{
    m_pCalibrationModel->removeRows(0, m_pCalibrationModel->rowCount());
    for (int r = 0; r < lstRows.size(); ++r) {
        Set_Cell(r, 0, lstRows.at(r).strRadar);
        Set_Cell(r, 1, lstRows.at(r).strLaser);
    }
}

void juli::Set_Cell(int nRow, int nColumn, const QString &strText)
{
    m_pCalibrationModel->setItem(nRow, nColumn, new QStandardItem(strText));
}

void juli::Show_Too_Many_Points() { Show_Message(QObject::tr("标定点数不能超过30！")); }

bool juli::Table_Accepted(const CalibrationTable &table)
{
    const CalibrationTable::Refusal refusal = table.Check();
    qDebug() << "calibration table check:" << Calibration_Refusal_Name(refusal);
    switch (refusal) {
    case CalibrationTable::Refusal::None:
        return true;
    case CalibrationTable::Refusal::TooManyRows:
        Show_Too_Many_Points();
        break;
    case CalibrationTable::Refusal::ZeroValue:
        Show_Message(QObject::tr("数据不能为0！"));
        break;
    case CalibrationTable::Refusal::NotAscending:
        Show_Message(QObject::tr("请按升序标定！"));
        break;
    }
    return false;
}

// --- read --------------------------------------------------------------------------------

void juli::Start_Read()
{
    ui->Sensor_Tag_Value->setText(Sensor_Tag_Text());
    Read_Parameters();
}

void juli::Read_Parameters()
{
    // A run's rows and typed laser values reach the gauge at its stop, which
    // first waits for the polls to end; the gauge's table read before the stop
    // has written would put its old rows in their place.
    if (bAutoCalibration != 0 || m_bRunSwitching)
        return;
    Run_Read_Operation();
    nLongWait = 0;
}

void juli::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) { Parse_Read_Reply(strPayload); }

void juli::Parse_Read_Reply(QString strPayload)
{
    qDebug() << strPayload;
    if (bAutoCalibration != 0) {
        // During a run the page reads no table: only distances are its replies.
        if (isDistanceReply())
            Take_Sample(strPayload);
        return;
    }
    Table_Read_Reply(strPayload);
}

void juli::Table_Read_Reply(const QString &strPayload)
{
    const int nCount = m_nReadStep == 0 ? Hart_Code(strPayload) : Point_Count();
    const bool bComplete
        = m_nReadStep == 0 ? nCount >= 0 : CalibrationTable::Read_Reply_Complete(strPayload, nCount);
    if (!bComplete) {
        qDebug() << "reply too short for step" << m_nReadStep;
        Reply_Fits_No_Step();
        return;
    }
    if (!Accept_Hart_Reply())
        return;

    if (m_nReadStep == 0) {
        if (nCount > kMaxCalibrationPoints) {
            nRecvPage = 8;
            m_nReadStep = 0;
            Close_Bracket();
            Show_Too_Many_Points();
            return;
        }
        Select_Index(ui->Points_Value, nCount);
        m_nReadStep = 1;
        Sleep_MSec(kBetweenReadsMs);
        // At 1200 baud a long table takes longer than the usual time-out.
        nLongWait = 1;
        Send_Hart_Read(QStringLiteral("99 09 00 ") + countByte(nCount));
        nLongWait = 0;
        return;
    }

    Show_Rows(CalibrationTable::From_Read_Reply(strPayload, nCount).Rows());
    nRecvPage = 8;
    m_nReadStep = 0;
}

void juli::Operation_Failed()
{
    nLongWait = 0;
    PageBase::Operation_Failed();
}

// --- point count, clear, delete -------------------------------------------------------------

bool juli::Write_Point_Count(int nCount) { return Send_Hart_Write(kPointCountCommand + countByte(nCount)); }

void juli::on_BTN_Points_Save_clicked()
{
    Run_When_Idle([this] { Save_Point_Count(); });
}

void juli::Save_Point_Count()
{
    const int nCount = Point_Count();
    if (nCount < 0)
        return;
    if (nCount > kMaxCalibrationPoints) {
        Show_Too_Many_Points();
        return;
    }
    Open_Bracket();
    if (!Write_Point_Count(nCount))
        return;
    Show_Rows(QList<CalibrationRow>(nCount));
    Close_Bracket();
}

void juli::on_BTN_Clear_Data_clicked()
{
    Show_Rows(QList<CalibrationRow>(
        qMax(0, Point_Count()), CalibrationRow { QStringLiteral("0.000"), QStringLiteral("0.000") }));
}

void juli::contextMenuEvent(QContextMenuEvent *)
{
    auto *pMenu = new QMenu(ui->tableView);
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *pDelete = pMenu->addAction(QStringLiteral("删除"));
    connect(pDelete, &QAction::triggered, this, &juli::Delete_Data_Slot);
    pMenu->move(QCursor::pos());
    pMenu->show();
}

void juli::Delete_Data_Slot()
{
    const QModelIndex index = m_pCalibrationView->currentIndex();
    if (index.isValid())
        m_pCalibrationModel->removeRow(index.row());
    Select_Index(ui->Points_Value, m_pCalibrationModel->rowCount());
}

// --- save ------------------------------------------------------------------------------------

void juli::Save_Parameters()
{
    const CalibrationTable table(Table_Rows());
    if (!Table_Accepted(table))
        return;
    Open_Bracket();
    if (Write_Table(table))
        Close_Bracket();
}

bool juli::Write_Table(const CalibrationTable &table)
{
    CalibrationTable sorted(table);
    sorted.Sort_By_Radar();
    const QList<CalibrationRow> &lstRows = sorted.Rows();
    // The count written is the rows written: the gauge must not read values
    // the frame does not carry.
    const QString strCommand = sorted.Write_Command(lstRows.size());
    qDebug() << strCommand;
    nLongWait = 1;
    const bool bWritten = Send_Hart_Write(strCommand);
    nLongWait = 0;
    if (!bWritten)
        return false;
    Sleep_MSec(kAfterTableWriteMs);

    std::fill(std::begin(fRadarValue), std::end(fRadarValue), 0.0f);
    std::fill(std::begin(fLaserValue), std::end(fLaserValue), 0.0f);
    for (int i = 0; i < lstRows.size(); ++i) {
        fRadarValue[i] = Calibration_Value(lstRows.at(i).strRadar);
        fLaserValue[i] = Calibration_Value(lstRows.at(i).strLaser);
    }
    // A run puts each point into the row after its last one: sorted now, the
    // run's next point would land on one it took before. The stop's save,
    // after the run, shows the table sorted.
    if (bAutoCalibration != 0)
        return true;
    Select_Index(ui->Points_Value, lstRows.size());
    Show_Rows(lstRows);
    return true;
}

// --- enabling ----------------------------------------------------------------------------------

void juli::Set_Enabled(bool bOn)
{
    m_bLocked = !bOn;
    ui->BTN_Auto_calibration->setEnabled(bOn);
    // A run keeps what would change the table's size under it locked.
    Set_Run_Widgets_Enabled(bOn && bAutoCalibration == 0);
    ui->tableView->setEnabled(bOn);
}

void juli::Set_Run_Widgets_Enabled(bool bOn)
{
    ui->BTN_Clear_Data->setEnabled(bOn);
    ui->BTN_Configure->setEnabled(bOn);
    ui->BTN_Export_Excel->setEnabled(bOn);
    ui->BTN_Import_Excel->setEnabled(bOn);
    ui->BTN_Points_Save->setEnabled(bOn);
    ui->Points_Value->setEnabled(bOn);
}

// --- automatic calibration ---------------------------------------------------------------------

void juli::on_BTN_Configure_clicked()
{
    auto *pDialog = new peizhi;
    connect(pDialog, &peizhi::Show_Message_Signal, pDialog, [](QString str) { Show_Message(str); });
    m_pConfigDlg = pDialog;
    pDialog->show();
}

void juli::on_BTN_Auto_calibration_clicked()
{
    // Start or stop is decided by the press: a stop that waited for a poll the
    // engine gave up on finds the run ended, and must not start a new one.
    const bool bStop = bAutoCalibration != 0;
    Run_When_Idle([this, bStop] { Switch_Auto_Calibration(bStop); });
}

void juli::Switch_Auto_Calibration(bool bStop)
{
    if (m_bRunSwitching || bStop != (bAutoCalibration != 0))
        return;
    const QScopedValueRollback<bool> switching(m_bRunSwitching, true);
    if (!Calibration_Settings_Set()) {
        Show_Message(QObject::tr("请先配置参数！"));
        return;
    }
    if (bStop) {
        Stop_Auto_Calibration();
        return;
    }
    bAutoCalibration = 1;
    Set_Run_Widgets_Enabled(false);
    ui->BTN_Auto_calibration->setText(QObject::tr("结束标定"));
    Start_Sample_Window();
    emit Auto_Calibration_Temp_Signal(1);
    nRecvPage = kOwnerCode;
}

void juli::Start_Sample_Window() { m_sampleWindow.Start(m_clock.elapsed(), Calibration_Settings().uSeconds); }

void juli::End_Auto_Calibration()
{
    bAutoCalibration = 0;
    Set_Run_Widgets_Enabled(true);
    ui->BTN_Auto_calibration->setText(QObject::tr("自动标定"));
    nRecvPage = 8;
    emit Auto_Calibration_Temp_Signal(0);
    m_sampleWindow.Clear();
}

void juli::Stop_Auto_Calibration()
{
    End_Auto_Calibration();
    // The count goes to the gauge only with a table it can take.
    const CalibrationTable table(Table_Rows());
    if (!Table_Accepted(table))
        return;
    Open_Bracket();
    if (!Write_Point_Count(table.Rows().size()))
        return;
    Sleep_MSec(kAfterCountWriteMs);
    if (Write_Table(table))
        Close_Bracket();
}

void juli::Auto_Calibration_Given_Up()
{
    if (bAutoCalibration == 0)
        return;
    // The engine says "Communication error" itself when it ends the page's operation.
    const bool bEngineSaidIt = nRecvPage != kOwnerCode;
    const QScopedValueRollback<bool> switching(m_bRunSwitching, true);
    End_Auto_Calibration();
    if (!bEngineSaidIt)
        Show_Message(QStringLiteral("Communication error"));
}

void juli::Take_Sample(const QString &strPayload)
{
    if (strPayload.size() < 8)
        return; // no whole distance: not a sample
    const float fDistance = Hart_Float_Text(strPayload).toFloat();
    const CalibrationWindow::Outcome outcome = m_sampleWindow.Take(
        m_clock.elapsed(), fDistance, bWaitLaser != 0 || m_bLocked, Calibration_Settings());
    switch (outcome) {
    case CalibrationWindow::Outcome::Sampled:
    case CalibrationWindow::Outcome::Ignored:
        return;
    case CalibrationWindow::Outcome::Empty:
    case CalibrationWindow::Outcome::Unstable:
        qDebug() << "calibration window" << Calibration_Outcome_Name(outcome) << m_sampleWindow.Samples();
        Start_Sample_Window();
        return;
    case CalibrationWindow::Outcome::Stable:
        break;
    }

    if (nCalibratedRows >= kMaxCalibrationPoints) {
        // The replies that come while the notice is up belong to no window.
        bWaitLaser = 1;
        Show_Too_Many_Points();
        bWaitLaser = 0;
        Start_Sample_Window();
        return;
    }
    ++nCalibratedRows;
    Set_Cell(nCalibratedRows - 1, 0, m_sampleWindow.Last_Sample());
    Select_Index(ui->Points_Value, nCalibratedRows);
    bWaitLaser = 1;
    Input_Laser_Value();
}

void juli::Input_Laser_Value()
{
    auto *pDialog = new QInputDialog(this);
    pDialog->setAttribute(Qt::WA_DeleteOnClose);
    pDialog->setInputMode(QInputDialog::TextInput);
    pDialog->setWindowTitle(QObject::tr("请输入激光测量值"));
    pDialog->setLabelText(QObject::tr("激光测量值:"));
    pDialog->setTextEchoMode(QLineEdit::Normal);
    pDialog->setTextValue(QString());
    m_pLaserDlg = pDialog;
    // Deleted later than it finishes: its text is still there.
    connect(pDialog, &QInputDialog::finished, this, [this, pDialog](int nResult) {
        Laser_Value_Given(nResult == QDialog::Accepted ? pDialog->textValue() : QString());
    });
    pDialog->open();
}

void juli::Laser_Value_Given(const QString &strText)
{
    if (!strText.isEmpty() && nCalibratedRows > 0)
        Set_Cell(nCalibratedRows - 1, 1, strText);
    bWaitLaser = 0;
    Start_Sample_Window();
}

// --- CSV ---------------------------------------------------------------------------------------

void juli::Export_Table(const QString &strPath)
{
    const CsvRefusal refusal = Export_Calibration_Csv(strPath, Table_Rows());
    if (refusal != CsvRefusal::None)
        Show_Message(Csv_Refusal_Message(refusal));
}

void juli::Import_Table(const QString &strPath)
{
    const CsvImport imported = Import_Calibration_Csv(strPath, Point_Count());
    if (imported.refusal != CsvRefusal::None) {
        qDebug() << "calibration import refused:" << Csv_Refusal_Name(imported.refusal);
        Show_Message(Csv_Refusal_Message(imported.refusal));
        return;
    }
    Show_Rows(imported.rows);
}

void juli::on_BTN_Export_Excel_clicked()
{
    const QString strPath = QFileDialog::getSaveFileName(
        this, QStringLiteral("Filedialog"), QStringLiteral("./"), tr("open Files (*.csv)"));
    if (!strPath.isEmpty())
        Export_Table(strPath);
}

void juli::on_BTN_Import_Excel_clicked()
{
    const QString strPath = QFileDialog::getOpenFileName(
        this, QStringLiteral("Filedialog"), QStringLiteral("./"), tr("open Files (*.csv)"));
    if (!strPath.isEmpty())
        Import_Table(strPath);
}
