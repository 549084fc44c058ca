// simgauge: a simulated gauge on a pseudo-terminal, for trying the program by hand.

#include "faultoption.h"
#include "quitonsignal.h"
#include "simulatedgauge.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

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
    const QCommandLineOption textbookOption(QStringLiteral("textbook"),
        QStringLiteral("RS-485: answer every register read with exactly 2 x count data bytes, as Modbus "
                       "has it (the address probe keeps its one data byte)."));
    parser.addOption(deviceOption);
    parser.addOption(slaveOption);
    const QCommandLineOption faultOption(QStringLiteral("fault"), faultOptionHelp(), QStringLiteral("fault"));
    const QCommandLineOption linkOption(QStringLiteral("link"),
        QStringLiteral("Also reachable as PATH (a symbolic link to the pty), which stays the same "
                       "when the gauge is unplugged and plugged in again."),
        QStringLiteral("PATH"));
    const QCommandLineOption unplugOption(QStringLiteral("unplug"),
        QStringLiteral("Unplug after AFTER seconds and plug in again FOR seconds later (again and again)."),
        QStringLiteral("AFTER,FOR"));
    parser.addOption(paceOption);
    parser.addOption(textbookOption);
    parser.addOption(faultOption);
    parser.addOption(linkOption);
    parser.addOption(unplugOption);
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

    // Before the link is made: from then on a stop must go through the
    // destructors, which remove it.
    QuitOnSignal quitOnSignal;
    SimulatedGauge gauge(type);
    if (!gauge.isOpen()) {
        err << "simgauge: " << gauge.errorString() << "\n";
        return 1;
    }
    gauge.setSlaveAddress(quint8(slave));
    gauge.setWirePacing(parser.isSet(paceOption));
    gauge.setTextbookReplies(parser.isSet(textbookOption));
    for (const QString &fault : parser.values(faultOption)) {
        QString error;
        if (!applyFaultOption(gauge, fault, &error)) {
            err << "simgauge: " << error << "\n";
            return 2;
        }
    }
    if (parser.isSet(linkOption) && !gauge.setLinkPath(parser.value(linkOption))) {
        err << "simgauge: cannot make the link " << parser.value(linkOption) << "\n";
        return 1;
    }
    QTimer unplugTimer;
    if (parser.isSet(unplugOption)) {
        const QStringList times = parser.value(unplugOption).split(QLatin1Char(','));
        const int after = times.value(0).toInt();
        const int away = times.value(1).toInt();
        if (times.size() != 2 || after < 1 || away < 1) {
            err << "simgauge: --unplug takes two numbers of seconds, e.g. 30,10\n";
            return 2;
        }
        unplugTimer.setSingleShot(true);
        // The two times by value: the timer fires long after this block.
        QObject::connect(&unplugTimer, &QTimer::timeout, [&gauge, &unplugTimer, &out, after, away] {
            if (gauge.isPlugged()) {
                gauge.unplug();
                out << "unplugged\n";
                unplugTimer.start(away * 1000);
            } else {
                gauge.replug();
                out << "plugged in on " << (gauge.linkPath().isEmpty() ? gauge.portPath() : gauge.linkPath())
                    << "\n";
                unplugTimer.start(after * 1000);
            }
            out.flush();
        });
        unplugTimer.start(after * 1000);
    }

    out << "Simulated gauge (" << typeName << ") on " << gauge.portPath() << "\n";
    const QString path = gauge.linkPath().isEmpty() ? gauge.portPath() : gauge.linkPath();
    out << "export EXTRA_SERIAL_PORTS=" << path << "\n";
    out.flush();

    QObject::connect(&gauge, &SimulatedGauge::requestReceived, [&out](const GaugeRequest &request) {
        out << request.toString() << "\n";
        out.flush();
    });
    return app.exec();
}
