#ifndef PORTLIST_H
#define PORTLIST_H

// The serial ports the user can choose from, in a fixed order so that a saved
// index names the same port next time: the system's ports sorted by name, then
// the device paths listed in EXTRA_SERIAL_PORTS (colon-separated), which the
// system never lists (pseudo-terminals, socat links).

#include <QList>
#include <QString>

struct SerialPortEntry {
    QString name; // what the user sees and what the port is opened with
    QString location; // the device path
};

QList<SerialPortEntry> serialPortList();
int serialPortCount();

// How often the system was asked for its ports so far (each call above asks once).
int serialPortScans();

#endif
