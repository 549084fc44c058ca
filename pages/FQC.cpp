#include "FQC.h"
#include "ui_FQC.h"

#include "hexconv.h"
#include "showmessage.h"
#include "simulationcurrent.h"
#include "valuecodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int kPageCode = 7;

struct ReadRow {
    const char *pCommand;
    HartValue eValue;
    const char *pLabel;
};

// The read, in order: each reply fills the value label of its row.
const ReadRow kReads[] = {
    { "06 00 ", HartValue::Float, "Range_Value" },
    { "90 09 ", HartValue::Float, "Space_Level_Value" },
    { "00 08 ", HartValue::Float, "Near_Blanking_Value" },
    { "13 01 ", HartValue::Float, "Max_Dist_Value" },
    { "12 01 ", HartValue::Float, "Max_Percent_Value" },
    { "11 01 ", HartValue::Float, "Min_Dist_Value" },
    { "10 01 ", HartValue::Float, "Min_Percent_Value" },
    { "30 A0 ", HartValue::Code, "Medium_Value" },
    { "09 00 ", HartValue::Unsigned, "Damping_Value" },
    { "05 00 ", HartValue::Code, "Unit_of_Meas_Value" },
    { "14 02 ", HartValue::SignedFloat, "Offset_4mA_Value" },
    { "15 02 ", HartValue::SignedFloat, "Offset_20mA_Value" },
    { "52 06 ", HartValue::SignedFloat, "Distance_Offset_Value" },
    { "21 00 ", HartValue::Code, "Failure_Mode_Value" },
    { "20 00 ", HartValue::Code, "Output_Mode_Value" },
    { "22 00 ", HartValue::Code, "Min_Current_Value" },
    { "11 00 ", HartValue::Text, "Sensor_Tag_Value" },
    { "46 A0 ", HartValue::Code, "Sensor_Type_Value" },
    { "51 00 ", HartValue::Text, "Serial_Num_Value" },
    { "52 00 ", HartValue::Text, "Production_Date_Value" },
    { "53 00 ", HartValue::Text, "SW_Version_Value" },
};
constexpr int kReadCount = sizeof kReads / sizeof kReads[0];

enum Step { kMedium = 7, kUnit = 9, kFailureMode = 13, kOutputMode = 14, kMinCurrent = 15, kSensorType = 17 };

const char *const kImageFilter = "PNG (*.png);;BMP (*.bmp);;JPEG (*.jpg *.jpeg)";

} // namespace

FQC::FQC(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::FQC)
    , strSimulation4mA(QStringLiteral("00 00 80 40 "))
    , strSimulation20mA(QStringLiteral("00 00 A0 41 "))
{
    ui->setupUi(this);
    m_policy.bHartOnly = true;
    QList<PageField> lstFields;
    for (const ReadRow &row : kReads) {
        lstFields << PageField().Hart(row.pCommand, row.eValue, false);
        m_lstValueLabels << findChild<QLabel *>(QString::fromLatin1(row.pLabel));
    }
    Set_Fields(lstFields);
}

FQC::~FQC() { delete ui; }

void FQC::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) { Parse_Read_Reply(strPayload); }

void FQC::Parse_Read_Reply(QString strPayload) { Hart_Table_Reply(strPayload); }

std::optional<QString> FQC::Shown_Text(int nStep, const QString &strEntry)
{
    const int nCode = strEntry.toInt();
    switch (nStep) {
    case kMedium:
        return nCode == 1 ? QObject::tr("液体") : QObject::tr("固体");
    case kUnit:
        return QString::fromLatin1(nCode == 1 ? "m_d" : "ft_d");
    case kFailureMode:
        switch (nCode) {
        case 1:
            return QObject::tr("无变化");
        case 2:
            return QStringLiteral("20.5mA");
        case 3:
            return QStringLiteral("22mA");
        default:
            return QStringLiteral("4mA");
        }
    case kOutputMode:
        return QString::fromLatin1(nCode == 1 ? "4-20mA" : "20-4mA");
    case kMinCurrent:
        return QString::fromLatin1(nCode == 1 ? "3.9mA" : "4mA");
    case kSensorType:
        if (strEntry == QLatin1String("0"))
            return QStringLiteral("TYPE_50");
        return std::nullopt;
    default:
        if (nStep < 0 || nStep >= kReadCount)
            return std::nullopt;
        return strEntry;
    }
}

void FQC::Show_Hart_Values()
{
    for (int i = 0; i < m_lstValueLabels.size(); ++i) {
        const std::optional<QString> strText = Shown_Text(i, lstReadValue.value(i));
        if (strText && m_lstValueLabels.at(i))
            m_lstValueLabels.at(i)->setText(*strText);
    }
}

bool FQC::Simulating() const { return ui->BTN_Simulation_20mA->isEnabled(); }

