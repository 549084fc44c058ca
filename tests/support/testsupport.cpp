#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <sys/resource.h>

ModalBoxCloser::ModalBoxCloser(const QString &buttonText)
    : m_button(buttonText)
    , m_timer(new QTimer)
{
    m_timer->setInterval(50);
    QObject::connect(m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer->start();
}

ModalBoxCloser::~ModalBoxCloser() { delete m_timer; }

void ModalBoxCloser::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            auto *candidate = qobject_cast<QMessageBox *>(w);
            if (candidate && candidate->isVisible()) {
                box = candidate;
                break;
            }
        }
    }
    if (!box)
        return;
    m_text = box->text();
    m_title = box->windowTitle();
    ++m_seen;
    const auto buttons = box->buttons();
    for (QAbstractButton *b : buttons) {
        if (m_button.isEmpty() || b->text() == m_button) {
            b->click();
            return;
        }
    }
    if (!buttons.isEmpty())
        buttons.first()->click();
}

qint64 processCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

qint64 cpuMicrosecondsWhileIdle(int ms)
{
    const qint64 before = processCpuMicroseconds();
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
    return processCpuMicroseconds() - before;
}
