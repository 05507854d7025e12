// Editable node chart.
#include "CLineChart.h"

#include "CMessageBox.h"
#include "ScatterView.h"
#include "foundation/Translate.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace {
// Side of the square, in pixels, within which the pointer hovers over a node or a node snaps to
// a grid crossing (2 pixels each way).
constexpr int kSnapPixels = 4;
// Button mask and answer of the Delete question.
constexpr int kYesNo = CMessageBox::Yes | CMessageBox::No;
constexpr int kYes = CMessageBox::Yes;
// Values of the context menu's "Act" property.
constexpr int kActRemove = 0;
constexpr int kActRemoveAll = 1;
}  // namespace

CLineChart::CLineChart(QWidget* parent) : QWidget(parent), m_ask(&CMessageBox::showMes)
{
    // Lets pointChanged carry a ChartSetting through a queued connection.
    qRegisterMetaType<ChartSetting>("ChartSetting");
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pChart = new QChart();
    m_pChart->legend()->hide();
    m_pLineSeries = new QLineSeries();
    m_pLineSeries->setPointsVisible(true);
    m_pLineSeries->setPointLabelsVisible(true);
    m_pLineSeries->setPointLabelsFormat("(@xPoint, @yPoint)");
    m_pView = new ScatterView(this, m_pChart);
    m_pView->setRubberBand(QChartView::NoRubberBand);
    m_pView->setRenderHint(QPainter::Antialiasing);
    m_pLayout->addWidget(m_pView);
    m_pAxisY = new QValueAxis();
    m_pAxisX = new QValueAxis();

    m_pChart->addSeries(m_pLineSeries);
    m_pChart->addAxis(m_pAxisY, Qt::AlignLeft);
    m_pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    // Attaching works only once both the series and the axes belong to the chart, hence the order.
    m_pLineSeries->attachAxis(m_pAxisX);
    m_pLineSeries->attachAxis(m_pAxisY);
    // Owned by the chart but not yet shown in it: addScatter puts the mark in when a node is
    // current.
    m_pScatter = new QScatterSeries(m_pChart);

    set(ChartSetting());
}

CLineChart::~CLineChart()
{
    // Out of the chart, the mark's series is the chart's child; the chart, its series and axes
    // go with the view.
    removeScatter();
}

// Loads the setting into the chart and copies its nodes into m_nodes, the working list that edits
// change and fetch() writes back. No signal is emitted. A current index kept from before counts
// only while it lies inside the new list.
void CLineChart::set(const ChartSetting& setting)
{
    m_setting = setting;
    m_pChart->setTitle(setting.title);
    m_pAxisX->setTitleText(setting.xTitle);
    m_pAxisX->setTickCount(setting.xTickCount);
    m_pAxisX->setReverse(setting.xReverse);
    m_pAxisX->setRange(setting.xMin, setting.xMax);
    m_pAxisY->setTitleText(setting.yTitle);
    m_pAxisY->setTickCount(setting.yTickCount);
    m_pAxisY->setReverse(setting.yReverse);
    m_pAxisY->setRange(setting.yMin, setting.yMax);
    m_nodes.clear();
    for (const ChartNode& node : setting.nodes)
        m_nodes.append(QPointF(node.x, node.y));
    rebuildGrid();
    present();
}

// The crossings are the tick positions of both axes: with x from 0 to 10 and 6 ticks, dx is 10 / 5
// = 2 and the columns stand at 0, 2, 4, 6, 8 and 10.
void CLineChart::rebuildGrid()
{
    m_grid.clear();
    const int n = m_setting.xTickCount;
    const int m = m_setting.yTickCount;
    // Without ticks on one axis there are no crossings, and gridEcho then returns points
    // unchanged.
    if (n <= 0 || m <= 0)
        return;
    // A single tick stands at the minimum.
    const float dx = n > 1 ? (m_setting.xMax - m_setting.xMin) / float(n - 1) : 0.0f;
    const float dy = m > 1 ? (m_setting.yMax - m_setting.yMin) / float(m - 1) : 0.0f;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j)
            m_grid.append(QPointF(m_setting.xMin + float(i) * dx, m_setting.yMin + float(j) * dy));
    }
}

