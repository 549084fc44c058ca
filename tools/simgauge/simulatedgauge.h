#pragma once

#include "faultplan.h"
#include "gaugerequest.h"
#include "hartframe.h"
#include "parameterstore.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class LineWriter;
class QSocketNotifier;

// A radar level gauge on a pseudo-terminal. The program opens portPath() like
// any serial port; the gauge answers on the master side from the event loop of
// the thread that created it, so it works in-process with the program's waits.
// Both sides of the pty stay open for the gauge's lifetime: the program may
// close and reopen the port as often as it likes.
//
// Device types:
//  - QvkHart: HART command 128; requests end in 04 CF 5F FF after the check
//    byte, replies in the five bytes 04 CF 5F FF 00. 9600 baud 8N1.
//  - HartStd: the same without trailers. 1200 baud 8O1.
//  - Qvk485: Modbus RTU, slave address 5 unless set. 9600 baud 8N1.
//
// Requests are split by their own structure; bytes that fit no frame, and a
// request left incomplete for 100 ms, are recorded as HartInvalid or
// ModbusInvalid. Invalid requests, HART frames for another long address and
// Modbus frames for another slave are never answered. The Modbus address probe
// (01 03 01 00 00 01) is answered with one data byte, the slave address, in
// both reply modes.
class SimulatedGauge : public QObject {
    Q_OBJECT
public:
    enum class DeviceType { QvkHart, HartStd, Qvk485 };
    Q_ENUM(DeviceType)

    explicit SimulatedGauge(DeviceType type = DeviceType::QvkHart, QObject *parent = nullptr);
    ~SimulatedGauge() override;

    static QString deviceTypeName(DeviceType type); // "QVK_HART", "HART_STD", "QVK_485"
    static bool deviceTypeFromName(const QString &name, DeviceType *type);

    bool isOpen() const; // false when the pty could not be made; see errorString()
    QString errorString() const;
    QString portPath() const; // the slave side, e.g. /dev/pts/5
    DeviceType deviceType() const;
    bool isHart() const;

    // HART identity. The long address is manufacturer id, device type and the
    // three bytes of the device id, as the command-0 reply carries them.
    HartIdentity hartIdentity() const;
    void setHartIdentity(const HartIdentity &identity);
    QByteArray longAddress() const;
    void setLongAddress(const QByteArray &address); // five bytes
    void setSoftwareRevision(quint8 revision); // byte d+12 of the command-0 reply

    // Modbus
    quint8 slaveAddress() const;
    void setSlaveAddress(quint8 address);
    // On: every read is answered with exactly 2 x count data bytes. Off (the
    // gauge): with the whole block, e.g. 16 bytes for 0x002A whatever was asked.
    void setTextbookReplies(bool on);
    bool textbookReplies() const;

    // On: replies leave at the line speed of the device type (about 9.2 ms a
    // byte at 1200 8O1, 1.04 ms at 9600 8N1) instead of all at once.
    void setWirePacing(bool on);
    bool wirePacing() const;

    ParameterStore &store();
    const ParameterStore &store() const;
    QByteArray hartValue(const QString &command) const { return store().hartValue(command); }
    void setHartValue(const QString &command, const QByteArray &value)
    {
        store().setHartValue(command, value);
    }
    void setHartFloat(const QString &command, float value) { store().setHartFloat(command, value); }
    QByteArray modbusReadBlock(quint16 reg) const { return store().modbusReadBlock(reg); }
    void setModbusReadBlock(quint16 reg, const QByteArray &data) { store().setModbusReadBlock(reg, data); }
    void setModbusReadFloat(quint16 reg, float value) { store().setModbusReadFloat(reg, value); }
    QByteArray modbusWriteBlock(quint16 reg) const { return store().modbusWriteBlock(reg); }
    QByteArray modbusWriteBlock(quint8 function, quint16 reg) const
    {
        return store().modbusWriteBlock(function, reg);
    }

