#include "linewriter.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

LineWriter::LineWriter(int fd, QObject *parent)
    : QObject(parent)
    , m_fd(fd)
    , m_writeNotifier(new QSocketNotifier(fd, QSocketNotifier::Write, this))
{
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &LineWriter::flushBacklog);
    m_gapTimer.setSingleShot(true);
    m_gapTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_gapTimer, &QTimer::timeout, this, &LineWriter::beginSegment);
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &LineWriter::paceTick);
}

void LineWriter::setByteTimeNs(qint64 nanoseconds) { m_byteTimeNs = qMax<qint64>(0, nanoseconds); }

void LineWriter::enqueue(const QList<OutgoingSegment> &segments)
{
    if (segments.isEmpty())
        return;
    QByteArray batch;
    for (const OutgoingSegment &segment : segments)
        batch += segment.bytes;
    for (int i = 0; i < segments.size(); ++i)
        m_queue.enqueue({ segments.at(i), i == segments.size() - 1 ? batch : QByteArray() });
    if (!m_active)
        startNext();
}

bool LineWriter::isIdle() const { return !m_active && m_backlog.isEmpty(); }

void LineWriter::startNext()
{
    if (m_queue.isEmpty()) {
        m_active = false;
        return;
    }
    m_active = true;
    m_current = m_queue.dequeue();
    m_sent = 0;
    if (m_current.segment.gapBeforeMs > 0)
        m_gapTimer.start(m_current.segment.gapBeforeMs);
    else
        beginSegment();
}

void LineWriter::beginSegment()
{
    if (m_byteTimeNs == 0) {
        writeRaw(m_current.segment.bytes);
        finishSegment();
        return;
    }
    m_paceClock.start();
    paceTick();
}

void LineWriter::paceTick()
{
    // A byte is on the far end once its whole character time has passed.
    const QByteArray &bytes = m_current.segment.bytes;
    const qint64 elapsed = m_paceClock.nsecsElapsed();
    const int due = int(qMin<qint64>(bytes.size(), elapsed / m_byteTimeNs));
    if (due > m_sent) {
        writeRaw(bytes.mid(m_sent, due - m_sent));
        m_sent = due;
    }
    if (m_sent >= bytes.size()) {
        finishSegment();
        return;
    }
    const qint64 waitNs = (m_sent + 1) * m_byteTimeNs - elapsed;
    m_paceTimer.start(int((waitNs + 999999) / 1000000));
}

void LineWriter::finishSegment()
{
    if (!m_current.batch.isEmpty())
        emit batchWritten(m_current.batch);
    startNext();
}

void LineWriter::writeRaw(const QByteArray &bytes)
{
    m_backlog += bytes;
    flushBacklog();
}

void LineWriter::flushBacklog()
{
    while (!m_backlog.isEmpty()) {
        const ssize_t written = ::write(m_fd, m_backlog.constData(), size_t(m_backlog.size()));
        if (written > 0) {
            m_backlog.remove(0, qsizetype(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            m_backlog.clear(); // nobody can take them; a real line would lose them too
        break;
    }
    m_writeNotifier->setEnabled(!m_backlog.isEmpty());
}
