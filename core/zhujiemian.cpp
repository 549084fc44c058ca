// The window side of the main window: construction and wiring, page
// navigation, Read and Save, the close question, dragging the frameless window
// and the hidden way to the backstage page.

#include "zhujiemian.h"
#include "ui_zhujiemian.h"

#include "Houtai.h"
#include "Xinxi.h"
#include "about.h"
#include "com.h"
#include "fangzhen.h"
#include "fuwu.h"
#include "introduction.h"
#include "jiben.h"
#include "juli.h"
#include "loading.h"
#include "showmessage.h"
#include "zhenduan.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int kNavigationCount = 6;
constexpr int kNavigationWidth = 327;
constexpr int kNavigationHeight = 60;
constexpr int kSelectedHeight = 80;

constexpr int kIntroductionPage = 8;
constexpr int kInformationPage = 4;

// Normal and selected look of the navigation buttons, by page number.
const char *const kNormalStyles[kNavigationCount] = {
    "border-image: url(:/Image/BaseSet_0.png); text-align: left;",
    "border-image: url(:/Image/diagnosis_0.png); text-align: left;",
    "border-image: url(:/Image/simulation_0.png); text-align: left;",
    "border-image: url(:/Image/service_0.png); text-align: left;",
    "border-image: url(:/Image/information_0.png); text-align: left;",
    "border-image: url(:/Image/calibration_0.png); text-align: left;",
};
const char *const kSelectedStyles[kNavigationCount] = {
    "border-image: url(:/Image/BaseSet_1.png)",
    "border-image: url(:/Image/diagnosis_1.png)",
    "border-image: url(:/Image/simulation_1.png)",
    "border-image: url(:/Image/service_1.png)",
    "border-image: url(:/Image/information_1.png)",
    "border-image: url(:/Image/calibration_1.png)",
};

// The top strip that drags the window.
bool inTopStrip(const QPoint &pos) { return pos.x() >= 1 && pos.x() <= 951 && pos.y() >= 1 && pos.y() <= 79; }

// The backstage gesture: right clicks in the bottom right corner of the window,
// over the status strip. After five counted clicks the next right press there
// shows the button.
const QRect kBackstageSquare(900, 600, 52, 52);
constexpr unsigned char kBackstageClicksNeeded = 5;

} // namespace

zhujiemian::zhujiemian(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::zhujiemian)
{
    ui->setupUi(this);
    Install_Log_Failure_Notice();
    m_exitFunction = [](int nStatus) { std::exit(nStatus); };
    // The process also ends with the event loop, when the wizard is closed
    // after a failed connection or during the countdown.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &zhujiemian::Release_Port);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    nPageIndex = kIntroductionPage;
    pSerialPort = nullptr;
    ui->BTN_Read->hide();
    ui->BTN_Save->hide();
    ucEnable = 1;
    pCom = com::Get_Instance();

    Register_Page(new jiben(ui->Page_Show));
    Register_Page(new zhenduan(ui->Page_Show));
    Register_Page(new fangzhen(ui->Page_Show));
    Register_Page(new fuwu(ui->Page_Show));
    Register_Page(new Xinxi(ui->Page_Show));
    auto *pJuli = new juli(ui->Page_Show);
    Register_Page(pJuli);
    connect(pJuli, &juli::Auto_Calibration_Temp_Signal, this, &zhujiemian::Auto_Calibration_Run_Slot);
    Register_Page(new Houtai(ui->Page_Show));
    pIntroduction = new introduction(ui->Page_Show);
    pAbout = new about;
    pLoading = new loading;
    pLoading->setParent(this);
    pLoading->close();

    Temp_Timer = new QTimer;
    Port_Receive_Data_Timer = new QTimer;
    Auto_Calibration_Timer = new QTimer;
    Send_Timer = new QTimer;
    // The end of a reply and the send time-out are measured, not approximated.
    Port_Receive_Data_Timer->setTimerType(Qt::PreciseTimer);
    Send_Timer->setTimerType(Qt::PreciseTimer);
    connect(Temp_Timer, &QTimer::timeout, this, &zhujiemian::Temp_Handle_Timer);
    connect(Port_Receive_Data_Timer, &QTimer::timeout, this, &zhujiemian::Port_Receive_Data_Handle_Timer);
    connect(Auto_Calibration_Timer, &QTimer::timeout, this, &zhujiemian::Auto_Calibration_Poll_Slot);
    connect(Send_Timer, &QTimer::timeout, this, &zhujiemian::Send_Handle_Timer);

    ucBackstageClicks = 0;
    std::memset(ucDeviceCode, 0, sizeof ucDeviceCode);
    nProbeMiss = 0;

    ui->BTN_Backstage->hide();
    ui->Orra_Mode->hide();
    Show_Protocol_Rows();
}

