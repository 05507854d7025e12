// Chart of a polyline of nodes over two value axes that the operator edits with the mouse:
// double-click inserts a node, dragging moves one (snapping to the tick grid), the context menu
// removes one or all, Delete clears all after a question. The owner hands in and takes back the
// whole state as a ChartSetting and hears about edits through the signals.
#pragma once

#include "ChartSetting.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class ScatterView;
namespace QtCharts {
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
}  // namespace QtCharts

class CLineChart : public QWidget {
    Q_OBJECT
public:
    explicit CLineChart(QWidget* parent = nullptr);
    ~CLineChart() override;

    void set(const ChartSetting& setting);
    ChartSetting get() const;
    // Shows the working nodes and the mark of the current node.
    void present();
    // Copies the working nodes into the setting.
    void fetch();
    void notifyEdit();
    void clearNodes();

    // An index of a node becomes current; a larger one is ignored; a negative one clears the
    // current node without redrawing, so its mark stays until the next redraw.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    void setMouseable(bool mouseable);
    // Label format of the nodes ("(@xPoint, @yPoint)" at construction); empty hides the labels.
    void setPointStringFormat(const QString& format);
    void setLineColor(const QColor& colour);
    // Display only: the setting keeps its ranges.
    void setAxisRange(float x1, float y1, float x2, float y2);

    void addScatter(const QPointF& point);
    void removeScatter();
    void setScatter(const QPointF& point);

    QPointF validPoint(const QPointF& point) const;
    // The square of `size` pixels around `centre`, in value units.
    QRectF validRect(const QPointF& centre, int size) const;
    // The first grid crossing within the snap square of the point, or the point itself.
    QPointF gridEcho(const QPointF& point) const;

    // Event entries of the view, in value coordinates (the context menu at a global position).
    void mouseMove(const QPointF& point);
    void mousePress(const QPointF& point);
    void mouseRelease(const QPointF& point);
    void mouseDoubleClick(const QPointF& point);
    void mouseRightPress(const QPoint& globalPos);
    void keyDeletePress();

    // Asks the operator a question with the message-box button mask (1 Yes, 2 No, 4 Cancel,
    // 8 OK) and returns the button pressed. The chart asks through CMessageBox::showMes until
    // the owner sets another way, as the tests do.
    using AskFunction =
        std::function<int(QWidget* parent, const QString& text, const QString& title, int mask)>;
    void setAskFunction(AskFunction ask);

    ScatterView* view() const { return m_pView; }
    QtCharts::QChart* chart() const { return m_pChart; }
    QtCharts::QLineSeries* lineSeries() const { return m_pLineSeries; }
    QtCharts::QScatterSeries* scatterSeries() const { return m_pScatter; }
    const QList<QPointF>& grid() const { return m_grid; }
    const QList<QPointF>& nodes() const { return m_nodes; }

signals:
    void pointSelectionChanged(int currentIndex);
    void pointChanged(ChartSetting setting, int currentIndex);

private:
    bool hasCurrentNode() const;
    bool scatterShown() const;
    void rebuildGrid();
    // fetch(), present() and the change signal with `index`.
    void editDone(int index);

    ChartSetting m_setting;
    QHBoxLayout* m_pLayout = nullptr;
    QtCharts::QChart* m_pChart = nullptr;
    QtCharts::QLineSeries* m_pLineSeries = nullptr;
    ScatterView* m_pView = nullptr;
    QtCharts::QValueAxis* m_pAxisY = nullptr;
    QtCharts::QValueAxis* m_pAxisX = nullptr;
    QtCharts::QScatterSeries* m_pScatter = nullptr;
    QList<QPointF> m_grid;
    QList<QPointF> m_nodes;
    int m_currentIndex = -1;
    bool m_bPressed = false;
    bool m_bMouseable = true;
    AskFunction m_ask;
};
