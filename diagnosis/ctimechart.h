#ifndef CTIMECHART_H
#define CTIMECHART_H

// A self-painted running chart of up to three series: a dark green grid, a
// yellow x axis, y and x labels, the series in yellow, red and blue, and a
// marker arrow head above the first series. Each series keeps a window of the
// latest values, so a trace can run on for as long as values come.

#include <QList>
#include <QPointF>
#include <QScopedPointer>
#include <QWidget>

class QPainter;

namespace Ui {
class CTimeChart;
}

class CTimeChart : public QWidget {
    Q_OBJECT
public:
    explicit CTimeChart(QWidget *parent = nullptr);
    ~CTimeChart() override;

    void Set_XAxis(float fXRange, int nMarker1, int nMarker2);
    void Set_Point_Count(int nCount);
    void Set_Origin(int nMinY, int nMaxY);
    void Set_YScale(bool bShow);
    // A wave is complete after this many calls of Add_Wave_Point; 0 until set.
    void Set_Wave_Count(int nCount);
    void Clear();
    void Add_Point(int nCurve, float fValue);
    void Add_Wave_Point(int nCurve, float fValue);
    float Max_Y() const;
    float Min_Y() const;
    void Auto_Scale();
    void Update_Grid();
    void Draw_Arrow(QPainter *painter, int x, int y, int nWidth, int nDepth);

    int m_nGridNum = 15;
    float m_fXStep = 0;
    float m_minY = 0;
    float m_maxY = 1.0f;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    int m_nLeftMargin = 25;
    int m_nBottomMargin = 25;
    int m_nYTickCount = 2;
    float m_fYTickStep = 1.0f;
    int nWaveNum1 = 0;
    int nCurWaveNum1 = 0;
    bool m_bCurve0 = false;
    bool m_bCurve1 = false;
    bool m_bCurve2 = false;
    QList<QPointF> m_lstCurve0;
    QList<QPointF> m_lstCurve1;
    QList<QPointF> m_lstCurve2;
    int m_nPointCount = 2000;
    float m_fXRange = 30.0f;
    int m_nMarker1 = -1;
    int m_nMarker2 = -1;
    QList<QPointF> *m_pCurList = nullptr;
    bool m_bYscale = true;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPointF> &Curve(int nCurve);
    bool &Curve_Flag(int nCurve);
    void Append_To_Current(float fValue);
    float Value_To_Y(float fValue) const;

    QScopedPointer<Ui::CTimeChart> ui;
};

#endif
