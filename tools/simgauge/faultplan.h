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
    void splitNextReply(int parts, int gapMs);
    void addPreambles(int extra, int replies);
    void answerWithCommand(const QString &command, int replies);
    void sendBadThenGood(int replies);
    void replyWithException(quint8 code, int replies);
    void delayReplies(int ms, int replies);
    void clear();

    bool takeQuiet();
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
};