void FQC::on_BTN_Start_Simulation_clicked()
{
    // Decided by the press: a second press waiting for the same poll finds the
    // simulation already switched and does nothing.
    const bool bStart = !Simulating();
    Run_When_Idle([this, bStart] { Start_Or_Stop_Simulation(bStart); });
}

void FQC::Start_Or_Stop_Simulation(bool bStart)
{
    if (Bracket_Open() || bStart == Simulating())
        return;
    Open_Bracket();
    if (bStart) {
        Show_Simulation(true);
        // The present current: the main window shows it in its header.
        if (!Send_Hart_Read_Unowned(QStringLiteral("13 09 ")))
            Show_Simulation(false);
    } else if (Send_Hart_Write(Stop_Simulation_Request())) {
        Show_Simulation(false);
    }
    Close_Bracket();
}

void FQC::on_BTN_Simulation_4mA_clicked()
{
    Run_When_Idle([this] { Simulate(strSimulation4mA); });
}

void FQC::on_BTN_Simulation_20mA_clicked()
{
    Run_When_Idle([this] { Simulate(strSimulation20mA); });
}

void FQC::Simulate(const QString &strCurrentData)
{
    // A press waiting for the poll may find the simulation stopped meanwhile.
    if (Bracket_Open() || !Simulating())
        return;
    Open_Bracket();
    Send_Hart_Write(Simulation_Request(QStringLiteral("01"), strCurrentData));
    Close_Bracket();
}

void FQC::Show_Simulation(bool bOn)
{
    ui->BTN_Simulation_4mA->setEnabled(bOn);
    ui->BTN_Simulation_20mA->setEnabled(bOn);
    ui->BTN_Start_Simulation->setText(bOn ? QObject::tr("停止仿真") : QObject::tr("开始仿真"));
}

void FQC::on_BTN_Save_Simulation_Value_clicked()
{
    // An empty field keeps its value; anything else must be a current.
    const QString str4mA = ui->Simulation_Value_4mA->text();
    const QString str20mA = ui->Simulation_Value_20mA->text();
    float f4mA = 0;
    float f20mA = 0;
    const bool bKeep4mA = str4mA.trimmed().isEmpty();
    const bool bKeep20mA = str20mA.trimmed().isEmpty();
    if ((!bKeep4mA && !Simulation_Current_Value(str4mA, f4mA))
        || (!bKeep20mA && !Simulation_Current_Value(str20mA, f20mA))) {
        Refuse_Simulation_Current();
        return;
    }
    if (!bKeep4mA)
        strSimulation4mA = Add_Hex_Spaces(Hart_Float_Payload(f4mA));
    if (!bKeep20mA)
        strSimulation20mA = Add_Hex_Spaces(Hart_Float_Payload(f20mA));
    qDebug() << strSimulation4mA;
    qDebug() << strSimulation20mA;
}

QString FQC::Proposed_Image_Name(const QString &strFolder, const QDateTime &time)
{
    return QDir::toNativeSeparators(
        strFolder + QStringLiteral("/Radar") + time.toString(QStringLiteral("yyyyMMddHHmmss")) + ".png");
}

QString FQC::Image_Folder()
{
    const QString strProgram = QCoreApplication::applicationDirPath();
    QDir().mkpath(strProgram);
    if (QFileInfo(strProgram).isWritable())
        return strProgram;
    QString strPictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (strPictures.isEmpty())
        strPictures = QDir::homePath();
    QDir().mkpath(strPictures);
    return strPictures;
}

bool FQC::Save_Image(const QPixmap &pixmap, const QString &strFile)
{
    if (pixmap.save(strFile))
        return true;
    qDebug() << "picture not saved:" << strFile;
    Show_Message(QObject::tr("图片保存失败！"));
    return false;
}

void FQC::on_BTN_Save_Image_clicked()
{
    if (m_pSaveDialog)
        return;
    // The picture is taken before the dialog covers the page.
    const QPixmap pixmap = grab();
    auto *pDialog
        = new QFileDialog(this, QStringLiteral("Save"), QString(), QString::fromLatin1(kImageFilter));
    pDialog->setAttribute(Qt::WA_DeleteOnClose);
    pDialog->setAcceptMode(QFileDialog::AcceptSave);
    pDialog->setDefaultSuffix(QStringLiteral("png"));
    pDialog->selectFile(Proposed_Image_Name(Image_Folder(), QDateTime::currentDateTime()));
    // A name typed without a suffix takes the one of the chosen filter.
    connect(pDialog, &QFileDialog::filterSelected, pDialog, [pDialog](const QString &strFilter) {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(strFilter);
        if (match.hasMatch())
            pDialog->setDefaultSuffix(match.captured(1));
    });
    connect(pDialog, &QFileDialog::fileSelected, this,
        [this, pixmap](const QString &strFile) { Save_Image(pixmap, strFile); });
    m_pSaveDialog = pDialog;
    pDialog->open();
}
