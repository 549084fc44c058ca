// Times whole diagnosis reads over HART against the simulated gauge, its
// replies paced at the line speed, and prints them next to the wire limit:
// every request and reply byte at the baud rate, plus the 400 ms of silence
// that ends each reply. The page's own waits (the second of the busy bracket
// and the second of the gate before the first curve) are printed apart. Not
// a pass/fail test.
//
//   QT_QPA_PLATFORM=offscreen ./build/tools/transferbench/transferbench [QVK_HART|HART_STD]

#include "linkstate.h"
#include "simulatedgauge.h"
#include "zhenduan.h"
#include "zhujiemian.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr double kEndOfReplySeconds = 0.4;
constexpr double kPageWaitSeconds = 2.0; // busy bracket and gate

struct Line {
    int baud;
    int bitsPerByte; // start, 8 data, parity, stop
};

void run(const char *what, SimulatedGauge &gauge, QPushButton *button, const Line &line)
{
    qint64 replyBytes = 0;
    const auto connection = QObject::connect(
        &gauge, &SimulatedGauge::bytesSent, [&](const QByteArray &bytes) { replyBytes += bytes.size(); });
    gauge.clearRequests();
    QElapsedTimer timer;
    timer.start();
    button->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(connection);

    qint64 requestBytes = 0;
    const QList<GaugeRequest> requests = gauge.requests();
    for (const GaugeRequest &request : requests)
        requestBytes += request.raw.size();
    const double wire = double(requestBytes + replyBytes) * line.bitsPerByte / line.baud
        + requests.size() * kEndOfReplySeconds;
    // The pseudo-terminal carries the requests at once: only the replies are paced.
    const double requestSeconds = double(requestBytes) * line.bitsPerByte / line.baud;
    std::printf("%-28s %3d exchanges, %6lld bytes: %6.2f s; wire limit %6.2f s (requests %.2f s of it) "
                "+ page waits %.1f s; beyond the paced part %5.2f s (%.0f ms an exchange)\n",
        what, int(requests.size()), requestBytes + replyBytes, seconds, wire, requestSeconds,
        kPageWaitSeconds, seconds - (wire - requestSeconds) - kPageWaitSeconds,
        1000 * (seconds - (wire - requestSeconds) - kPageWaitSeconds) / requests.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool bStd = argc > 1 && QByteArray(argv[1]) == "HART_STD";
    const auto type = bStd ? SimulatedGauge::DeviceType::HartStd : SimulatedGauge::DeviceType::QvkHart;
    const Line line = bStd ? Line { 1200, 11 } : Line { 9600, 10 };

    SimulatedGauge gauge(type);
    if (!gauge.isOpen()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(gauge.errorString()));
        return 1;
    }
    gauge.setWirePacing(true);
    comInfo.nProtocol = bStd ? 2 : 0;
    zhujiemian window;
    window.Open_Serial_Port(gauge.portPath(), SimulatedGauge::deviceTypeName(type));
    if (nConnected != 1) {
        std::fprintf(stderr, "the gauge did not answer\n");
        return 1;
    }
    auto *diagnosis = window.findChild<QPushButton *>(QStringLiteral("BTN_Diagnosis"));
    auto *read = window.findChild<QPushButton *>(QStringLiteral("BTN_Read"));
    auto *page = window.findChild<zhenduan *>();
    const auto box
        = [&](const char *name) { return page->findChild<QCheckBox *>(QString::fromLatin1(name)); };

    std::printf("%s, %d baud\n", SimulatedGauge::deviceTypeName(type).toLatin1().constData(), line.baud);
    run("echo and filter (opening)", gauge, diagnosis, line);
    box("FalseEchoZoom")->setChecked(true);
    run("echo, filter and false echo", gauge, read, line);
    box("EchoZoom")->setChecked(false);
    box("FilterZoom")->setChecked(false);
    box("FalseEchoZoom")->setChecked(false);
    box("HistoricalZoom")->setChecked(true);
    run("history", gauge, read, line);
    box("HistoricalZoom")->setChecked(false);
    run("values only", gauge, read, line);
    return 0;
}
