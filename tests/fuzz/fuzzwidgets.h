#ifndef FUZZWIDGETS_H
#define FUZZWIDGETS_H

// What the fuzz targets that run real pages share: one offscreen application
// for the whole run, a working folder of their own (the program writes
// log.txt), debug output dropped, every message box closed as soon as it shows
// (its text kept), and a stand-in for the main window before one page.

#include "linkstate.h"
#include "pagebase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class FuzzBoxes : public QObject {
public:
    QStringList texts; // of every box shown since the last clear

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            // Pressed once the box runs its own loop, as a user would.
            QMetaObject::invokeMethod(
                box,
                [box] {
                    const auto buttons = box->buttons();
                    if (!buttons.isEmpty())
                        buttons.first()->click();
                    else
                        box->done(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// Sets the application up on its first call; the boxes shown so far.
inline FuzzBoxes &fuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static FuzzBoxes *boxes = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        auto *app = new QApplication(argc, argv);
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                ? QStringLiteral("/dev/shm/fuzz-XXXXXX")
                : QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"));
        QDir::setCurrent(dir.path());
        auto *filter = new FuzzBoxes;
        app->installEventFilter(filter);
        return filter;
    }();
    return *boxes;
}

// Stands in for the main window before one page: the page's requests reach
// the target's handlers, nested inside the page's emit as in the engine, and
// the handlers answer through the calls below as the engine would.
class FuzzLink {
public:
    explicit FuzzLink(PageBase *page)
        : m_page(page)
    {
        QObject::connect(page, &PageBase::Read_Data_Signal, page, [this](const QString &inner) {
            cmdInfo.strLastCommand = inner;
            onRead(inner);
        });
        QObject::connect(page, &PageBase::Write_Data_Signal, page, [this](const QString &inner) {
            cmdInfo.lstCommand = inner.split(QLatin1Char(' '));
            cmdInfo.strLastCommand = inner;
            onWrite(inner);
        });
        QObject::connect(page, &PageBase::Com_Write_Signal, page, [this] {
            message = request;
            onModbus(baSendFrame);
        });
        QObject::connect(page, &PageBase::Read_Save_Temp_Signal, page, [this](int flag) {
            if (flag == 0 || flag == 1)
                locked = flag == 1;
        });
        QObject::connect(page, &PageBase::Run_When_Idle_Signal, page,
            [](const std::function<void()> &action) { action(); });
    }

    std::function<void(const QString &)> onRead;
    std::function<void(const QString &)> onWrite;
    std::function<void(const QByteArray &)> onModbus;

    bool locked = false; // the busy bracket is open
    bool gaveUp = false; // since the last clear

    // A HART reply: its command words and payload to the page that owns the
    // operation; baReceived for the pages that read the raw bytes.
    void replyHart(const QStringList &lstWords, const QString &strPayload, const QByteArray &baReceived)
    {
        cmdInfo.lstCommand = lstWords;
        lastSendOutcome = SendOutcome::Replied;
        if (nRecvPage == m_page->Page_Code())
            m_page->Deliver_Hart_Reply(strPayload, baReceived);
        lastSendOutcome = SendOutcome::Replied;
    }

    void acknowledgeHartWrite() { lastSendOutcome = SendOutcome::Acknowledged; }

    void replyModbus(const QByteArray &baFrame)
    {
        if (nRecvPage == m_page->Page_Code() && m_page->Rs485_Replies() == PageBase::Rs485Replies::Parsed)
            m_page->Deliver_485_Reply(baFrame);
        lastSendOutcome = SendOutcome::Replied;
    }

    void noModbusReply() { lastSendOutcome = SendOutcome::NoReply; }

    // The HART time-outs used up: the engine ends the page's operation.
    void giveUp()
    {
        gaveUp = true;
        const bool bPageOperation = nRecvPage != 8;
        nRecvPage = 8;
        if (bPageOperation)
            locked = false;
        lastSendOutcome = SendOutcome::GivenUp;
    }

private:
    PageBase *m_page;
};

// One page of that class and its stand-in, made once for the whole run.
template <class T> struct FuzzPage {
    T *pPage = nullptr;
    FuzzLink *pLink = nullptr;
};

template <class T> FuzzPage<T> makeFuzzPage()
{
    fuzzApplication();
    FuzzPage<T> page;
    page.pPage = new T;
    page.pLink = new FuzzLink(page.pPage);
    return page;
}

// A request's words in lower case: "4C A0 02 " gives 4c, a0 and 02.
inline QStringList requestWords(const QString &strInner)
{
    return strInner.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

#endif