zhujiemian::~zhujiemian()
{
    delete ui;
    // Without a parent these would outlive the window.
    delete pAbout;
    delete Temp_Timer;
    delete Port_Receive_Data_Timer;
    delete Auto_Calibration_Timer;
    delete Send_Timer;
    delete pSerialPort;
}

void zhujiemian::setExitFunction(std::function<void(int)> exitFunction)
{
    m_exitFunction = std::move(exitFunction);
}

void zhujiemian::Set_Language_Flag(bool bChinese) { ucLanguage = bChinese ? 1 : 0; }

void zhujiemian::Register_Page(PageBase *pPage)
{
    const int nCode = pPage->Page_Code();
    if (nCode < 0 || nCode >= 8) {
        qWarning() << "page" << pPage->objectName() << "has no owner code of a page:" << nCode;
        return;
    }
    while (m_lstPages.size() <= nCode)
        m_lstPages << nullptr;
    m_lstPages[nCode] = pPage;
    connect(pPage, &PageBase::Read_Data_Signal, this, &zhujiemian::Read_Data_Slot);
    connect(pPage, &PageBase::Write_Data_Signal, this, &zhujiemian::Write_Data_Slot);
    connect(pPage, &PageBase::Read_Save_Temp_Signal, this, &zhujiemian::Page_Bracket_Slot);
    connect(pPage, &PageBase::Com_Write_Signal, this, &zhujiemian::Com_Write_Slot);
    connect(pPage, &PageBase::Run_When_Idle_Signal, this, &zhujiemian::Run_When_Idle);
}

void zhujiemian::Auto_Calibration_Run_Slot(int nFlag)
{
    m_bAutoCalibrationRun = nFlag == 1;
    Auto_Calibration_Temp_Slot(nFlag);
}

void zhujiemian::Auto_Calibration_Poll_Slot()
{
    // While another operation holds the line the poll waits: the run is paused,
    // not ended.
    if (ucEnable == 0 || m_bPolling || m_bInAutoCalibration)
        return;
    if (m_bAutoCalibrationRun) {
        // What an operation's end (or the engine's give-up) set going again
        // belongs to the time without a run.
        Temp_Timer->stop();
        if (nRecvPage == 8)
            nRecvPage = 5;
    }
    m_bPolling = true;
    Auto_Calibration_Handle_Timer();
    // The run ended by a give-up waits a second and a half before the 10-second
    // poll comes back; a press in that time (Read, the run button, enabled
    // again with the error) waits for it, as during the poll, instead of
    // finding the run half ended.
    if (lastSendOutcome == SendOutcome::GivenUp)
        if (auto *pJuli = qobject_cast<juli *>(Page_At(5)))
            pJuli->Auto_Calibration_Given_Up();
    m_bPolling = false;
    Run_Deferred_Action();
}

void zhujiemian::Page_Bracket_Slot(int nFlag)
{
    Read_Save_Temp_Slot(nFlag);
    // An operation during an automatic calibration hands the line back to it.
    if (nFlag == 0 && m_bAutoCalibrationRun) {
        Temp_Timer->stop();
        nRecvPage = 5;
    }
}

PageBase *zhujiemian::Page_At(int nPage) const { return m_lstPages.value(nPage, nullptr); }

void zhujiemian::Show_Page(int nPage)
{
    QPushButton *const navigation[kNavigationCount] = { ui->BTN_BasicSettings, ui->BTN_Diagnosis,
        ui->BTN_Simulation, ui->BTN_Service, ui->BTN_Information, ui->BTN_Calibration };
    for (int i = 0; i < kNavigationCount; ++i) {
        navigation[i]->resize(kNavigationWidth, kNavigationHeight);
        navigation[i]->setStyleSheet(QLatin1String(kNormalStyles[i]));
    }
    qDebug() << "PageShow================================";

    if (nPage != kIntroductionPage) {
        ui->BTN_Read->show();
        ui->BTN_Save->show();
        // One button alone stands where the middle of the pair would be.
        ui->BTN_Read->setGeometry(892, nPage == kInformationPage ? 290 : 230, 35, 104);
    }

    for (PageBase *pPage : std::as_const(m_lstPages))
        if (pPage)
            pPage->hide();
    pIntroduction->hide();

    if (nPage == kIntroductionPage) {
        pIntroduction->show();
    } else if (PageBase *pPage = Page_At(nPage)) {
        pPage->show();
        if (nPage == kInformationPage)
            ui->BTN_Save->hide();
    }
}

void zhujiemian::Navigate(int nPage, QPushButton *pButton, const QString &strSelectedStyle)
{
    if (ucEnable == 0)
        return;
    nPageIndex = nPage;
    Show_Page(nPage);
    if (pButton) {
        // The selected button is taller and lies over the top of the next one.
        pButton->resize(kNavigationWidth, kSelectedHeight);
        pButton->raise();
        pButton->setStyleSheet(strSelectedStyle);
    }
    ucBackstageClicks = 0;
    ui->BTN_Backstage->hide();

    if (PageBase *pPage = Page_At(nPage))
        Run_When_Idle([pPage] { pPage->Start_Read(); });
}

