#include "faultplan.h"

#include "hartframe.h"
#include "modbusframe.h"

namespace {

int hartDelimiterIndex(const QByteArray &frame)
{
    int d = 0;
    while (d < frame.size() && quint8(frame.at(d)) == 0xFF)
        ++d;
    return d;
}

// The check of a reply made right again after an edit.
QByteArray resealed(QByteArray frame, bool hart)
{
    if (!hart)
        return ModbusFrame::appendCrc(frame.chopped(2));
    const int d = hartDelimiterIndex(frame);
    frame[frame.size() - 1] = char(HartFrame::xorOf(frame, d, frame.size() - 1));
    return frame;
}

} // namespace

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

void FaultPlan::splitReplies(int parts, int gapMs, int replies)
{
    m_split.set(replies);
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

void FaultPlan::answerWithResponseCode(quint8 code, quint8 status, int replies)
{
    m_responseCode.set(replies);
    m_code = code;
    m_status = status;
}

bool FaultPlan::refusesNextCommand() const
{
    return m_responseCode.pending() && m_code != 0 && !isHartWarning(m_code);
}

void FaultPlan::corruptInnerBytes(int replies) { m_corruptInner.set(replies); }

void FaultPlan::answerFromOtherAddress(int replies) { m_otherAddress.set(replies); }

void FaultPlan::echoRequests(int requests, bool insteadOfReply, const QByteArray &before)
{
    m_echo.set(requests);
    m_echoInstead = insteadOfReply;
    m_echoBefore = before;
}

void FaultPlan::repeatPreviousReply(int replies) { m_repeatPrevious.set(replies); }

void FaultPlan::addNoise(const QByteArray &bytes, int replies)
{
    m_noise.set(replies);
    m_noiseBytes = bytes;
}

void FaultPlan::addNoiseAfter(const QByteArray &bytes, int replies)
{
    m_noiseAfter.set(replies);
    m_noiseAfterBytes = bytes;
}

void FaultPlan::clear() { *this = FaultPlan(); }

QByteArray FaultPlan::takeEcho(const QByteArray &request, bool *replace)
{
    *replace = false;
    if (!m_echo.take())
        return QByteArray();
    *replace = m_echoInstead;
    return m_echoBefore + request;
}

bool FaultPlan::isHartWarning(quint8 code)
{
    return code == 8 || code == 14 || (code >= 24 && code <= 27) || code == 30 || code == 31
        || (code >= 96 && code <= 111);
}

QByteArray FaultPlan::edited(const QByteArray &frame, bool hart)
{
    QByteArray out = frame;
    const int d = hart ? hartDelimiterIndex(out) : 0;
    const bool longHart = hart && d < out.size() && quint8(out.at(d)) != 0x06;
    if (m_otherAddress.take() && out.size() > d + 2) {
        const int at = hart ? d + 2 : 0;
        out[at] = char(out.at(at) ^ 0x01);
        out = resealed(out, hart);
    }
    if (m_corruptInner.take() && longHart && out.size() > d + 21) {
        out[d + 18] = char(out.at(d + 18) ^ 0x10);
        out = resealed(out, hart);
    }
    if (m_responseCode.take() && longHart && out.size() > d + 11) {
        out[d + 9] = char(m_code);
        out[d + 10] = char(m_status);
        if (m_code != 0 && !isHartWarning(m_code)) {
            out = out.left(d + 11);
            out[d + 8] = char(2);
            out.append(char(0));
        }
        out = resealed(out, hart);
    }
    return out;
}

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
    QByteArray good = edited(frame, hart);
    if (m_preambles.take() && hart)
        good.prepend(QByteArray(m_extraPreambles, char(0xFF)));
    if (m_corrupt.take())
        good = corrupted(good, hart);
    QByteArray own = good + trailer;
    if (m_badThenGood.take())
        own.prepend(corrupted(good, hart) + trailer);
    QByteArray before;
    const QByteArray previous = m_previousReply;
    m_previousReply = good + trailer;
    if (m_repeatPrevious.take())
        before.prepend(previous);
    if (m_noise.take())
        before.prepend(m_noiseBytes);
    const QByteArray after = m_noiseAfter.take() ? m_noiseAfterBytes : QByteArray();

    const int delay = m_delay.take() ? m_delayMs : 0;
    if (!m_split.take())
        return { { before + own + after, delay } };

    QList<OutgoingSegment> segments;
    const int parts = qMin(m_splitParts, int(own.size()));
    int from = 0;
    for (int part = 0; part < parts; ++part) {
        const int to = int(own.size()) * (part + 1) / parts;
        segments.append({ own.mid(from, to - from), part == 0 ? delay : m_splitGapMs });
        from = to;
    }
    segments.first().bytes.prepend(before);
    segments.last().bytes.append(after);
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
