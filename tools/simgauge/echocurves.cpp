#include "echocurves.h"

#include <QtMath>

namespace {

constexpr int modbusDistancePackets = 5;
constexpr int hartUnusedBytes = 5;
constexpr int modbusUnusedBytes = 1;
constexpr int firstNumber(EchoCurves::Curve curve) { return curve == EchoCurves::History ? 0 : 1; }

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

} // namespace

int EchoCurves::hartPacketCount(Curve curve) { return curve == History ? 8 : 5; }

int EchoCurves::maximumPoints(Curve curve) { return hartPacketCount(curve) * hartPacketBytes; }

QByteArray EchoCurves::curve(Curve curve) const { return m_curves[curve]; }

void EchoCurves::setCurve(Curve curve, const QByteArray &points)
{
    m_curves[curve] = points.left(maximumPoints(curve));
}

QByteArray EchoCurves::share(const QByteArray &points, int index, int shares)
{
    const int size = ceilDiv(int(points.size()), shares);
    if (index < 0 || index >= shares)
        return QByteArray();
    return points.mid(index * size, size);
}

QByteArray EchoCurves::packet(int number, const QByteArray &bytes, int unusedBytes)
{
    return QByteArray(1, char(number)) + bytes + QByteArray(unusedBytes, '\0');
}

QByteArray EchoCurves::hartPacket(Curve curve, int number, bool wrongNumber) const
{
    const QByteArray bytes = share(m_curves[curve], number - firstNumber(curve), hartPacketCount(curve));
    return packet(wrongNumber ? number + 1 : number, bytes, hartUnusedBytes);
}

int EchoCurves::modbusPacketTotal(Curve curve) const
{
    if (curve == History)
        return qMin(int(m_curves[History].size()), modbusHistoryPoints);
    return m_curves[curve].isEmpty() ? 0 : modbusDistancePackets;
}

int EchoCurves::modbusPacketCount(Curve curve) const
{
    if (curve == History)
        return qMax(1, ceilDiv(modbusPacketTotal(History), modbusHistoryPacketBytes));
    return modbusDistancePackets;
}

void EchoCurves::restartModbusTransfer(Curve curve) { m_modbusNext[curve] = firstNumber(curve); }

QByteArray EchoCurves::nextModbusPacket(Curve curve, bool wrongNumber)
{
    if (curve != History && m_curves[curve].isEmpty())
        return packet(0, QByteArray(), modbusUnusedBytes);

    const int number = m_modbusNext[curve];
    const int index = number - firstNumber(curve);
    m_modbusNext[curve] = firstNumber(curve) + (index + 1) % modbusPacketCount(curve);
    QByteArray bytes;
    if (curve == History) {
        const QByteArray points = m_curves[History].left(modbusHistoryPoints);
        bytes = points.mid(index * modbusHistoryPacketBytes, modbusHistoryPacketBytes);
    } else {
        bytes = share(m_curves[curve], index, modbusDistancePackets);
    }
    return packet(wrongNumber ? number + 1 : number, bytes, modbusUnusedBytes);
}

QByteArray EchoCurves::peakCurve(int points, double range, double distance, int floor, int peak)
{
    QByteArray curve(qMax(0, points), '\0');
    for (int i = 0; i < curve.size(); ++i) {
        const double x = i * range / points;
        const double nearField = 180.0 * qExp(-x / 0.3);
        const double noise = floor + 10.0 * qExp(-x / 10.0) + 3.0 * qSin(i * 0.7);
        const double echo = peak * qExp(-qPow((x - distance) / 0.08, 2));
        curve[i] = char(qBound(0, qRound(nearField + noise + echo), 250));
    }
    return curve;
}

EchoCurves EchoCurves::defaultCurves(double range, double distance)
{
    constexpr int points = 1000;
    constexpr int historyPoints = 240;
    constexpr int smoothing = 15; // points on either side
    constexpr int uplift = 15;

    EchoCurves curves;
    const QByteArray echo = peakCurve(points, range, distance, 40, 200);
    curves.setCurve(Echo, echo);

    QByteArray filter(points, '\0');
    for (int i = 0; i < points; ++i) {
        int sum = 0;
        int count = 0;
        for (int j = qMax(0, i - smoothing); j <= qMin(points - 1, i + smoothing); ++j, ++count)
            sum += quint8(echo.at(j));
        filter[i] = char(qMin(250, sum / count + uplift));
    }
    curves.setCurve(Filter, filter);

    // A strut at 1.5 m, below the level.
    curves.setCurve(FalseEcho, peakCurve(points, range, 1.5, 25, 120));

    QByteArray history(historyPoints, '\0');
    for (int i = 0; i < historyPoints; ++i)
        history[i] = char(qRound(100.0 + 60.0 * qSin(2.0 * M_PI * i / historyPoints)));
    curves.setCurve(History, history);
    return curves;
}
