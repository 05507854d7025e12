// Chart view of the editable node chart.
#include "ScatterView.h"

#include "CLineChart.h"

#include <QMouseEvent>
#include <QtCharts/QAbstractSeries>

#include <cmath>

using namespace QtCharts;

ScatterView::ScatterView(CLineChart* lineChart, QChart* chart, QWidget* parent)
    : QChartView(chart, parent), m_pLineChart(lineChart)
{
}

ScatterView::ScatterView(CLineChart* lineChart, QWidget* parent)
    : QChartView(parent), m_pLineChart(lineChart)
{
}

QPointF ScatterView::toValue(const QPointF& position) const
{
    // A position of (10.6, 20.4) becomes the pixel (11, 20), which then goes from view to scene,
    // from scene to chart item and from there to values.
    const QPoint pixel = position.toPoint();
    QChart* owner = chart();
    QAbstractSeries* first = owner->series().isEmpty() ? nullptr : owner->series().first();
    return owner->mapToValue(owner->mapFromScene(mapToScene(pixel)), first);
}

void ScatterView::mousePressEvent(QMouseEvent* e)
{
    // A right press is passed on in screen coordinates, a left one in values; other buttons are
    // dropped.
    if (e->button() == Qt::RightButton)
        m_pLineChart->mouseRightPress(e->globalPos());
    else if (e->button() == Qt::LeftButton)
        m_pLineChart->mousePress(toValue(e->localPos()));
}

void ScatterView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pLineChart->mouseRelease(toValue(e->localPos()));
}

void ScatterView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The toolkit sends this in place of the second press, so the chart has already had a press
    // and a release, and another release follows.
    if (e->button() == Qt::LeftButton)
        m_pLineChart->mouseDoubleClick(toValue(e->localPos()));
}

void ScatterView::mouseMoveEvent(QMouseEvent* e)
{
    // Sent whichever button is held; moves without a button arrive only while mouse tracking is
    // on.
    m_pLineChart->mouseMove(toValue(e->localPos()));
}

void ScatterView::keyPressEvent(QKeyEvent* e)
{
    // Other keys end here too: the event stays accepted and does not go on to the parent widget.
    if (e->key() == Qt::Key_Delete)
        m_pLineChart->keyDeletePress();
}

QSizeF mapFromScence(QChart* chart, QAbstractSeries* series, const QSize& pixels)
{
    // Pixels per value unit, from where the values (0, 0) and (1, 1) stand on the chart.
    const QPointF origin = chart->mapToPosition(QPointF(0, 0), series);
    const QPointF unit = chart->mapToPosition(QPointF(1, 1), series);
    // If (0, 0) stands at pixel (50, 250) and (1, 1) at (60, 230), a unit is 10 pixels wide and 20
    // high, so 5 by 10 pixels give 0.5 by 0.5. The absolute value is needed because pixel rows
    // grow downwards while values grow upwards.
    return QSizeF(pixels.width() / std::abs(unit.x() - origin.x()),
                  pixels.height() / std::abs(unit.y() - origin.y()));
}
