#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>
#include <QtGlobal>

#include <functional>

// Presses the first button of the next modal box that appears within the
// timeout and returns its text (empty when none appeared).
// Use: arm before the call that opens the box.
class ModalBoxCloser {
public:
    // buttonText: the button to press (empty: the first one).
    explicit ModalBoxCloser(const QString &buttonText = QString());
    ~ModalBoxCloser();
    QString text() const { return m_text; }
    QString title() const { return m_title; }
    int seen() const { return m_seen; }

private:
    void poll();
    QString m_button;
    QString m_text;
    QString m_title;
    int m_seen = 0;
    class QTimer *m_timer = nullptr;
};

// The processor time this process has used so far, in microseconds, and the
// part of it spent while the event loop runs ms milliseconds with nothing to
// wake it (QTest::qWait wakes every few milliseconds and would count itself).
qint64 processCpuMicroseconds();
qint64 cpuMicrosecondsWhileIdle(int ms);

#endif
