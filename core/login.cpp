#include "login.h"
#include "ui_login.h"

#include "com.h"
#include "linkstate.h"
#include "loading.h"
#include "localfile.h"
#include "portlist.h"
#include "showmessage.h"
#include "startup.h"
#include "zhujiemian.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

namespace {

constexpr int kCountDownFrom = 8;
constexpr int kCountDownTickMs = 1000;
constexpr int kLoadingSize = 72;

const char *const kPurpleBand = ":/Image/welcome-purple.png";
const char *const kRedBand = ":/Image/welcome-red.png";
const char *const kGreenBand = ":/Image/welcome-green.png";

// The device types in the order of the Protocol list; the index is nProtocol.
const char *const kProtocolNames[] = { "QVK_HART", "QVK_485", "HART_STD" };

struct StepScreen {
    const char *pNumber;
    const char *pQuestion;
};
const StepScreen kStepScreens[] = {
    { "STEP 1", "Please select your language" },
    { "STEP 2", "Please select your COM port" },
    { "STEP 3", "Please select the device type" },
};

// The English translator is a child of the application under this name, so
// that there is never more than one, whoever installed it.
const char *const kTranslatorName = "EnglishTranslator";

// No selection (a saved index outside the list) speaks the standard HART
// framing, and the port is then opened with that type's settings too.
int Protocol_From_Index(int nIndex) { return (nIndex == 0 || nIndex == 1) ? nIndex : 2; }

// No selection counts as English, like every index but 1.
int Language_From_Index(int nIndex) { return nIndex == 1 ? 1 : 0; }

} // namespace

login::login(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::login)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // White lists with the style's own grey frame and arrow; a style sheet
    // frame would lose the arrow.
    for (QComboBox *pChoice : { ui->Language, ui->PortName, ui->Protocol }) {
        QPalette palette = pChoice->palette();
        palette.setColor(QPalette::Button, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::ButtonText, Qt::black);
        palette.setColor(QPalette::Text, Qt::black);
        pChoice->setPalette(palette);
    }
    Hide_All_Widgets();
    pCom = com::Get_Instance();

    // Made without a parent and then adopted, so that it becomes a hidden child
    // widget whatever window flags it gives itself.
    pLoading = new loading;
    pLoading->setParent(this);
    pLoading->close();

    // One scan of the system for the whole list.
    for (const SerialPortEntry &port : serialPortList())
        ui->PortName->addItem(port.name);

    // An index outside a list leaves that list without a selection.
    if (nCfgLoaded == 1) {
        ui->Language->setCurrentIndex(nCfgLanguage);
        ui->PortName->setCurrentIndex(nCfgPort);
        ui->Protocol->setCurrentIndex(nCfgProtocol);
    }

    auto *opacity = new QGraphicsOpacityEffect(ui->Welcome);
    opacity->setOpacity(0.9);
    ui->Welcome->setGraphicsEffect(opacity);
    Show_Step_Screen(0);

    nTickCount = 0;
    nStep = 0;
    Center_On_Screen(this);
}

login::~login() { delete ui; }

void login::paintEvent(QPaintEvent *) { Paint_Start_Background(this); }

void login::Hide_All_Widgets()
{
    ui->CountDown->hide();
    ui->StepNum->hide();
    ui->StepContent->hide();
    ui->Prompt_1->hide();
    ui->Prompt_2->hide();
    ui->BTN_NextStep->hide();
    ui->Language->hide();
    ui->PortName->hide();
    ui->Protocol->hide();
    ui->BTN_Reconnect->hide();
}

void login::Show_Step_Screen(int nScreen)
{
    Hide_All_Widgets();
    ui->Welcome->setPixmap(QPixmap(QString::fromUtf8(kPurpleBand)));
    ui->StepNum->setText(QString::fromLatin1(kStepScreens[nScreen].pNumber));
    ui->StepContent->setText(QString::fromLatin1(kStepScreens[nScreen].pQuestion));
    ui->StepNum->show();
    ui->StepContent->show();
    QWidget *const pChoices[] = { ui->Language, ui->PortName, ui->Protocol };
    pChoices[nScreen]->show();
    ui->BTN_NextStep->show();
    ui->BTN_PreviousStep->setVisible(nScreen > 0);
}

void login::Show_Result_Screen(bool bConnected)
{
    Hide_All_Widgets();
    ui->BTN_PreviousStep->hide();
    if (bConnected) {
        ui->Welcome->setPixmap(QPixmap(QString::fromUtf8(kGreenBand)));
        ui->Prompt_1->setText(QStringLiteral("Radar gauge connected ! Welcome !"));
        ui->Prompt_2->setText(
            QStringLiteral("It will enter in %1 seconds automatically.").arg(kCountDownFrom));
        ui->CountDown->show();
    } else {
        ui->Welcome->setPixmap(QPixmap(QString::fromUtf8(kRedBand)));
        ui->Prompt_1->setText(QStringLiteral("Radar gauge connection failed !"));
        ui->Prompt_2->setText(
            QStringLiteral("Please check the com port, cable, device\ntype in sequence. And reconnect."));
        ui->BTN_Reconnect->show();
    }
    ui->Prompt_1->show();
    ui->Prompt_2->show();
}

