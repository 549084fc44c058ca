#pragma once

#include <QByteArray>
#include <QList>
#include <QQueue>

// The gauge's distance calibration table and the distances its measurement
// reports while a test scripts them.
//
// "99 09 00 NN" reads NN rows, row by row: two unused bytes (00 NN), then per
// row the radar and the laser value, floats little-endian; rows the table does
// not have read as zeros. At most 30 rows fit a reply frame, so a read of more
// answers 30. A write "99 09 00 NN" carries the table column by column: all
// radar values, then all laser values; it replaces the table with its rows.
// The point count is the plain value of "55 06".
class GaugeCalibration {
public:
    struct Point {
        float radar = 0.0f;
        float laser = 0.0f;
        bool operator==(const Point &other) const { return radar == other.radar && laser == other.laser; }
    };
    static constexpr int maximumReadRows = 30;

    QList<Point> points() const;
    void setPoints(const QList<Point> &points);

    QByteArray readReply(int rows) const;
    void write(const QByteArray &columns); // the data after "99 09 00 NN"

    // Successive "90 09" reads take these distances one by one; the last one
    // taken stays the gauge's distance.
    void scriptDistances(const QList<float> &distances);
    QList<float> scriptedDistances() const; // those not read yet
    bool takeScriptedDistance(float *distance);

private:
    QList<Point> m_points;
    QQueue<float> m_script;
};
