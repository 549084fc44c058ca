#pragma once

#include "faultplan.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QTimer>

class QSocketNotifier;

// Writes the gauge's output to the master side of the pseudo-terminal, one
// batch of segments after the other, with the pauses between segments and,
// when paced, one byte per byte time as a real line would deliver them.
class LineWriter : public QObject {
    Q_OBJECT
public:
    LineWriter(int fd, QObject *parent = nullptr);

    void setByteTimeNs(qint64 nanoseconds); // 0: as fast as the pty takes them
    void enqueue(const QList<OutgoingSegment> &segments);
    bool isIdle() const;

signals:
    void batchWritten(const QByteArray &bytes); // all bytes of one enqueue() are on the line

private:
    struct Pending {
        OutgoingSegment segment;
        QByteArray batch; // on the last segment of a batch: the whole batch
    };

    void startNext();
    void beginSegment();
    void paceTick();
    void finishSegment();
    void writeRaw(const QByteArray &bytes);
    void flushBacklog();

    int m_fd;
    qint64 m_byteTimeNs = 0;
    QQueue<Pending> m_queue;
    Pending m_current;
    bool m_active = false;
    int m_sent = 0;
    QTimer m_gapTimer;
    QTimer m_paceTimer;
    QElapsedTimer m_paceClock;
    QByteArray m_backlog; // bytes the pty did not take yet
    QSocketNotifier *m_writeNotifier;
};
