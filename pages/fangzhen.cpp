#include "fangzhen.h"
#include "ui_fangzhen.h"

#include "hexconv.h"
#include "linkstate.h"
#include "simulationcurrent.h"
#include "valuecodec.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int kPageCode = 2;
constexpr int kDecimals = 3;
constexpr int kCurrentBytes = 4;

// -2.000 to 2.000 with a decimal point and one to three decimals.
const char *const kPCompensation
    = "^(\\x2D[0-1]{1}\\x2E[0-9]{1,3}|[0-1]{1}\\x2E[0-9]{1,3}|[2]{1}\\x2E[0]{1,3}|-[2]{1}"
      "\\x2E[0]{1,3})$";

const QString kUnitCommand = QStringLiteral("05 00 ");
const QString kCurrentCommand = QStringLiteral("13 09 ");

} // namespace

fangzhen::fangzhen(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::fangzhen)
{
    ui->setupUi(this);
    const QRegularExpression compensation(QString::fromLatin1(kPCompensation));
    ui->Compensation_4mA_Value->setValidator(new QRegularExpressionValidator(compensation, this));
    ui->Compensation_20mA_Value->setValidator(new QRegularExpressionValidator(compensation, this));
    ui->Sensor_Tag_Value->setReadOnly(true);

    m_policy.bHartOnly = true;
    Set_Fields({
        PageField("Compensation_20mA_Value").Hart("15 02 ", HartValue::SignedFloat),
        PageField("Compensation_4mA_Value").Hart("14 02 ", HartValue::SignedFloat),
        PageField("Output_Mode_Value").Hart("20 00 ", HartValue::Code).Codes(Codes_From_One()),
        PageField("Failure_Mode_Value").Hart("21 00 ", HartValue::Code).Codes(Codes_From_One()),
    });
}

fangzhen::~fangzhen() { delete ui; }

void fangzhen::Set_Enabled(bool bOn)
{
    ui->BTN_Start_Simulation->setEnabled(bOn);
    ui->Compensation_4mA_Value->setEnabled(bOn);
    ui->Compensation_20mA_Value->setEnabled(bOn);
    ui->Current_Value->setEnabled(bOn);
    ui->Output_Mode_Value->setEnabled(bOn);
    ui->Failure_Mode_Value->setEnabled(bOn);
}

void fangzhen::Start_Read()
{
    nSimulation = 0;
    PageBase::Start_Read();
}

void fangzhen::Read_Parameters()
{
    nSimulation = 0;
    PageBase::Read_Parameters();
}

void fangzhen::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &)
{
    Parse_Read_Reply(strPayload);
}

void fangzhen::Parse_Read_Reply(QString strPayload)
{
    if (nSimulation == 0)
        Hart_Table_Reply(strPayload);
    else
        Simulation_Start_Reply(strPayload);
}

void fangzhen::Simulation_Start_Reply(const QString &strPayload)
{
    if (m_nReadStep == 0) {
        // Its bytes go into every simulate command: only whole bytes will do.
        if (!Take_Hart_Reply(kUnitCommand, Simulation_Head_Valid(strPayload)))
            return;
        strSimulationHead = strPayload;
        m_nReadStep = 1;
        Send_Hart_Read(kCurrentCommand);
        return;
    }
    if (!Take_Hart_Reply(kCurrentCommand, strPayload.length() >= 2 * kCurrentBytes))
        return;
    strCurrentHex = strPayload;
    ui->Current_Value->setText(Hart_Signed_Float_Text(strPayload, kDecimals));
    m_nReadStep = 0;
    nSimulation = 0;
    nRecvPage = 8;
}

void fangzhen::on_BTN_Start_Simulation_clicked()
{
    Run_When_Idle([this] { Start_Or_Stop_Simulation(); });
}

void fangzhen::Start_Or_Stop_Simulation()
{
    if (Bracket_Open())
        return;
    Open_Bracket();
    if (!ui->BTN_Simulation_Output->isEnabled()) {
        m_nReadStep = 0;
        nSimulation = 1;
        nRecvPage = Page_Code();
        Show_Simulation(true);
        Send_Hart_Read(kUnitCommand);
    } else if (Send_Hart_Write(Stop_Simulation_Request())) {
        // Until the gauge took the stop it still simulates: the page says so.
        ui->Current_Value->clear();
        Show_Simulation(false);
    }
    Close_Bracket();
}

void fangzhen::on_BTN_Simulation_Output_clicked()
{
    Run_When_Idle([this] { Send_Simulation_Current(); });
}

void fangzhen::Send_Simulation_Current()
{
    // The button stays enabled while the page's own start reads run, and a
    // press waiting for the poll may find the simulation stopped meanwhile.
    if (Bracket_Open() || !ui->BTN_Simulation_Output->isEnabled())
        return;
    float fCurrent = 0;
    if (!Simulation_Current_Value(ui->Current_Value->text(), fCurrent)) {
        Refuse_Simulation_Current();
        return;
    }
    Open_Bracket();
    strCurrentHex = Hart_Float_Payload(fCurrent);
    Send_Hart_Write(Simulation_Request(strSimulationHead, Add_Hex_Spaces(strCurrentHex)));
    Close_Bracket();
}

void fangzhen::Operation_Failed()
{
    if (nSimulation != 0) {
        // A start that did not get both replies sent no simulate command: the
        // gauge is not simulating.
        nSimulation = 0;
        m_nReadStep = 0;
        ui->Current_Value->clear();
        Show_Simulation(false);
    }
    PageBase::Operation_Failed();
}

void fangzhen::Show_Simulation(bool bOn)
{
    ui->Current_Value->setEnabled(bOn);
    ui->BTN_Simulation_Output->setEnabled(bOn);
    ui->BTN_Start_Simulation->setText(bOn ? QObject::tr("停止仿真") : QObject::tr("开始仿真"));
}
