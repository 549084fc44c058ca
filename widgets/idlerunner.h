#ifndef IDLERUNNER_H
#define IDLERUNNER_H

// A dialog whose button talks to the gauge sends nothing in the middle of the
// main window's probe and poll: the page that opens the dialog gives it a
// runner, which holds the press while the poll waits for the gauge and runs it
// once the poll has ended (at once while the line is idle).

#include <QPointer>

#include <functional>

using IdleRunner = std::function<void(std::function<void()>)>;

// Hands the press to the runner, or runs it at once when the dialog has none.
// Nothing runs for a dialog that is gone by then.
template <class Dialog>
void Run_Press_When_Idle(const IdleRunner &runner, Dialog *pDialog, void (Dialog::*pPress)())
{
    if (!runner) {
        (pDialog->*pPress)();
        return;
    }
    runner([pAlive = QPointer<Dialog>(pDialog), pPress] {
        if (pAlive)
            (pAlive.data()->*pPress)();
    });
}

#endif
