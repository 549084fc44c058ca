#include "testsupport.h"

#include "gaugerequest.h"
#include "linkstate.h"
#include "modbusframe.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

ModalBoxCloser::ModalBoxCloser(const QString &buttonText)
    : m_button(buttonText)
    , m_timer(new QTimer)
{
    m_timer->setInterval(50);
    QObject::connect(m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer->start();
}

ModalBoxCloser::~ModalBoxCloser() { delete m_timer; }

void ModalBoxCloser::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) {
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops) {
            auto *candidate = qobject_cast<QMessageBox *>(w);
            if (candidate && candidate->isVisible()) {
                box = candidate;
                break;
            }
        }
    }
    if (!box)
        return;
    m_text = box->text();
    m_title = box->windowTitle();
    ++m_seen;
    const auto buttons = box->buttons();
    for (QAbstractButton *b : buttons) {
        if (m_button.isEmpty() || b->text() == m_button) {
            b->click();
            return;
        }
    }
    if (!buttons.isEmpty())
        buttons.first()->click();
}

QString withBox(const std::function<void()> &fn)
{
    ModalBoxCloser closer;
    fn();
    if (closer.seen() == 0)
        return QString();
    return closer.title() + " | " + closer.text();
}

QByteArray withCrc(const QByteArray &body) { return ModbusFrame::appendCrc(body); }

QString spacedWithCrc(const QByteArray &body) { return QString::fromLatin1(withCrc(body).toHex(' ')); }

QString requestText(const GaugeRequest &request)
{
    switch (request.kind) {
    case GaugeRequest::HartRead:
        return "R " + request.command;
    case GaugeRequest::HartWrite:
        return QStringLiteral("W %1 %2").arg(request.command, QString::fromLatin1(request.data.toHex(' ')));
    case GaugeRequest::ModbusRead:
    case GaugeRequest::ModbusWriteSingle:
    case GaugeRequest::ModbusWriteMultiple:
        return QStringLiteral("%1 %2")
            .arg(request.function, 2, 16, QLatin1Char('0'))
            .arg(request.registerAddress, 4, 16, QLatin1Char('0'));
    default:
        return GaugeRequest::kindName(request.kind);
    }
}

QStringList requestTexts(const QList<GaugeRequest> &requests)
{
    QStringList list;
    for (const GaugeRequest &r : requests)
        list << requestText(r);
    return list;
}

ConnectedWindow::ConnectedWindow(SimulatedGauge::DeviceType type)
    : m_gauge(std::make_unique<SimulatedGauge>(type))
{
    if (!m_gauge->isOpen())
        return;
    // The wizard knows the device type before it creates the main window,
    // and pages shape their forms by it.
    comInfo.nProtocol = type == SimulatedGauge::DeviceType::Qvk485 ? 1
        : type == SimulatedGauge::DeviceType::HartStd              ? 2
                                                                   : 0;
    m_window = std::make_unique<zhujiemian>();
    m_window->show();
    m_window->Open_Serial_Port(m_gauge->portPath(), SimulatedGauge::deviceTypeName(type));
    m_gauge->clearRequests();
}

ConnectedWindow::~ConnectedWindow()
{
    m_window.reset();
    m_gauge.reset();
}

bool ConnectedWindow::connected() const { return m_window && nConnected == 1; }

QString ConnectedWindow::error() const
{
    if (!m_gauge->isOpen())
        return m_gauge->errorString();
    return connected() ? QString() : QStringLiteral("the gauge did not answer the probe");
}

QString ConnectedWindow::click(QAbstractButton *button)
{
    ModalBoxCloser closer;
    QTest::mouseClick(button, Qt::LeftButton);
    return closer.seen() ? closer.text() : QString();
}

void ConnectedWindow::pressDuringThePoll(const QString &during, const std::function<void()> &press)
{
    // A calibration run polls the distance by itself; otherwise the test ticks.
    const bool run = ZhujiemianTester::autoCalibrationTimer(*m_window)->isActive();
    if (!run)
        ZhujiemianTester::tempTimer(*m_window)->stop();
    bool pressed = false;
    const QMetaObject::Connection hook = QObject::connect(
        m_gauge.get(), &SimulatedGauge::requestReceived, m_window.get(), [&](const GaugeRequest &r) {
            if (!pressed && requestText(r) == during) {
                pressed = true;
                QTimer::singleShot(0, m_window.get(), press);
            }
        });
    if (run)
        (void)QTest::qWaitFor([&] { return pressed; }, 5000);
    else
        ZhujiemianTester::tick(*m_window);
    QObject::disconnect(hook);
    QVERIFY2(pressed, qPrintable(QStringLiteral("the poll sent no %1").arg(during)));
}

qint64 processCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

qint64 cpuMicrosecondsWhileIdle(int ms)
{
    const qint64 before = processCpuMicroseconds();
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
    return processCpuMicroseconds() - before;
}

qint64 quietestCpuMicroseconds(int windows, int ms, qint64 limit, const std::function<void()> &beforeEach)
{
    qint64 used = 0;
    for (int window = 0; window < windows; ++window) {
        if (beforeEach)
            beforeEach();
        used = cpuMicrosecondsWhileIdle(ms);
        if (used < limit)
            break;
    }
    return used;
}

NoRoomToWrite::NoRoomToWrite()
{
    getrlimit(RLIMIT_FSIZE, &m_before);
    m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = m_before;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

NoRoomToWrite::~NoRoomToWrite()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signalBefore);
}

int exclusiveLine(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == EBUSY ? 1 : -1;
    int n = 0;
    const int result = ::ioctl(fd, TIOCGEXCL, &n) == 0 ? int(n != 0) : -1;
    ::close(fd);
    return result;
}

Deadline::Deadline(const char *what, int limitMs)
    : m_watch([this, what, limitMs] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_done.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return m_bDone; }))
            qFatal("%s: no return within %d s", what, limitMs / 1000);
    })
{
}

Deadline::~Deadline()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDone = true;
    }
    m_done.notify_one();
    m_watch.join();
}
