#include "portlist.h"

#include <QSerialPortInfo>
#include <QtGlobal>

#include <algorithm>

namespace {
int scans = 0;
}

QList<SerialPortEntry> serialPortList()
{
    ++scans;
    QList<SerialPortEntry> ports;
    const auto available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : available)
        ports.append({ info.portName(), info.systemLocation() });
    std::sort(ports.begin(), ports.end(),
        [](const SerialPortEntry &a, const SerialPortEntry &b) { return a.name < b.name; });

    const QString extra = qEnvironmentVariable("EXTRA_SERIAL_PORTS");
    const QStringList paths = extra.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &path : paths)
        ports.append({ path, path });
    return ports;
}

int serialPortCount() { return serialPortList().size(); }

int serialPortScans() { return scans; }
