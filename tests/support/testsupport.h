#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include "simulatedgauge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/resource.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QAbstractButton;
class zhujiemian;
struct GaugeRequest;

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

// Runs fn while a modal box may come up and closes the box with its first
// button; returns "title | text", or "" when none came.
QString withBox(const std::function<void()> &fn);

// What withBox returns for a save refused because a changed value's block
// did not arrive whole (English).
inline const QString kBlockNotWholeBox
    = QStringLiteral("Setup failed | The gauge did not send the whole parameter block; nothing was written.");

// A Modbus frame body with its CRC-16/MODBUS appended, low byte first, as the
// simulated gauge computes it: withCrc(QByteArray::fromHex("0503000c0001")).
QByteArray withCrc(const QByteArray &body);
// The same, as spaced lower-case hex text ("05 03 00 0c 00 01 45 8f").
QString spacedWithCrc(const QByteArray &body);

// One request as a line a test compares: "R 11 01" (HART read), "W 09 00 07 00"
// (HART write with its data), "03 0007" (Modbus function and register), or
// the kind's name for anything else.
QString requestText(const GaugeRequest &request);
QStringList requestTexts(const QList<GaugeRequest> &requests);

// The simulated gauge on a pseudo-terminal and a main window connected to it
// with Open_Serial_Port, as the wizard leaves it. Check connected() first.
class ConnectedWindow {
public:
    explicit ConnectedWindow(SimulatedGauge::DeviceType type);
    ~ConnectedWindow();

    // The gauge answered the probe; otherwise why not.
    bool connected() const;
    QString error() const;

    SimulatedGauge &gauge() { return *m_gauge; }
    zhujiemian &window() { return *m_window; }

    // Clicks the button and returns the text of the modal box it brought up
    // ("" when none came), the box closed with its first button.
    QString click(QAbstractButton *button);

    // Runs one probe and poll of the main window by hand (during a calibration
    // run: waits for the run's next distance poll) and calls press as soon as
    // the gauge has the poll's request `during` ("R 05 00", "03 000c"), while
    // the poll waits for its answer: a user's press in the middle of it.
    void pressDuringThePoll(const QString &during, const std::function<void()> &press);

private:
    std::unique_ptr<SimulatedGauge> m_gauge;
    std::unique_ptr<zhujiemian> m_window;
};

// The processor time this process has used so far, in microseconds, and the
// part of it spent while the event loop runs ms milliseconds with nothing to
// wake it (QTest::qWait wakes every few milliseconds and would count itself).
qint64 processCpuMicroseconds();
qint64 cpuMicrosecondsWhileIdle(int ms);

// cpuMicrosecondsWhileIdle over up to `windows` windows, stopping at the first
// that stays below `limit`: its use, or the last window's. Tests running beside
// this one cost a sleeping process a few milliseconds now and then, so the
// quietest window counts; a process that spins or animates uses far more in
// every one. beforeEach runs before each window (to push the next poll away).
qint64 quietestCpuMicroseconds(
    int windows, int ms, qint64 limit, const std::function<void()> &beforeEach = {});

// While it lives, no file of this process can grow: every write to a regular
// file fails as on a full disk (SIGXFSZ is ignored meanwhile).
class NoRoomToWrite {
public:
    NoRoomToWrite();
    ~NoRoomToWrite();
    NoRoomToWrite(const NoRoomToWrite &) = delete;
    NoRoomToWrite &operator=(const NoRoomToWrite &) = delete;

private:
    rlimit m_before {};
    void (*m_signalBefore)(int) = nullptr;
};

// 1 when the line is held exclusively (TIOCEXCL), as the next program to open
// it finds it, 0 when not, -1 when that cannot be told. Asked of the flag
// itself, since root opens an exclusive line all the same.
int exclusiveLine(const QString &path);

// Ends the whole test with a message when it has not been destroyed within
// the limit: a call that blocks the GUI thread (an open waiting for a FIFO's
// reader) fails the test instead of hanging it.
class Deadline {
public:
    explicit Deadline(const char *what, int limitMs = 10000);
    ~Deadline();
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bDone = false;
    std::thread m_watch;
};

#endif
