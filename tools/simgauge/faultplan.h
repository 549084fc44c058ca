#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A piece of output: bytes written to the line after a pause.
struct OutgoingSegment {
    QByteArray bytes;
    int gapBeforeMs = 0;
};

// The faults the tests switch on, each for a number of replies (or requests),
// a negative number meaning "until cleared". The gauge asks the plan at each
// answer whether to stay quiet or what to change, and lets it shape the reply
// into what goes on the line.
class FaultPlan {
public:
    void stayQuiet(int requests);
    void corruptReplies(int replies);
    // The gauge's own bytes in `parts` pieces; bytes put in front of them (a
    // late reply, noise) go with the first piece, those behind with the last.
    void splitReplies(int parts, int gapMs, int replies = 1);
    void addPreambles(int extra, int replies);
    void answerWithCommand(const QString &command, int replies);
    void sendBadThenGood(int replies);
    void replyWithException(quint8 code, int replies);
    void delayReplies(int ms, int replies);
    // HART: response code (d+9) and device status (d+10), XOR made right again.
    // Any code but 0 and the warnings leaves only the two status bytes as data.
    void answerWithResponseCode(quint8 code, quint8 status, int replies);
    // The next long HART reply carries such an error code: the gauge refuses
    // the command and does not carry it out.
    bool refusesNextCommand() const;
    void corruptInnerBytes(int replies); // HART: inner command bytes changed, XOR right
    void answerFromOtherAddress(int replies); // HART long address / Modbus slave changed
    // An exact copy of the request first, with the bytes `before` in front of it.
    void echoRequests(int requests, bool insteadOfReply, const QByteArray &before = QByteArray());
    void repeatPreviousReply(int replies); // the previous reply again, late, in front of this one
    void addNoise(const QByteArray &bytes, int replies); // before the reply, in the same burst
    void addNoiseAfter(const QByteArray &bytes, int replies); // behind the reply, in the same burst
    void clear();

    bool takeQuiet();
    // The echo of a request, sent whether the gauge answers or not; sets
    // *replace when the echo is all that goes on the line.
    QByteArray takeEcho(const QByteArray &request, bool *replace);
    QString takeCommandOverride(); // empty: none
    int takeException(); // -1: none

    // The reply frame (HART: without trailer) as segments for the line:
    // extra preambles, corrupted check, bad frame first, delay, split.
    QList<OutgoingSegment> shape(const QByteArray &frame, bool hart, const QByteArray &trailer);

    // Curve transfers: after `afterPackets` curve packet requests answered as
    // they should be, the next `count` packets carry a wrong number, or the next
    // `count` packet requests go unanswered.
    void misnumberPackets(int count, int afterPackets);
    void silencePackets(int count, int afterPackets);
    bool takeWrongPacketNumber(); // ask at each curve packet request
    bool takeQuietPacket();

private:
    class Counter {
    public:
        void set(int count) { m_remaining = count; }
        bool take();
        bool pending() const { return m_remaining != 0; }

    private:
        int m_remaining = 0;
    };

    // A Counter that begins to count only after `after` takes.
    class LaterCounter {
    public:
        void set(int count, int after);
        bool take();

    private:
        int m_after = 0;
        Counter m_count;
    };

    static QByteArray corrupted(const QByteArray &frame, bool hart);
    static bool isHartWarning(quint8 code);
    QByteArray edited(const QByteArray &frame, bool hart);

    Counter m_quiet;
    LaterCounter m_misnumbered;
    LaterCounter m_silenced;
    Counter m_corrupt;
    Counter m_split;
    int m_splitParts = 2;
    int m_splitGapMs = 0;
    Counter m_preambles;
    int m_extraPreambles = 0;
    Counter m_commandOverride;
    QString m_overrideCommand;
    Counter m_badThenGood;
    Counter m_exception;
    quint8 m_exceptionCode = 0;
    Counter m_delay;
    int m_delayMs = 0;
    Counter m_responseCode;
    quint8 m_code = 0;
    quint8 m_status = 0;
    Counter m_corruptInner;
    Counter m_otherAddress;
    Counter m_echo;
    bool m_echoInstead = false;
    QByteArray m_echoBefore;
    Counter m_repeatPrevious;
    QByteArray m_previousReply; // as it went on the line, trailer included
    Counter m_noise;
    QByteArray m_noiseBytes;
    Counter m_noiseAfter;
    QByteArray m_noiseAfterBytes;
};