void login::on_BTN_NextStep_clicked()
{
    Hide_All_Widgets();
    switch (nStep) {
    case 0:
        comInfo.nLanguage = Language_From_Index(ui->Language->currentIndex());
        Apply_Language();
        Show_Step_Screen(1);
        nStep = 1;
        break;
    case 1:
        comInfo.strPortName = ui->PortName->currentText();
        Show_Step_Screen(2);
        nStep = 2;
        break;
    default:
        Connect_Gauge();
        break;
    }
}

void login::Connect_Gauge()
{
    ui->BTN_PreviousStep->hide();
    comInfo.nProtocol = Protocol_From_Index(ui->Protocol->currentIndex());

    pLoading->move((kStartWindowWidth - kLoadingSize) / 2, (kStartWindowHeight - kLoadingSize) / 2);
    pLoading->show();
    pLoading->raise();

    // One main window for the whole run: a second attempt reuses it.
    if (!pMainWindow)
        pMainWindow = new zhujiemian;
    nStep = 0;

    // Returns once the gauge answered or the probes are used up; a port that
    // cannot be opened has been reported by then.
    pMainWindow->Open_Serial_Port(
        ui->PortName->currentText(), QString::fromLatin1(kProtocolNames[comInfo.nProtocol]));
    pLoading->close();
    // The user quit while the probes were waiting: nothing more to show.
    if (bClosedByUser)
        return;

    if (nConnected != 1) {
        Show_Result_Screen(false);
        return;
    }
    Show_Result_Screen(true);
    ui->CountDown->setText(QString::number(kCountDownFrom));
    pCountDownTimer = new QTimer(this);
    // A coarse timer may tick up to 5 % early: eight seconds are eight seconds.
    pCountDownTimer->setTimerType(Qt::PreciseTimer);
    connect(pCountDownTimer, &QTimer::timeout, this, &login::Timeout);
    pCountDownTimer->start(kCountDownTickMs);
    // The first reads wait for their replies with events flowing, so the
    // countdown goes on meanwhile and may end before they do.
    pMainWindow->Initial_Read();
}

void login::Timeout()
{
    ++nTickCount;
    if (nTickCount < kCountDownFrom) {
        ui->CountDown->setText(QString::number(kCountDownFrom - nTickCount));
        return;
    }
    if (nTickCount > kCountDownFrom)
        return;
    pCountDownTimer->stop();
    Write_Config_File();
    pMainWindow->show();
    hide();
}

void login::on_BTN_PreviousStep_clicked()
{
    Hide_All_Widgets();
    if (nStep == 1) {
        Show_Step_Screen(0);
        nStep = 0;
    } else if (nStep == 2) {
        Show_Step_Screen(1);
        nStep = 1;
    }
}

void login::on_BTN_Reconnect_clicked()
{
    Hide_All_Widgets();
    nStep = 1;
    nConnectTimes = 0;
    Show_Step_Screen(1);
}

void login::on_BTN_CloseStep_clicked()
{
    // Quitting during the probes or the countdown must not bring up the main
    // window afterwards.
    bClosedByUser = true;
    if (pCountDownTimer)
        pCountDownTimer->stop();
    close();
}

void login::Apply_Language()
{
    const bool bChinese = Language_From_Index(ui->Language->currentIndex()) == 1;
    zhujiemian::Set_Language_Flag(bChinese);

    // Never more than one translator: after a change of mind the forms and the
    // messages built from now on speak the language chosen last.
    if (!pTranslator)
        pTranslator = qApp->findChild<QTranslator *>(
            QString::fromLatin1(kTranslatorName), Qt::FindDirectChildrenOnly);
    if (bChinese) {
        if (pTranslator) {
            QCoreApplication::removeTranslator(pTranslator);
            delete pTranslator;
            pTranslator = nullptr;
        }
    } else if (!pTranslator) {
        auto *translator = new QTranslator(qApp);
        translator->setObjectName(QString::fromLatin1(kTranslatorName));
        if (translator->load(QStringLiteral(":/English.qm"))
            && QCoreApplication::installTranslator(translator))
            pTranslator = translator;
        else
            delete translator;
    }
    Set_Interface_Font(!bChinese);
}

void login::Write_Config_File()
{
    // Not a FIFO, which would hold the wizard until a reader came, nor a device.
    QFile file(QStringLiteral("config.txt"));
    if (!Open_Regular_File_For_Writing(file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        Show_Message(QObject::tr("打开配置文件失败！"));
        return;
    }
    // A list without a selection is saved as the choice that was actually used.
    QTextStream out(&file);
    out << Language_From_Index(ui->Language->currentIndex()) << '\n'
        << Protocol_From_Index(ui->Protocol->currentIndex()) << '\n'
        << ui->PortName->currentIndex() << '\n';
    out.flush();
    // A full disk shows only when the bytes reach the system.
    if (out.status() != QTextStream::Ok || !file.flush())
        Show_Message(QObject::tr("打开配置文件失败！"));
}

void login::mousePressEvent(QMouseEvent *event)
{
    const QPoint press = event->position().toPoint();
    nPressX = press.x();
    nPressY = press.y();
    if (event->button() == Qt::LeftButton) {
        ucDragging = 1;
        const QPoint offset = event->globalPosition().toPoint() - pos();
        nOffsetX = offset.x();
        nOffsetY = offset.y();
    }
}

void login::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton && ucDragging == 1)
        move(event->globalPosition().toPoint() - QPoint(nOffsetX, nOffsetY));
}

void login::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ucDragging = 0;
}
