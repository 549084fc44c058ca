#include "simulatedgauge.h"

#include "linewriter.h"
#include "modbusframe.h"
#include "pagefamilies.h"
#include "responder.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Longer than the pause between the bytes of one request (the program writes
// each request at once), far shorter than the pause between requests.
constexpr int resyncSilenceMs = 100;

// Character times: 1200 baud 8O1 is 11 bits a byte, 9600 baud 8N1 is 10.
constexpr qint64 byteTime1200Odd = 11LL * 1000000000LL / 1200;
constexpr qint64 byteTime9600 = 10LL * 1000000000LL / 9600;

} // namespace

SimulatedGauge::SimulatedGauge(DeviceType type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
    qRegisterMetaType<GaugeRequest>();
    m_silence.setSingleShot(true);
    m_silence.setInterval(resyncSilenceMs);
    connect(&m_silence, &QTimer::timeout, this, &SimulatedGauge::resync);
    connect(&m_chatter, &QTimer::timeout, this, [this] {
        sendStrayBytes(m_chatterBytes);
        if (m_chatterLeft > 0 && --m_chatterLeft == 0)
            m_chatter.stop();
    });
    if (openPty())
        startIo();
}

SimulatedGauge::~SimulatedGauge()
{
    closePty();
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
}

void SimulatedGauge::startIo()
{
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SimulatedGauge::readMaster);
    m_writer = new LineWriter(m_master, this);
    m_writer->setByteTimeNs(!m_pacing ? 0 : m_type == DeviceType::HartStd ? byteTime1200Odd : byteTime9600);
    connect(m_writer, &LineWriter::batchWritten, this, &SimulatedGauge::bytesSent);
}

void SimulatedGauge::closePty()
{
    // The notifiers go before their descriptors.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writer;
    m_writer = nullptr;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_master = m_slave = -1;
    m_received.clear();
    m_garbage.clear();
    m_silence.stop();
}

bool SimulatedGauge::setLinkPath(const QString &path)
{
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
    m_linkPath = path;
    QFile::remove(path);
    return !isOpen() || QFile::link(m_portPath, path);
}

QString SimulatedGauge::linkPath() const { return m_linkPath; }

void SimulatedGauge::unplug()
{
    closePty();
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
}

bool SimulatedGauge::replug()
{
    if (isOpen())
        return true;
    if (!openPty())
        return false;
    startIo();
    return m_linkPath.isEmpty() || setLinkPath(m_linkPath);
}

bool SimulatedGauge::isPlugged() const { return isOpen(); }

bool SimulatedGauge::openPty()
{
    if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0) {
        m_error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_master = m_slave = -1;
        return false;
    }
    termios settings {};
    ::tcgetattr(m_slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(m_slave, TCSANOW, &settings);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    char name[256] = {};
    if (::ttyname_r(m_slave, name, sizeof name) == 0)
        m_portPath = QString::fromLocal8Bit(name);
    else
        m_portPath = QString::fromLocal8Bit(::ptsname(m_master));
    return true;
}

QString SimulatedGauge::deviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::QvkHart:
        return QStringLiteral("QVK_HART");
    case DeviceType::HartStd:
        return QStringLiteral("HART_STD");
    case DeviceType::Qvk485:
        return QStringLiteral("QVK_485");
    }
    return QString();
}

bool SimulatedGauge::deviceTypeFromName(const QString &name, DeviceType *type)
{
    for (DeviceType candidate : { DeviceType::QvkHart, DeviceType::HartStd, DeviceType::Qvk485 }) {
        if (deviceTypeName(candidate) == name) {
            *type = candidate;
            return true;
        }
    }
    return false;
}

bool SimulatedGauge::isOpen() const { return m_master >= 0; }

QString SimulatedGauge::errorString() const { return m_error; }

QString SimulatedGauge::portPath() const { return m_portPath; }

SimulatedGauge::DeviceType SimulatedGauge::deviceType() const { return m_type; }

bool SimulatedGauge::isHart() const { return m_type != DeviceType::Qvk485; }