void zhujiemian::on_BTN_BasicSettings_clicked()
{
    Navigate(0, ui->BTN_BasicSettings, QLatin1String(kSelectedStyles[0]));
}

void zhujiemian::on_BTN_Diagnosis_clicked()
{
    Navigate(1, ui->BTN_Diagnosis, QLatin1String(kSelectedStyles[1]));
}

void zhujiemian::on_BTN_Simulation_clicked()
{
    // The current simulation speaks HART only.
    if (comInfo.nProtocol == 1)
        return;
    Navigate(2, ui->BTN_Simulation, QLatin1String(kSelectedStyles[2]));
}

void zhujiemian::on_BTN_Service_clicked() { Navigate(3, ui->BTN_Service, QLatin1String(kSelectedStyles[3])); }

void zhujiemian::on_BTN_Information_clicked()
{
    Navigate(4, ui->BTN_Information, QLatin1String(kSelectedStyles[4]));
}

void zhujiemian::on_BTN_Calibration_clicked()
{
    // The calibration table speaks HART only.
    if (comInfo.nProtocol == 1)
        return;
    Navigate(5, ui->BTN_Calibration, QLatin1String(kSelectedStyles[5]));
}

void zhujiemian::on_BTN_Backstage_clicked() { Navigate(6, nullptr, QString()); }

void zhujiemian::on_BTN_Read_clicked()
{
    if (PageBase *pPage = Page_At(nPageIndex))
        Run_When_Idle([pPage] { pPage->Read_Parameters(); });
}

void zhujiemian::on_BTN_Save_clicked()
{
    // The diagnosis and information pages have nothing to save.
    if (nPageIndex == 1 || nPageIndex == kInformationPage)
        return;
    if (PageBase *pPage = Page_At(nPageIndex))
        Run_When_Idle([pPage] { pPage->Save_Parameters(); });
}

void zhujiemian::Set_All_Enabled(bool bOn)
{
    ucEnable = bOn ? 1 : 0;
    ui->BTN_Read->setEnabled(bOn);
    ui->BTN_Save->setEnabled(bOn);
    for (PageBase *pPage : std::as_const(m_lstPages))
        if (pPage)
            pPage->Set_Enabled(bOn);
}

void zhujiemian::on_BTN_Introduction_clicked() { pAbout->show(); }

void zhujiemian::on_BTN_Minimize_clicked() { showMinimized(); }

void zhujiemian::on_BTN_Close_clicked() { close(); }

void zhujiemian::closeEvent(QCloseEvent *event)
{
    QMessageBox box(QMessageBox::Question, QObject::tr("退出程序"), QObject::tr("确认退出程序"));
    box.setStyleSheet(QStringLiteral("font:15px;"));
    box.setWindowIcon(QIcon(QStringLiteral(":/Image/app.ico")));
    QPushButton *pYes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *pNo = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    if (ucLanguage == 0) {
        pYes->setText(QStringLiteral("Yes"));
        pNo->setText(QStringLiteral("No"));
    }
    box.exec();

    if (box.clickedButton() == pYes) {
        Temp_Timer->stop();
        Release_Port();
        m_exitFunction(0);
        return;
    }
    event->ignore();
}

void zhujiemian::Release_Port()
{
    if (pSerialPort)
        pSerialPort->close();
}

void zhujiemian::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Show_Page(nPageIndex);
}

void zhujiemian::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    nPressX = pos.x();
    nPressY = pos.y();

    if (event->button() == Qt::LeftButton && inTopStrip(pos)) {
        ucDragging = 1;
        const QPoint global = event->globalPosition().toPoint();
        nGlobalX = global.x();
        nGlobalY = global.y();
    }

    if (event->button() == Qt::RightButton && kBackstageSquare.contains(pos)) {
        ucBackstageArmed = 1;
        if (ucBackstageClicks >= kBackstageClicksNeeded)
            ui->BTN_Backstage->show();
    } else {
        ui->BTN_Backstage->hide();
        ucBackstageClicks = 0;
        ucBackstageArmed = 0;
    }
}

void zhujiemian::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ucDragging = 0;

    if (event->button() == Qt::RightButton && ucBackstageArmed == 1) {
        if (ucBackstageClicks < kBackstageClicksNeeded)
            ++ucBackstageClicks;
        ucBackstageArmed = 0;
    }
}

void zhujiemian::mouseMoveEvent(QMouseEvent *event)
{
    if (ucDragging == 0)
        return;
    const QPoint global = event->globalPosition().toPoint();
    move(frameGeometry().topLeft() + global - QPoint(nGlobalX, nGlobalY));
    nGlobalX = global.x();
    nGlobalY = global.y();
}
