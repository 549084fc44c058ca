#include "faultplan.h"

bool FaultPlan::Counter::take()
{
    if (m_remaining == 0)
        return false;
    if (m_remaining > 0)
        --m_remaining;
    return true;
}

void FaultPlan::stayQuiet(int requests) { m_quiet.set(requests); }

void FaultPlan::corruptReplies(int replies) { m_corrupt.set(replies); }

void FaultPlan::splitNextReply(int parts, int gapMs)
{
    m_split.set(1);
    m_splitParts = qMax(2, parts);
    m_splitGapMs = qMax(0, gapMs);
}

void FaultPlan::addPreambles(int extra, int replies)
{
    m_preambles.set(replies);
    m_extraPreambles = qMax(0, extra);
}

void FaultPlan::answerWithCommand(const QString &command, int replies)
{
    m_commandOverride.set(replies);
    m_overrideCommand = command;
}

void FaultPlan::sendBadThenGood(int replies) { m_badThenGood.set(replies); }

void FaultPlan::replyWithException(quint8 code, int replies)
{
    m_exception.set(replies);
    m_exceptionCode = code;
}

void FaultPlan::delayReplies(int ms, int replies)
{
    m_delay.set(replies);
    m_delayMs = qMax(0, ms);
}

void FaultPlan::clear() { *this = FaultPlan(); }

bool FaultPlan::takeQuiet() { return m_quiet.take(); }

QString FaultPlan::takeCommandOverride() { return m_commandOverride.take() ? m_overrideCommand : QString(); }

int FaultPlan::takeException() { return m_exception.take() ? int(m_exceptionCode) : -1; }

QByteArray FaultPlan::corrupted(const QByteArray &frame, bool hart)
{
    QByteArray bad = frame;
    if (bad.isEmpty())
        return bad;
    bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0xFF); // HART check byte, Modbus CRC high byte
    if (!hart && bad.size() >= 2)
        bad[bad.size() - 2] = char(bad.at(bad.size() - 2) ^ 0xFF);
    return bad;
}

QList<OutgoingSegment> FaultPlan::shape(const QByteArray &frame, bool hart, const QByteArray &trailer)
{
    QByteArray good = frame;
    if (m_preambles.take() && hart)
        good.prepend(QByteArray(m_extraPreambles, char(0xFF)));
    if (m_corrupt.take())
        good = corrupted(good, hart);
    QByteArray burst = good + trailer;
    if (m_badThenGood.take())
        burst.prepend(corrupted(good, hart) + trailer);

    const int delay = m_delay.take() ? m_delayMs : 0;
    if (!m_split.take())
        return { { burst, delay } };

    QList<OutgoingSegment> segments;
    const int parts = qMin(m_splitParts, int(burst.size()));
    int from = 0;
    for (int part = 0; part < parts; ++part) {
        const int to = int(burst.size()) * (part + 1) / parts;
        segments.append({ burst.mid(from, to - from), part == 0 ? delay : m_splitGapMs });
        from = to;
    }
    return segments;
}

void FaultPlan::LaterCounter::set(int count, int after)
{
    m_count.set(count);
    m_after = qMax(0, after);
}

bool FaultPlan::LaterCounter::take()
{
    if (m_after > 0) {
        --m_after;
        return false;
    }
    return m_count.take();
}

void FaultPlan::misnumberPackets(int count, int afterPackets) { m_misnumbered.set(count, afterPackets); }

void FaultPlan::silencePackets(int count, int afterPackets) { m_silenced.set(count, afterPackets); }

bool FaultPlan::takeWrongPacketNumber() { return m_misnumbered.take(); }

bool FaultPlan::takeQuietPacket() { return m_silenced.take(); }
