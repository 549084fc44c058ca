#include "welcome.h"

#include "hexconv.h"
#include "linkstate.h"
#include "login.h"
#include "startup.h"

#include <QCoreApplication>
#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSplashMs = 3000;

} // namespace

welcome::welcome(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("welcome"));
    setWindowTitle(QCoreApplication::translate("welcome", "Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(kStartWindowWidth, kStartWindowHeight);

    const QRect band(0, kBandTop, kStartWindowWidth, kBandHeight);

    PurpleBackground = new QLabel(this);
    PurpleBackground->setObjectName(QStringLiteral("PurpleBackground"));
    PurpleBackground->setGeometry(band);
    PurpleBackground->setPixmap(QPixmap(QStringLiteral(":/Image/welcome-purple.png")));
    auto *opacity = new QGraphicsOpacityEffect(PurpleBackground);
    opacity->setOpacity(0.9);
    PurpleBackground->setGraphicsEffect(opacity);

    Content = new QLabel(this);
    Content->setObjectName(QStringLiteral("Content"));
    Content->setGeometry(band);
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    font.setPointSize(24);
    Content->setFont(font);
    Content->setAlignment(Qt::AlignCenter);
    Content->setStyleSheet(QStringLiteral("color: white"));
    Content->setText(nCfgLoaded == 1 ? QStringLiteral("Welcome back !") : QStringLiteral("Welcome !"));

    Center_On_Screen(this);
}

welcome::~welcome() = default;

void welcome::paintEvent(QPaintEvent *) { Paint_Start_Background(this); }

void welcome::Start_Login()
{
    Sleep_MSec(kSplashMs);
    pLogin = new login;
    pLogin->show();
    close();
}
