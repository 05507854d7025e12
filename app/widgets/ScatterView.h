// Chart view of the editable node chart: hands the mouse, in value coordinates, and the Delete
// key to its CLineChart; no event reaches the toolkit's chart view.
#pragma once

#include <QtCharts/QChartView>

class CLineChart;

class ScatterView : public QtCharts::QChartView {
    Q_OBJECT
public:
    ScatterView(CLineChart* lineChart, QtCharts::QChart* chart, QWidget* parent = nullptr);
    ScatterView(CLineChart* lineChart, QWidget* parent = nullptr);

    // A widget position, rounded to whole pixels, in the values of the first series.
    QPointF toValue(const QPointF& position) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CLineChart* m_pLineChart;
};

// A size in pixels as value units along both axes of the chart, measured on `series`.
QSizeF mapFromScence(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series, const QSize& pixels);