ChartSetting CLineChart::get() const
{
    return m_setting;
}

// Counts the drawn points, not m_nodes; the two agree because edits of m_nodes end in present().
bool CLineChart::hasCurrentNode() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_pLineSeries->count();
}

bool CLineChart::scatterShown() const
{
    return m_pChart->series().contains(m_pScatter);
}

void CLineChart::present()
{
    // The series is refilled first because hasCurrentNode() counts its points. The mark is then
    // taken out and added again, since addScatter leaves a shown mark where it is.
    m_pLineSeries->replace(m_nodes);
    removeScatter();
    if (hasCurrentNode())
        addScatter(m_pLineSeries->at(m_currentIndex));
    m_pView->viewport()->update();
}

// Writes the working nodes back into the setting, narrowing their coordinates to float.
void CLineChart::fetch()
{
    m_setting.nodes.clear();
    for (const QPointF& node : m_nodes)
        m_setting.nodes.append({float(node.x()), float(node.y())});
}

// Common end of the edits: the setting is brought up to date before the redraw and the signal, so
// a receiver gets the new nodes and get() agrees with them. Removals pass -1.
void CLineChart::editDone(int index)
{
    fetch();
    present();
    emit pointChanged(m_setting, index);
}

void CLineChart::notifyEdit()
{
    editDone(m_currentIndex);
}

void CLineChart::clearNodes()
{
    m_nodes.clear();
    m_currentIndex = -1;
    editDone(-1);
}

void CLineChart::setCurrentIndex(int index)
{
    if (index < 0) {
        m_currentIndex = -1;
        return;
    }
    // An index past the end changes nothing, so the earlier selection stays.
    if (index >= m_nodes.size())
        return;
    m_currentIndex = index;
    present();
}

void CLineChart::setMouseable(bool mouseable)
{
    m_bMouseable = mouseable;
}

void CLineChart::setPointStringFormat(const QString& format)
{
    m_pLineSeries->setPointLabelsFormat(format);
    // An empty format turns the labels off.
    m_pLineSeries->setPointLabelsVisible(!format.isEmpty());
}

void CLineChart::setLineColor(const QColor& colour)
{
    m_pLineSeries->setColor(colour);
}

// Takes two corners: (x1, y1) holds the minimums and (x2, y2) the maximums.
void CLineChart::setAxisRange(float x1, float y1, float x2, float y2)
{
    m_pAxisX->setRange(x1, x2);
    m_pAxisY->setRange(y1, y2);
}

void CLineChart::addScatter(const QPointF& point)
{
    if (scatterShown())
        return;
    m_pScatter->clear();
    m_pScatter->append(point);
    m_pChart->addSeries(m_pScatter);
    // Leaving the chart detaches a series from its axes, so they are attached anew each time the
    // mark is shown.
    m_pScatter->attachAxis(m_pAxisX);
    m_pScatter->attachAxis(m_pAxisY);
    m_pScatter->show();
}

void CLineChart::removeScatter()
{
    if (scatterShown()) {
        // The chart hands a removed series back without a parent: it goes back to the chart.
        m_pChart->removeSeries(m_pScatter);
        m_pScatter->setParent(m_pChart);
    }
    m_pScatter->clear();
}

void CLineChart::setScatter(const QPointF& point)
{
    if (scatterShown() && m_pScatter->count() > 0)
        m_pScatter->replace(0, point);
}

// Clamps to the range the axes show now: with x from 0 to 10, 12 becomes 10.
QPointF CLineChart::validPoint(const QPointF& point) const
{
    return QPointF(std::clamp(point.x(), m_pAxisX->min(), m_pAxisX->max()),
                   std::clamp(point.y(), m_pAxisY->min(), m_pAxisY->max()));
}

// Converts a pixel square into axis units, so the catch area keeps its size on screen whatever the
// range. If 4 pixels span 0.2 in x, the rectangle reaches 0.1 to each side of the centre.
QRectF CLineChart::validRect(const QPointF& centre, int size) const
{
    const QSizeF side = mapFromScence(m_pChart, m_pLineSeries, QSize(size, size));
    return QRectF(centre - QPointF(side.width() / 2, side.height() / 2), side);
}

