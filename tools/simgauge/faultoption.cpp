#include "faultoption.h"

#include "simulatedgauge.h"

#include <QByteArray>
#include <QStringList>

namespace {

bool toNumber(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok, 0);
    return ok;
}

} // namespace

bool applyFaultOption(SimulatedGauge &gauge, const QString &option, QString *error)
{
    QString text = option.trimmed();
    int count = -1;
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        if (!toNumber(text.mid(at + 1), &count) || count < 1) {
            *error = QStringLiteral("bad count in %1").arg(option);
            return false;
        }
        text.truncate(at);
    }
    const int eq = text.indexOf(QLatin1Char('='));
    const QString name = text.left(eq < 0 ? text.size() : eq).toLower();
    const QStringList args = eq < 0 ? QStringList() : text.mid(eq + 1).split(QLatin1Char(','));
    QList<int> numbers;
    for (const QString &arg : args) {
        int n = 0;
        const bool bytes = name == QLatin1String("noise") || name == QLatin1String("noiseafter")
            || name == QLatin1String("echo") || name == QLatin1String("echoonly")
            || (name == QLatin1String("chatter") && numbers.isEmpty());
        if (name != QLatin1String("command") && !bytes && !toNumber(arg, &n)) {
            *error = QStringLiteral("bad number in %1").arg(option);
            return false;
        }
        numbers.append(n);
    }
    const auto need = [&](int n) {
        if (numbers.size() >= n)
            return true;
        *error = QStringLiteral("%1 needs %2 value(s)").arg(name).arg(n);
        return false;
    };
    // The first argument as hex bytes; false with a message when it holds none.
    const auto hexBytes = [&](QByteArray *bytes) {
        *bytes = QByteArray::fromHex(args.value(0).toLatin1());
        if (!bytes->isEmpty())
            return true;
        *error = QStringLiteral("%1 needs hex bytes, e.g. %1=00").arg(name);
        return false;
    };

    if (name == QLatin1String("quiet")) {
        gauge.stayQuiet(count);
    } else if (name == QLatin1String("corrupt")) {
        gauge.corruptReplies(count);
    } else if (name == QLatin1String("badgood")) {
        gauge.sendBadThenGood(count);
    } else if (name == QLatin1String("preambles")) {
        if (!need(1))
            return false;
        gauge.addPreambles(numbers.at(0), count);
    } else if (name == QLatin1String("split")) {
        if (!need(2))
            return false;
        gauge.splitReplies(numbers.at(0), numbers.at(1), count < 0 ? 1 : count);
    } else if (name == QLatin1String("delay")) {
        if (!need(1))
            return false;
        gauge.delayReplies(numbers.at(0), count);
    } else if (name == QLatin1String("command")) {
        if (args.isEmpty())
            return need(1);
        gauge.answerWithCommand(QString(args.at(0)).replace(QLatin1Char('_'), QLatin1Char(' ')), count);
    } else if (name == QLatin1String("exception")) {
        if (!need(1))
            return false;
        gauge.replyWithException(quint8(numbers.at(0)), count);
    } else if (name == QLatin1String("code")) {
        if (!need(1))
            return false;
        gauge.answerWithResponseCode(quint8(numbers.at(0)), quint8(numbers.value(1)), count);
    } else if (name == QLatin1String("inner")) {
        gauge.corruptInnerBytes(count);
    } else if (name == QLatin1String("otheraddress")) {
        gauge.answerFromOtherAddress(count);
    } else if (name == QLatin1String("echo") || name == QLatin1String("echoonly")) {
        QByteArray before;
        if (!args.isEmpty() && !hexBytes(&before))
            return false;
        gauge.echoRequests(count, name == QLatin1String("echoonly"), before);
    } else if (name == QLatin1String("late")) {
        gauge.repeatPreviousReply(count);
    } else if (name == QLatin1String("noise") || name == QLatin1String("noiseafter")) {
        QByteArray bytes;
        if (!hexBytes(&bytes))
            return false;
        if (name == QLatin1String("noise"))
            gauge.addNoise(bytes, count);
        else
            gauge.addNoiseAfter(bytes, count);
    } else if (name == QLatin1String("chatter")) {
        QByteArray bytes;
        if (!hexBytes(&bytes) || !need(2))
            return false;
        gauge.chatter(bytes, numbers.at(1), count);
    } else {
        *error = QStringLiteral("unknown fault %1").arg(name);
        return false;
    }
    return true;
}

QString faultOptionHelp()
{
    return QStringLiteral(
        "Fault, NAME[=ARGS][@COUNT] (COUNT replies; without it the fault stays on):\n"
        "  quiet, corrupt, badgood, preambles=N, delay=MS,\n"
        "  split=PARTS,GAP_MS (next reply only without COUNT), command=13_01, exception=CODE,\n"
        "  code=CODE[,STATUS], inner, otheraddress,\n"
        "  echo[=HEX], echoonly[=HEX] (HEX: bytes in front of the echo), late, noise=HEX (before the\n"
        "  reply), noiseafter=HEX (behind it), chatter=HEX,MS (HEX on the line every MS ms, COUNT\n"
        "  times or for ever)");
}
