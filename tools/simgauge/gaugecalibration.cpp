#include "gaugecalibration.h"

#include "parameterstore.h"

QList<GaugeCalibration::Point> GaugeCalibration::points() const { return m_points; }

void GaugeCalibration::setPoints(const QList<Point> &points) { m_points = points; }

QByteArray GaugeCalibration::readReply(int rows) const
{
    rows = qBound(0, rows, maximumReadRows);
    QByteArray reply;
    reply.append(char(0x00));
    reply.append(char(rows));
    for (int row = 0; row < rows; ++row) {
        const Point point = m_points.value(row);
        reply += ParameterStore::floatLittleEndian(point.radar);
        reply += ParameterStore::floatLittleEndian(point.laser);
    }
    return reply;
}

void GaugeCalibration::write(const QByteArray &columns)
{
    const int rows = int(columns.size()) / 8;
    m_points.clear();
    for (int row = 0; row < rows; ++row) {
        Point point;
        point.radar = ParameterStore::floatFromLittleEndian(columns.mid(4 * row, 4));
        point.laser = ParameterStore::floatFromLittleEndian(columns.mid(4 * (rows + row), 4));
        m_points.append(point);
    }
}

void GaugeCalibration::scriptDistances(const QList<float> &distances)
{
    m_script.clear();
    for (const float distance : distances)
        m_script.enqueue(distance);
}

QList<float> GaugeCalibration::scriptedDistances() const { return m_script; }

bool GaugeCalibration::takeScriptedDistance(float *distance)
{
    if (m_script.isEmpty())
        return false;
    *distance = m_script.dequeue();
    return true;
}