QPointF CLineChart::gridEcho(const QPointF& point) const
{
    // The first crossing whose square holds the point wins, in the order rebuildGrid stored them.
    for (const QPointF& crossing : m_grid) {
        if (validRect(crossing, kSnapPixels).contains(point))
            return crossing;
    }
    return point;
}

// Works in two modes: while pressed it drags the current node and reports each move through
// pointChanged; otherwise it looks for a node under the pointer and makes it current.
void CLineChart::mouseMove(const QPointF& point)
{
    if (!m_bMouseable)
        return;
    if (m_bPressed) {
        if (!hasCurrentNode())
            return;
        // Clamped before snapping, so a drag past the edge can still land on a crossing at the
        // border.
        m_nodes[m_currentIndex] = gridEcho(validPoint(point));
        notifyEdit();
        return;
    }
    const int old = m_currentIndex;
    // Starting from no node makes leaving one count as a change too.
    m_currentIndex = -1;
    const QRectF hover = validRect(point, kSnapPixels);
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (hover.contains(m_nodes[i])) {
            m_currentIndex = i;
            break;
        }
    }
    // Redraws and reports only when the choice changes, not on every pointer move.
    if (m_currentIndex != old) {
        present();
        emit pointSelectionChanged(m_currentIndex);
    }
}

// The position is not needed: the node to drag is the one already current from hovering or
// setCurrentIndex.
void CLineChart::mousePress(const QPointF&)
{
    if (m_bMouseable && hasCurrentNode())
        m_bPressed = true;
}

void CLineChart::mouseRelease(const QPointF&)
{
    if (m_bMouseable)
        m_bPressed = false;
}

void CLineChart::mouseDoubleClick(const QPointF& point)
{
    if (!m_bMouseable)
        return;
    if (m_nodes.isEmpty()) {
        // A first double click lays out a whole line: corner to corner through the point.
        m_nodes = {QPointF(m_pAxisX->min(), m_pAxisY->min()), point,
                   QPointF(m_pAxisX->max(), m_pAxisY->max())};
    } else {
        const QPointF inserted = validPoint(point);
        // The first node further right marks the place: with nodes at x 0, 5 and 10, a new one at
        // 5 goes after the existing 5 and before 10.
        const auto after = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const QPointF& node) {
            return node.x() > inserted.x();
        });
        m_nodes.insert(after, inserted);
    }
    notifyEdit();
}

void CLineChart::mouseRightPress(const QPoint& globalPos)
{
    if (!m_bMouseable)
        return;
    QMenu menu(this);
    // The menu has a single entry: it removes the current node, or all nodes when none is current.
    QAction* action = hasCurrentNode() ? menu.addAction(Translate::removeString())
                                       : menu.addAction(tr("Remove all"));
    action->setProperty("Act", hasCurrentNode() ? kActRemove : kActRemoveAll);
    QAction* chosen = menu.exec(globalPos);
    if (chosen == nullptr)
        return;
    const int act = chosen->property("Act").toInt();
    // Checked again because the menu runs its own event loop, in which the nodes may have changed.
    if (act == kActRemove && m_currentIndex >= 0 && m_currentIndex < m_nodes.size())
        m_nodes.removeAt(m_currentIndex);
    else if (act == kActRemoveAll)
        m_nodes.clear();
    // After removing node 1 of three, index 1 would mean the former last node, so the selection is
    // dropped.
    m_currentIndex = -1;
    editDone(-1);
}

void CLineChart::keyDeletePress()
{
    if (!m_bMouseable || m_nodes.isEmpty())
        return;
    const QString title = m_setting.title.isEmpty() ? Translate::tipString() : m_setting.title;
    // Only a plain Yes clears; clearNodes then redraws and emits the change.
    if (m_ask(this, tr("Sure to delete all nodes?"), title, kYesNo) == kYes)
        clearNodes();
}

void CLineChart::setAskFunction(AskFunction ask)
{
    // An empty function brings the message box back, so keyDeletePress can call m_ask without a
    // check.
    m_ask = ask ? std::move(ask) : AskFunction(&CMessageBox::showMes);
}
