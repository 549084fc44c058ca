#include "serialline.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace {

bool lineHungUp(const QSerialPort &port)
{
#ifdef Q_OS_UNIX
    pollfd line { static_cast<int>(port.handle()), POLLIN, 0 };
    if (::poll(&line, 1, 0) < 0)
        return false;
    return (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    Q_UNUSED(port);
    return false;
#endif
}

} // namespace

bool Serial_Port_Lost(const QSerialPort &port, QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError: // the library has stopped reading the port
    case QSerialPort::WriteError: // the request did not go out, and would be written again and again
        return true;
    case QSerialPort::ReadError:
        return lineHungUp(port);
    default:
        return false;
    }
}
