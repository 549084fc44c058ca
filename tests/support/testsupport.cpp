#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

ModalBoxCloser::ModalBoxCloser(const QString &buttonText)
    : m_button(buttonText)
    , m_timer(new QTimer)
{
    m_timer->setInterval(50);
    QObject::connect(m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer->start();
}

ModalBoxCloser::~ModalBoxCloser()
{
    delete m_timer;
}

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
