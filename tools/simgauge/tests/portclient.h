#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// The slave side of the pty, opened the plain way.
class PortClient {
public:
    explicit PortClient(const QString &path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~PortClient() { close(); }
    bool isOpen() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    void send(const QByteArray &bytes)
    {
        QCOMPARE(::write(m_fd, bytes.constData(), bytes.size()), bytes.size());
    }

    // Collects what arrives until `expected` bytes are in and nothing more
    // follows for a moment, or until maxMs. The gauge answers from this
    // thread's event loop, so waiting pumps events.
    QByteArray receive(int expected, int maxMs = 1500)
    {
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        qint64 enough = -1;
        while (clock.elapsed() < maxMs) {
            QTest::qWait(5);
            bytes += readAvailable();
            if (bytes.size() >= expected && enough < 0)
                enough = clock.elapsed();
            if (enough >= 0 && clock.elapsed() - enough > (expected == 0 ? 250 : 60))
                break;
        }
        return bytes;
    }

    QByteArray readAvailable()
    {
        QByteArray bytes;
        char buffer[512];
        ssize_t count;
        while ((count = ::read(m_fd, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, qsizetype(count));
        return bytes;
    }

private:
    int m_fd;
};
