#include "loading.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>

namespace {
constexpr int kSize = 72;
}

loading::loading(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loading"));
    resize(kSize, kSize);
    setWindowTitle(QCoreApplication::translate("loading", "Form"));

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, kSize, kSize);
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(true);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    if (const QScreen *pScreen = QGuiApplication::primaryScreen()) {
        const QRect rcDesktop = pScreen->geometry();
        move(rcDesktop.width() / 2 - kSize / 2, rcDesktop.height() / 2 - kSize / 2);
    }

    pMovie = new QMovie(QStringLiteral(":/Image/wait.gif"), QByteArray(), this);
    label->setMovie(pMovie);
}

// A hidden window must not decode its frames for the whole run.
void loading::showEvent(QShowEvent *event)
{
    pMovie->start();
    QWidget::showEvent(event);
}

void loading::hideEvent(QHideEvent *event)
{
    pMovie->stop();
    QWidget::hideEvent(event);
}

loading::~loading() = default;