HartIdentity SimulatedGauge::hartIdentity() const { return m_identity; }

void SimulatedGauge::setHartIdentity(const HartIdentity &identity) { m_identity = identity; }

QByteArray SimulatedGauge::longAddress() const { return m_identity.longAddress(); }

void SimulatedGauge::setLongAddress(const QByteArray &address)
{
    const QByteArray five = ParameterStore::padded(address, 5);
    m_identity.manufacturerId = quint8(five.at(0));
    m_identity.deviceType = quint8(five.at(1));
    m_identity.deviceId = five.mid(2, 3);
}

void SimulatedGauge::setSoftwareRevision(quint8 revision) { m_identity.softwareRevision = revision; }

quint8 SimulatedGauge::slaveAddress() const { return m_slaveAddress; }

void SimulatedGauge::setSlaveAddress(quint8 address) { m_slaveAddress = address; }

void SimulatedGauge::setTextbookReplies(bool on) { m_textbook = on; }

bool SimulatedGauge::textbookReplies() const { return m_textbook; }

void SimulatedGauge::setWirePacing(bool on)
{
    m_pacing = on;
    if (m_writer)
        m_writer->setByteTimeNs(!on ? 0 : m_type == DeviceType::HartStd ? byteTime1200Odd : byteTime9600);
}

bool SimulatedGauge::wirePacing() const { return m_pacing; }

ParameterStore &SimulatedGauge::store() { return m_store; }

const ParameterStore &SimulatedGauge::store() const { return m_store; }

void SimulatedGauge::stayQuiet(int requests) { m_faults.stayQuiet(requests); }

void SimulatedGauge::corruptReplies(int replies) { m_faults.corruptReplies(replies); }

void SimulatedGauge::splitReplies(int parts, int gapMs, int replies)
{
    m_faults.splitReplies(parts, gapMs, replies);
}

void SimulatedGauge::misnumberPackets(int count, int afterPackets)
{
    m_faults.misnumberPackets(count, afterPackets);
}

void SimulatedGauge::silencePackets(int count, int afterPackets)
{
    m_faults.silencePackets(count, afterPackets);
}

void SimulatedGauge::addPreambles(int extra, int replies) { m_faults.addPreambles(extra, replies); }

void SimulatedGauge::sendStrayBytes(const QByteArray &bytes)
{
    if (m_writer && !bytes.isEmpty())
        m_writer->enqueue({ { bytes, 0 } });
}

void SimulatedGauge::chatter(const QByteArray &bytes, int periodMs, int bursts)
{
    m_chatterBytes = bytes;
    m_chatterLeft = bursts;
    if (bytes.isEmpty() || bursts == 0)
        m_chatter.stop();
    else
        m_chatter.start(qMax(1, periodMs));
}

void SimulatedGauge::answerWithCommand(const QString &command, int replies)
{
    m_faults.answerWithCommand(command, replies);
}

void SimulatedGauge::sendBadThenGood(int replies) { m_faults.sendBadThenGood(replies); }

void SimulatedGauge::replyWithException(quint8 code, int replies)
{
    m_faults.replyWithException(code, replies);
}

void SimulatedGauge::delayReplies(int ms, int replies) { m_faults.delayReplies(ms, replies); }

void SimulatedGauge::answerWithResponseCode(quint8 code, quint8 status, int replies)
{
    m_faults.answerWithResponseCode(code, status, replies);
}

void SimulatedGauge::corruptInnerBytes(int replies) { m_faults.corruptInnerBytes(replies); }

void SimulatedGauge::answerFromOtherAddress(int replies) { m_faults.answerFromOtherAddress(replies); }

void SimulatedGauge::echoRequests(int requests, bool insteadOfReply, const QByteArray &before)
{
    m_faults.echoRequests(requests, insteadOfReply, before);
}

void SimulatedGauge::repeatPreviousReply(int replies) { m_faults.repeatPreviousReply(replies); }

void SimulatedGauge::addNoise(const QByteArray &bytes, int replies) { m_faults.addNoise(bytes, replies); }

