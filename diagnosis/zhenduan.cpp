#include "zhenduan.h"
#include "ui_zhenduan.h"

#include "echoframes.h"
#include "linkstate.h"
#include "modbus.h"
#include "showmessage.h"
#include "valuecodec.h"
#include "xujiashezhi.h"

#include <QDebug>
#include <QTimer>
#include <qcustomplot.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kPageCode = 1;
constexpr unsigned short kFalseEchoRegister = 0x0030; // usRegSet_FalseEcho_Settings
constexpr unsigned char kFalseEchoRegisters = kFalseEchoPayloadBytes / 2;

} // namespace

zhenduan::zhenduan(QWidget *parent)
    : PageBase(kPageCode, parent, kWaveBytes)
    , ui(new Ui::zhenduan)
    , m_pSendTimer(new QTimer)
{
    ui->setupUi(this);
    // The HART read starts with the false-echo record; the rest of both reads
    // is the page's own.
    m_lstHartChain = { QStringLiteral("3A A0 03 ") };
    m_policy.bCloseAfterFirst485 = false;

    // The gauge wants a whole second before the first curve; a coarse timer
    // may end the gate up to 50 ms early.
    m_pSendTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pSendTimer, &QTimer::timeout, this, &zhenduan::Send_Handle_Timer);
    connect(this, &zhenduan::Get_Value_Signal, this, &zhenduan::Get_Value_Slot);
    connect(this, &zhenduan::Operation_Done_Signal, this, &zhenduan::Operation_Done_Slot);
    if (Is_485_Road())
        ui->HistoricalZoom->hide();
}

zhenduan::~zhenduan()
{
    delete m_pSendTimer;
    delete m_pWavePlot;
    delete ui;
}

// --- the check boxes -----------------------------------------------------------------

void zhenduan::Curve_Box_Changed()
{
    auto *pBox = qobject_cast<QCheckBox *>(sender());
    if (pBox && pBox->isChecked())
        ui->HistoricalZoom->setEnabled(false);
    if (!ui->EchoZoom->isChecked() && !ui->FilterZoom->isChecked() && !ui->FalseEchoZoom->isChecked())
        ui->HistoricalZoom->setEnabled(true);
}

void zhenduan::on_EchoZoom_stateChanged(int) { Curve_Box_Changed(); }

void zhenduan::on_FilterZoom_stateChanged(int) { Curve_Box_Changed(); }

void zhenduan::on_FalseEchoZoom_stateChanged(int) { Curve_Box_Changed(); }

void zhenduan::on_HistoricalZoom_stateChanged(int)
{
    const bool bOthers = !ui->HistoricalZoom->isChecked();
    ui->FalseEchoZoom->setEnabled(bOthers);
    ui->FilterZoom->setEnabled(bOthers);
    ui->EchoZoom->setEnabled(bOthers);
}

void zhenduan::Set_Enabled(bool on)
{
    if (ui->HistoricalZoom->isChecked()) {
        ui->HistoricalZoom->setEnabled(on);
        ui->EchoZoom->setEnabled(false);
        ui->FilterZoom->setEnabled(false);
        ui->FalseEchoZoom->setEnabled(false);
    } else {
        if (ui->EchoZoom->isChecked() || ui->FilterZoom->isChecked() || ui->FalseEchoZoom->isChecked())
            ui->HistoricalZoom->setEnabled(false);
        ui->FilterZoom->setEnabled(on);
        ui->EchoZoom->setEnabled(on);
        ui->FalseEchoZoom->setEnabled(on);
    }
    ui->BTN_FalseEcho_Settings->setEnabled(on);
}

// --- the read, both roads -----------------------------------------------------------------

void zhenduan::Reset_Transfer()
{
    m_nStep = 0;
    m_nPackNum = 0;
    m_nRecvIndex = 0;
}

void zhenduan::Start_Read()
{
    Reset_Transfer();
    ui->FalseEchoZoom->setChecked(false);
    ui->HistoricalZoom->setChecked(false);
    ui->EchoZoom->setChecked(true);
    ui->FilterZoom->setChecked(true);
    Begin_Read();
}

void zhenduan::Read_Parameters()
{
    Reset_Transfer();
    Begin_Read();
}

void zhenduan::Begin_Read()
{
    nRetryTimes = 0;
    if (Is_485_Road()) {
        Take_Curve_Selection();
        m_nWaveIndex = 0;
        std::fill(std::begin(m_bCurveReceived), std::end(m_bCurveReceived), false);
    }
    Run_Read_Operation();
}

void zhenduan::Take_Curve_Selection()
{
    bEchoCurve = ui->EchoZoom->isChecked();
    bFilterCurve = ui->FilterZoom->isChecked();
    bFalseEchoCurve = ui->FalseEchoZoom->isChecked();
    // With no box checked the previous read's curve is fetched again.
    if (bEchoCurve)
        nCurveType = 0;
    else if (bFilterCurve)
        nCurveType = 1;
    else if (bFalseEchoCurve)
        nCurveType = 2;
    if (ui->HistoricalZoom->isChecked())
        nCurveType = 3;
}

void zhenduan::Deliver_Hart_Reply(const QString &, const QByteArray &baReceived)
{
    Parse_Read_Reply(baReceived);
}

void zhenduan::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }

void zhenduan::Send_Handle_Timer()
{
    bTimeOut = true;
    m_pSendTimer->stop();
}

void zhenduan::Operation_Failed()
{
    Reset_Transfer();
    m_bFalseEchoWriting = false;
    // A transfer given up must not leave every later request on the long wait.
    nLongWait = 0;
}

