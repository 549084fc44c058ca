#include "ctimechart.h"
#include "ui_ctimechart.h"

#include "linkstate.h"

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>

#include <cmath>

CTimeChart::CTimeChart(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CTimeChart)
{
    ui->setupUi(this);
    // Qt delivers the first resize event only when the widget is shown; the
    // geometry must already be sound for a chart that is filled before that.
    Update_Grid();
}

CTimeChart::~CTimeChart() = default;

void CTimeChart::Set_XAxis(float fXRange, int nMarker1, int nMarker2)
{
    m_fXRange = fXRange;
    m_nMarker1 = nMarker1;
    m_nMarker2 = nMarker2;
}

void CTimeChart::Set_Point_Count(int nCount)
{
    if (nCount <= 0)
        return;
    m_nPointCount = nCount;
    Update_Grid();
}

void CTimeChart::Set_Origin(int nMinY, int nMaxY)
{
    m_minY = nMinY;
    m_maxY = nMaxY;
    Update_Grid();
}

void CTimeChart::Set_YScale(bool bShow) { m_bYscale = bShow; }

void CTimeChart::Set_Wave_Count(int nCount) { nWaveNum1 = nCount; }

void CTimeChart::Clear()
{
    m_lstCurve0.clear();
    m_lstCurve1.clear();
    m_lstCurve2.clear();
    m_maxY = 1.0f;
    m_bCurve0 = false;
    m_bCurve1 = false;
    m_bCurve2 = false;
    nCurWaveNum1 = 0;
    update();
}

QList<QPointF> &CTimeChart::Curve(int nCurve)
{
    if (nCurve == 0)
        return m_lstCurve0;
    if (nCurve == 1)
        return m_lstCurve1;
    return m_lstCurve2;
}

bool &CTimeChart::Curve_Flag(int nCurve)
{
    if (nCurve == 0)
        return m_bCurve0;
    if (nCurve == 1)
        return m_bCurve1;
    return m_bCurve2;
}

void CTimeChart::Add_Point(int nCurve, float fValue)
{
    m_pCurList = &Curve(nCurve);
    Append_To_Current(fValue);
}

void CTimeChart::Append_To_Current(float fValue)
{
    if (fValue > m_maxY)
        m_maxY = fValue;
    m_minY = Min_Y();
    Auto_Scale();

    QList<QPointF> &lstCurve = *m_pCurList;
    const int nSize = lstCurve.size();
    const QPointF point(nSize, fValue);
    if (m_nPointCount >= nSize) {
        lstCurve.append(point);
        return;
    }
    lstCurve.removeFirst();
    lstCurve.append(point);
    // The value that set the top may just have left the window.
    m_maxY = Max_Y();
    if (m_maxY == 0)
        m_maxY = 255;
    Auto_Scale();
}

void CTimeChart::Add_Wave_Point(int nCurve, float fValue)
{
    qDebug() << "nCurWaveNum1:" << nCurWaveNum1 << " nWaveNum1:" << nWaveNum1;
    ++nCurWaveNum1;
    Curve_Flag(nCurve) = true;
    m_pCurList = &Curve(nCurve);

    if (nCurWaveNum1 < nWaveNum1) {
        Append_To_Current(fValue);
        m_minY = std::trunc(m_minY);
        m_maxY = std::trunc(m_maxY);
        Update_Grid();
        return;
    }

    qDebug() << "m_minY:" << m_minY << "m_maxY:" << m_maxY;
    if (nCurve == 0 || nCurve == 2) {
        if (m_pCurList->isEmpty())
            qDebug() << "length:" << m_pCurList->size();
        else
            qDebug() << "length:" << m_pCurList->size() << " first:" << m_pCurList->first();
    }
    update();
}

float CTimeChart::Max_Y() const
{
    float fMax = 0;
    if (!m_pCurList)
        return fMax;
    for (const QPointF &point : *m_pCurList)
        fMax = qMax(fMax, float(point.y()));
    return fMax;
}

float CTimeChart::Min_Y() const
{
    if (m_lstCurve0.isEmpty())
        return 0;
    float fMin = m_lstCurve0.first().y();
    for (const QPointF &point : m_lstCurve0)
        fMin = qMin(fMin, float(point.y()));
    return fMin;
}

void CTimeChart::Auto_Scale()
{
    m_nYTickCount = 10;
    if (m_maxY <= 1.0f) {
        m_maxY = 1.0f;
        m_minY = 0;
        m_fYTickStep = 0.1f;
        return;
    }
    // A top less than 0.1 above a multiple of ten is kept as it is.
    const int nHundredths = int(m_maxY / 10 * 100);
    if (nHundredths % 100 != 0)
        m_maxY = int(m_maxY) / 10 * 10 + 10;
    m_minY = int(m_minY) / 10 * 10;
    m_fYTickStep = int(int(m_maxY - m_minY) / 10.0 + 0.5);
}

void CTimeChart::Update_Grid()
{
    m_nGridWidth = m_nGridNum * (width() / m_nGridNum);
    m_nGridHeight = m_nGridNum * (height() / m_nGridNum);
    if (m_nPointCount != 0) {
        m_fXStep = float(m_nGridWidth - m_nLeftMargin) / m_nPointCount;
        update();
    }
}

void CTimeChart::resizeEvent(QResizeEvent *event)
{
    if (event->size() != event->oldSize())
        Update_Grid();
    QWidget::resizeEvent(event);
}

