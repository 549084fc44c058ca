#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a normal end of the application's event
// loop, so that the destructors run: the gauge's link must not outlive the
// gauge, or it points at a pseudo-terminal the system hands out again. A
// signal that was ignored when the command started (nohup, a background job of
// a script) stays ignored. One per process.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void quit();

    QSocketNotifier *m_notifier = nullptr;
};