    // Faults. A count is the number of answers affected (requests the gauge
    // would answer); negative: until clearFaults(). They combine: e.g. a
    // delayed, split reply with an extra preamble.
    void stayQuiet(int requests = 1); // valid requests for this gauge go unanswered
    void corruptReplies(int replies = 1); // HART check byte / Modbus CRC flipped
    // The next replies in `parts` chunks, gapMs apart; what goes in front of a
    // reply (late, noise) comes with its first chunk.
    void splitReplies(int parts, int gapMs, int replies = 1);
    void addPreambles(int extra, int replies = 1); // e.g. 1: six preambles instead of five
    void sendStrayBytes(const QByteArray &bytes); // now, after whatever is queued
    // A line that never falls silent: the bytes every periodMs, `bursts` times
    // or, negative, until clearFaults().
    void chatter(const QByteArray &bytes, int periodMs, int bursts = -1);
    // Curve transfers (HART "4C A0", "4D A0", "3B A0", "52 A0"; RS-485 0x006F,
    // 0x0070, 0x0061, 0x007C): after `afterPackets` good packets, `count`
    // packets numbered one too high (on HART in the packet's first, unused
    // byte), or `count` packet requests left unanswered.
    void misnumberPackets(int count = 1, int afterPackets = 0);
    void silencePackets(int count = 1, int afterPackets = 0);
    void answerWithCommand(const QString &command, int replies = 1); // HART: other command bytes
    void sendBadThenGood(int replies = 1); // a corrupted copy, then the reply, in one burst
    void replyWithException(quint8 code, int replies = 1); // Modbus: function | 0x80, code
    void delayReplies(int ms, int replies = 1); // answer only after ms
    // HART: response code and device status; codes other than 0 and the
    // warnings come with only the two status bytes, the command not carried out.
    void answerWithResponseCode(quint8 code, quint8 status = 0, int replies = 1);
    void corruptInnerBytes(int replies = 1); // HART: other inner command bytes, XOR still right
    void answerFromOtherAddress(int replies = 1); // HART long address / Modbus slave
    // An echoing adapter: each request comes back as it was sent, before the
    // reply or, with insteadOfReply, alone; `before` are bytes the adapter
    // puts in front of the copy as it turns the line round.
    void echoRequests(
        int requests = -1, bool insteadOfReply = false, const QByteArray &before = QByteArray());
    void repeatPreviousReply(int replies = 1); // the previous reply late, in front of this one
    void addNoise(const QByteArray &bytes, int replies = 1); // in front of the reply
    void addNoiseAfter(const QByteArray &bytes, int replies = 1); // behind the reply
    void clearFaults();

    // Unplugging: both sides of the pty close, so the program's port fails;
    // replugging opens a new pty. With a link path the program can reach the
    // gauge by the same name before and after (a symbolic link to the pty).
    bool setLinkPath(const QString &path);
    QString linkPath() const;
    void unplug();
    bool replug();
    bool isPlugged() const;

    QList<GaugeRequest> requests() const;
    void clearRequests();

signals:
    void requestReceived(const GaugeRequest &request);
    void bytesSent(const QByteArray &bytes); // one reply (or stray burst), once all of it is written

private:
    bool openPty();
    void startIo();
    void closePty();
    void readMaster();
    void splitReceived();
    void resync();
    void flushGarbage();
    void handleFrame(const QByteArray &frame);
    void answer(const GaugeRequest &request);
    void record(const GaugeRequest &request);
    void recordInvalid(const QByteArray &bytes, const QString &reason);

    DeviceType m_type;
    int m_master = -1;
    int m_slave = -1;
    QString m_portPath;
    QString m_linkPath;
    QString m_error;
    HartIdentity m_identity;
    quint8 m_slaveAddress = 5;
    bool m_textbook = false;
    bool m_pacing = false;
    ParameterStore m_store;
    FaultPlan m_faults;
    QByteArray m_received; // bytes not yet split into requests
    QByteArray m_garbage; // bytes dropped while resynchronising
    QTimer m_silence; // a short silence ends whatever could not be framed
    QTimer m_chatter;
    QByteArray m_chatterBytes;
    int m_chatterLeft = 0;
    QList<GaugeRequest> m_requests;
    QSocketNotifier *m_readNotifier = nullptr;
    LineWriter *m_writer = nullptr;
};
