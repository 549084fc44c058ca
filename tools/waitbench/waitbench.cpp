// Prints how much processor time the program uses while it waits: one long
// Sleep_MSec, then a series of HART exchanges with the simulated gauge. Not a
// pass/fail test; compare the figures from run to run.
//
//   QT_QPA_PLATFORM=offscreen ./build/tools/waitbench/waitbench [exchanges]

#include "hexconv.h"
#include "linkstate.h"
#include "simulatedgauge.h"
#include "zhujiemian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void report(const char *what, double wallSeconds, double cpu)
{
    std::printf("%-40s wall %7.2f s  cpu %6.3f s  (%5.2f %% of a core)\n", what, wallSeconds, cpu,
                100.0 * cpu / wallSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 20;

    QElapsedTimer wall;
    wall.start();
    double cpu = cpuSeconds();
    Sleep_MSec(10000);
    report("Sleep_MSec(10000)", wall.elapsed() / 1000.0, cpuSeconds() - cpu);

    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    comInfo.nProtocol = 0;
    zhujiemian window;
    window.Open_Serial_Port(gauge.portPath(), QStringLiteral("QVK_HART"));
    if (nConnected != 1) {
        std::fprintf(stderr, "the simulated gauge did not answer\n");
        return 1;
    }
    wall.restart();
    cpu = cpuSeconds();
    for (int i = 0; i < exchanges; ++i)
        QMetaObject::invokeMethod(&window, "Read_Data_Slot", Q_ARG(QString, QStringLiteral("90 09 ")));
    const QByteArray label = QByteArray::number(exchanges) + " HART exchanges";
    report(label.constData(), wall.elapsed() / 1000.0, cpuSeconds() - cpu);
    return 0;
}
