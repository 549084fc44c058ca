#ifndef SERIALLINE_H
#define SERIALLINE_H

// Whether an error of the open serial port means the adapter is gone.
//
// On Linux the far end going away (a USB adapter pulled out, the other side of
// a pseudo-terminal closed) hangs the line up: from then on the port is always
// readable and every read returns nothing at once. The serial library reports
// that as a ReadError or a ResourceError, depending on whatever errno was left
// from an earlier call, and keeps reading. A read error on a live line that
// simply had nothing to read is no loss; a hung-up line is.

#include <QSerialPort>

bool Serial_Port_Lost(const QSerialPort &port, QSerialPort::SerialPortError error);

#endif
