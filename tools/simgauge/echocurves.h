#pragma once

#include <QByteArray>

// The four curves of the diagnosis page, one amplitude byte per point, and how
// the gauge cuts them into packets. Both roads send the same curves.
//
// HART: a curve goes in a fixed number of packets (5, or 8 for the history),
// each carrying an equal share; a reply frame's byte count limits a share to
// 237 bytes. Packet data: the packet number, the curve bytes, five unused bytes.
//
// RS-485: the echo, filter and false-echo curves go in 5 packets of equal
// shares, the history (at most 255 points, its total is one byte) in packets of
// 200 bytes. Packet data: the packet number, the curve bytes, one unused byte.
// A curve without points answers packet number 0 and no bytes. The gauge keeps
// its place in each transfer: reading a curve's count register starts it over,
// each read of its data register gives the next packet (after the last one the
// first again).
class EchoCurves {
public:
    enum Curve { Echo, Filter, FalseEcho, History };
    static constexpr int curveCount = 4;
    static constexpr int hartPacketBytes = 237;
    static constexpr int modbusHistoryPacketBytes = 200;
    static constexpr int modbusHistoryPoints = 255;

    static int hartPacketCount(Curve curve); // 5, or 8 for the history
    static int maximumPoints(Curve curve); // what the HART packets can carry: 1185 or 1896

    QByteArray curve(Curve curve) const;
    void setCurve(Curve curve, const QByteArray &points); // cut to maximumPoints()

    // Data of the HART packet `number` (1 to 5, history 0 to 7); another number
    // carries no curve bytes. wrongNumber: one more than the right number.
    QByteArray hartPacket(Curve curve, int number, bool wrongNumber = false) const;

    // RS-485: what the count register of the curve gives, and the next packet.
    int modbusPacketTotal(Curve curve) const; // distance curves: 5 or 0; history: its points
    void restartModbusTransfer(Curve curve);
    QByteArray nextModbusPacket(Curve curve, bool wrongNumber = false);

    // A recognisable echo: a decaying near field, a noise floor and a peak of
    // `peak` at `distance`, over `points` points spread from 0 to `range` metres.
    static QByteArray peakCurve(int points, double range, double distance, int floor, int peak);
    static EchoCurves defaultCurves(double range, double distance);

private:
    static QByteArray share(const QByteArray &points, int index, int shares);
    static QByteArray packet(int number, const QByteArray &bytes, int unusedBytes);
    int modbusPacketCount(Curve curve) const;

    QByteArray m_curves[curveCount];
    int m_modbusNext[curveCount] = { 1, 1, 1, 0 };
};