void SimulatedGauge::addNoiseAfter(const QByteArray &bytes, int replies)
{
    m_faults.addNoiseAfter(bytes, replies);
}

void SimulatedGauge::clearFaults()
{
    m_faults.clear();
    m_chatter.stop();
}

QList<GaugeRequest> SimulatedGauge::requests() const { return m_requests; }

void SimulatedGauge::clearRequests() { m_requests.clear(); }

void SimulatedGauge::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count > 0) {
            m_received.append(buffer, qsizetype(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: all read. EIO cannot come while we hold the slave open.
    }
    splitReceived();
    if (m_received.isEmpty() && m_garbage.isEmpty())
        m_silence.stop();
    else
        m_silence.start();
}

void SimulatedGauge::splitReceived()
{
    while (!m_received.isEmpty()) {
        const FrameSplit split = isHart() ? HartFrame::splitRequest(m_received, m_type == DeviceType::QvkHart)
                                          : ModbusFrame::splitRequest(m_received);
        if (split.status == FrameSplit::NeedMore)
            return;
        const QByteArray bytes = m_received.left(split.length);
        m_received.remove(0, split.length);
        if (split.status == FrameSplit::Garbage) {
            m_garbage += bytes;
            continue;
        }
        flushGarbage();
        handleFrame(bytes);
    }
}

void SimulatedGauge::resync()
{
    flushGarbage();
    if (!m_received.isEmpty())
        recordInvalid(m_received, QStringLiteral("incomplete request"));
    m_received.clear();
}

void SimulatedGauge::flushGarbage()
{
    if (!m_garbage.isEmpty())
        recordInvalid(m_garbage, QStringLiteral("bytes outside any frame"));
    m_garbage.clear();
}

void SimulatedGauge::recordInvalid(const QByteArray &bytes, const QString &reason)
{
    GaugeRequest request;
    request.kind = isHart() ? GaugeRequest::HartInvalid : GaugeRequest::ModbusInvalid;
    request.raw = bytes;
    request.reason = reason;
    record(request);
}

void SimulatedGauge::handleFrame(const QByteArray &frame)
{
    const GaugeRequest request = isHart()
        ? HartFrame::decodeRequest(frame, longAddress(), m_type == DeviceType::QvkHart)
        : ModbusFrame::decodeRequest(frame);
    record(request);
    answer(request);
}

void SimulatedGauge::answer(const GaugeRequest &request)
{
    if (!request.isValid())
        return;
    if (!isHart() && !Responder::modbusAddressedTo(request, m_slaveAddress))
        return;
    // The adapter echoes at once, whatever the gauge does after.
    bool echoOnly = false;
    const QByteArray echo = m_faults.takeEcho(request.raw, &echoOnly);
    if (!echo.isEmpty())
        m_writer->enqueue({ { echo, 0 } });
    if (echoOnly || m_faults.takeQuiet())
        return;

    bool wrongPacketNumber = false;
    if (PageFamilies::isCurvePacketRequest(request)) {
        if (m_faults.takeQuietPacket())
            return;
        wrongPacketNumber = m_faults.takeWrongPacketNumber();
    }

    QByteArray reply;
    QByteArray trailer;
    if (isHart()) {
        const bool longFrame = request.kind != GaugeRequest::HartProbe;
        reply = Responder::hartReply(request, m_identity, m_store,
            longFrame ? m_faults.takeCommandOverride() : QString(), wrongPacketNumber,
            longFrame && m_faults.refusesNextCommand());
        if (m_type == DeviceType::QvkHart)
            trailer = HartFrame::replyTrailer();
    } else {
        reply = Responder::modbusReply(
            request, m_store, m_slaveAddress, m_textbook, m_faults.takeException(), wrongPacketNumber);
    }
    m_writer->enqueue(m_faults.shape(reply, isHart(), trailer));
}

void SimulatedGauge::record(const GaugeRequest &request)
{
    m_requests.append(request);
    emit requestReceived(request);
}