// --- values and curves ---------------------------------------------------------------------

void zhenduan::Show_Status(int nIndex)
{
    const QString strText = Sensor_Status_Text(nIndex);
    if (!strText.isEmpty())
        ui->Sensor_Status_Value->setText(strText);
}

void zhenduan::Show_Values()
{
    ui->Act_Dist_Value->setText(QString::number(fRealDisValue, 'f', 3));
    ui->Fil_Dist_Value->setText(QString::number(fAvrDisValue, 'f', 3));
    ui->Meas_Reliability_Value->setText(QString::number(nTstReliable_dB));
    Show_Status(nSensorStatus);
}

void zhenduan::Draw_Curves()
{
    const bool b485 = Is_485_Road();
    EchoCurveData data;
    data.bRs485Road = b485;
    data.bFeet = b485 ? nUnit != 1 : nHartUnit == 1;
    data.bEcho = ui->EchoZoom->isChecked() && (!b485 || m_bCurveReceived[0]);
    data.bFilter = ui->FilterZoom->isChecked() && (!b485 || m_bCurveReceived[1]);
    data.bFalseEcho = ui->FalseEchoZoom->isChecked() && (!b485 || m_bCurveReceived[2]);
    data.bHistory = ui->HistoricalZoom->isChecked();
    data.pEchoWave = ucEchoWave;
    data.pFilterWave = ucFilterWave;
    data.pFalseEchoWave = ucFalseEchoWave;
    data.pHistoryWave = ucHistoryWave;
    data.nCurvePoints = nCurve_Point_Num;
    data.nHistoryPoints = std::min(nHistory_Curve_Point_Num, m_nHistoryBytes);
    data.dRange = dxAxis_Range;
    data.bRangeKnown = !b485 || m_bRange485Known;
    data.fAvrDis = b485 ? fAvrDis485 : fAvrDisValue;
    data.fRealDis = b485 ? fRealDis485 : fRealDisValue;
    data.bAvrDisKnown = !b485 || m_bAvrDis485Known;
    data.bRealDisKnown = !b485 || m_bRealDis485Known;
    data.nWaveIndex = m_nWaveIndex;

    delete m_pWavePlot;
    m_pWavePlot = New_Echo_Plot(ui->Wave, data, nCurve_Point_Num);

    m_nStep = 0;
    nLongWait = 0;
    nRecvPage = 8;
    Close_Bracket();
    Show_Values();
}

unsigned char *zhenduan::Wave(int nCurve)
{
    unsigned char *const pWaves[] = { ucEchoWave, ucFilterWave, ucFalseEchoWave, ucHistoryWave };
    return pWaves[std::clamp(nCurve, 0, 3)];
}

void zhenduan::Show_Plot()
{
    if (m_pWavePlot)
        m_pWavePlot->show();
}

// --- the false-echo dialog and its writes ------------------------------------------------

void zhenduan::on_BTN_FalseEcho_Settings_clicked()
{
    m_pFalseEchoDlg = new xujiashezhi;
    // Its write must not go out in the middle of the main window's poll.
    m_pFalseEchoDlg->Set_Idle_Runner(Idle_Runner());
    if (Is_485_Road()) {
        connect(m_pFalseEchoDlg, &xujiashezhi::FalseEcho_Settings_485_Sign, this,
            &zhenduan::FalseEcho_Settings_485_Slot);
        m_pFalseEchoDlg->Set_FalseEcho_485(fStartDis, nStartAmp, fEndDis, nEndAmp, m_nFalseEcho485Known);
    } else {
        connect(
            m_pFalseEchoDlg, &xujiashezhi::FalseEcho_Settings_Sign, this, &zhenduan::FalseEcho_Settings_Slot);
        m_pFalseEchoDlg->Set_FalseEcho_Block(ucFalseEchoBlock);
    }
    m_pFalseEchoDlg->show();
}

void zhenduan::FalseEcho_Settings_Slot(QString str)
{
    QPointer<xujiashezhi> pDialog = qobject_cast<xujiashezhi *>(sender());
    Open_Bracket();
    // A write given up has been reported and its bracket closed.
    if (!Send_Hart_Write(str))
        return;
    Close_Bracket();
    if (pDialog)
        pDialog->Set_Write_Outcome(true);
}

void zhenduan::FalseEcho_Settings_485_Slot(
    FalseSet type, float fStartDis, int nStartAmp, float fEndDis, int nEndAmp)
{
    QPointer<xujiashezhi> pDialog = qobject_cast<xujiashezhi *>(sender());
    Open_Bracket();
    qDebug() << "Set_Value_Slot()";
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    qDebug() << "设置虚假回波";
    // Lengths travel in metres, to four decimals, whatever unit the page shows.
    const QByteArray baPayload
        = FalseEcho_Payload(type, Length_To_Gauge(fStartDis), nStartAmp, Length_To_Gauge(fEndDis), nEndAmp);
    Builder().Write_Bytes_Frame(ucSendBuf, nSendLen, kFalseEchoRegister, kFalseEchoRegisters,
        reinterpret_cast<const unsigned char *>(baPayload.constData()));
    qDebug() << "nWriteLen" << nSendLen;

    // The reply comes to this page so that it is checked before anything is
    // called written.
    m_bFalseEchoWriting = true;
    m_bFalseEchoAcked = false;
    nRecvPage = Page_Code();
    Send_485_Frame();
    m_bFalseEchoWriting = false;
    if (!m_bFalseEchoAcked)
        return; // ended with "Communication error"
    Close_Bracket();
    if (pDialog)
        pDialog->Set_Write_Outcome(true);
}