float CTimeChart::Value_To_Y(float fValue) const
{
    const int nAxisY = m_nGridHeight - m_nBottomMargin;
    const int nSpan = m_nGridHeight - 2 * m_nBottomMargin;
    return nAxisY - (fValue - m_minY) * nSpan / (m_maxY - m_minY);
}

void CTimeChart::paintEvent(QPaintEvent *)
{
    qDebug() << "m_minY" << m_minY << "m_maxY" << m_maxY;
    const int nAxisY = m_nGridHeight - m_nBottomMargin;
    const int nGridStep = 2 * m_nGridNum;
    QPainter painter(this);

    const QRect plotRect(m_nLeftMargin, 0, m_nGridWidth, m_nGridHeight);
    QImage background(m_nGridWidth, nAxisY, QImage::Format_RGB32);
    background.fill(Qt::black);
    painter.drawImage(plotRect, background, plotRect);
    painter.setBrush(Qt::black);

    painter.setPen(QPen(Qt::darkGreen));
    for (int x = m_nLeftMargin; x < m_nGridWidth; x += nGridStep)
        painter.drawLine(x, 0, x, nAxisY);
    for (int y = 0; y < nAxisY; y += nGridStep)
        painter.drawLine(m_nLeftMargin, y, m_nGridWidth, y);

    painter.setPen(QPen(Qt::yellow, 1));
    painter.drawLine(m_nLeftMargin, nAxisY, m_nGridWidth, nAxisY);

    if (m_nYTickCount == 0)
        return;
    QPen labelPen(Qt::black, 1);
    painter.setPen(labelPen);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(9);
    painter.setFont(font);

    const int nLabelSpacing = (m_nGridHeight - 2 * m_nBottomMargin) / m_nYTickCount;
    if (nLabelSpacing == 0)
        return;
    painter.drawText(QRect(200, 340, 50, 20), Qt::AlignLeft | Qt::AlignBottom,
        nUnit == 1 ? QStringLiteral("m(d)") : QStringLiteral("ft(d)"));
    qDebug() << "----------------------------m_bYscale:" << m_bYscale;

    if (m_bYscale) {
        for (int k = 0; k <= m_nYTickCount; ++k) {
            const int y = nAxisY - nLabelSpacing * k;
            painter.drawText(QRect(0, y, m_nLeftMargin, m_nLeftMargin), Qt::AlignLeft | Qt::AlignTop,
                QString::number(m_minY + k * m_fYTickStep, 'g', 6));
            painter.drawPoint(m_nLeftMargin, y);
        }
    }

    const int nXLabelStep = (m_nGridWidth - 2 * m_nLeftMargin) / 6;
    if (nXLabelStep == 0)
        return;
    labelPen.setWidth(3);
    painter.setPen(labelPen);
    for (int k = 0; k <= 6; ++k) {
        const int x = m_nLeftMargin + k * nXLabelStep;
        const QString strLabel = QString::number(k * (m_fXRange / 6), 'f', 2);
        if (m_bYscale) {
            painter.drawText(QRect(x - 5, nAxisY + 4, 2 * m_nLeftMargin, m_nLeftMargin),
                Qt::AlignLeft | Qt::AlignTop, strLabel);
        } else if (k == 0 || k == 6) {
            // Without y labels only the two ends are named, just above the axis.
            qDebug() << "----------------------timechart rec:" << strLabel;
            painter.drawText(QRect(x - 5, nAxisY - 4, 2 * m_nLeftMargin, m_nLeftMargin),
                Qt::AlignLeft | Qt::AlignBottom, strLabel);
        } else {
            continue;
        }
        painter.drawPoint(x, nAxisY + 1);
        painter.drawPoint(x, nAxisY + 3);
    }

    const struct {
        bool bShown;
        const QList<QPointF> &lstCurve;
        Qt::GlobalColor colour;
    } series[] = {
        { m_bCurve0, m_lstCurve0, Qt::yellow },
        { m_bCurve1, m_lstCurve1, Qt::red },
        { m_bCurve2, m_lstCurve2, Qt::blue },
    };
    for (const auto &curve : series) {
        if (!curve.bShown)
            continue;
        if (m_maxY == m_minY)
            return;
        painter.setPen(QPen(curve.colour, 1));
        for (int i = 0; i + 1 < curve.lstCurve.size(); ++i) {
            painter.drawLine(QPointF(m_nLeftMargin + i * m_fXStep, Value_To_Y(curve.lstCurve.at(i).y())),
                QPointF(m_nLeftMargin + (i + 1) * m_fXStep, Value_To_Y(curve.lstCurve.at(i + 1).y())));
        }
    }

    if (m_bCurve0 && m_nMarker1 != -1 && m_nMarker2 != -1 && !m_lstCurve0.isEmpty())
        Draw_Arrow(&painter, int(m_nLeftMargin + m_nMarker1 * m_fXStep), 20, 10, 15);
}

void CTimeChart::Draw_Arrow(QPainter *painter, int x, int y, int nWidth, int nDepth)
{
    painter->setPen(QPen(Qt::red));
    const int nHalf = nWidth / 2;
    const qreal fTop = y - nDepth;
    const qreal fShoulder = fTop + 0.7 * nDepth;
    // Two halves that meet at the tip: not convex, so drawn as a plain polygon.
    const QPolygonF arrow(
        { QPointF(x, y), QPointF(x, fTop), QPointF(x - nHalf, fTop), QPointF(x - nHalf, fShoulder),
            QPointF(x, y), QPointF(x + nHalf, fShoulder), QPointF(x + nHalf, fTop), QPointF(x, fTop) });
    painter->drawPolygon(arrow);
}
