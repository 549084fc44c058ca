// portindex PATH: the index under which the program's start-up wizard lists
// PATH, as the third line of config.txt wants it. The list is built by the
// program's own code with the same environment (EXTRA_SERIAL_PORTS), so the
// count of the system's serial ports in front of it is the one the program sees.

#include "portlist.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: portindex PATH\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QList<SerialPortEntry> ports = serialPortList();
    for (int i = 0; i < ports.size(); ++i) {
        if (ports.at(i).name == path) {
            QTextStream(stdout) << i << "\n";
            return 0;
        }
    }
    err << "portindex: " << path << " is not in the port list";
    for (const SerialPortEntry &port : ports)
        err << "\n  " << port.name;
    err << "\n";
    return 1;
}
