// simgauge: a simulated gauge on a pseudo-terminal, for trying the program by hand.

#include "simulatedgauge.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simgauge"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated radar level gauge on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"),
        QStringLiteral("Device type: QVK_HART, QVK_485 or HART_STD."), QStringLiteral("type"),
        QStringLiteral("QVK_HART"));
    const QCommandLineOption slaveOption(QStringLiteral("slave"),
        QStringLiteral("Modbus slave address (1-247)."), QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption paceOption(
        QStringLiteral("pace"), QStringLiteral("Send replies at the line speed of the device type."));
    parser.addOption(deviceOption);
    parser.addOption(slaveOption);
    parser.addOption(paceOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);

    SimulatedGauge::DeviceType type;
    const QString typeName = parser.value(deviceOption);
    if (!SimulatedGauge::deviceTypeFromName(typeName, &type)) {
        err << "simgauge: unknown device type " << typeName << " (QVK_HART, QVK_485 or HART_STD)\n";
        return 2;
    }
    bool ok = false;
    const int slave = parser.value(slaveOption).toInt(&ok);
    if (!ok || slave < 1 || slave > 247) {
        err << "simgauge: the slave address must be 1 to 247\n";
        return 2;
    }

    SimulatedGauge gauge(type);
    if (!gauge.isOpen()) {
        err << "simgauge: " << gauge.errorString() << "\n";
        return 1;
    }
    gauge.setSlaveAddress(quint8(slave));
    gauge.setWirePacing(parser.isSet(paceOption));

    out << "Simulated gauge (" << typeName << ") on " << gauge.portPath() << "\n";
    out << "export EXTRA_SERIAL_PORTS=" << gauge.portPath() << "\n";
    out.flush();

    QObject::connect(&gauge, &SimulatedGauge::requestReceived, [&out](const GaugeRequest &request) {
        out << request.toString() << "\n";
        out.flush();
    });
    return app.exec();
}
