// The editable node chart driven as the operator drives it: the mouse and keys go to the chart
// view at the pixels where the values stand.
#include "foundation/tests/appTestMain.h"

#include "popupAnswer.h"
#include "widgets/CLineChart.h"
#include "widgets/ScatterView.h"

#include <QSignalSpy>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

// The node lists travel through test data columns as QVariant values, which needs the type known
// to Qt's meta-type system. The macro specializes a Qt template, so it has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QVector<QPointF>)

namespace {
// Sets nothing but the nodes, so the axes keep their defaults of 0 to 100 with 11 ticks each,
// which the expected values below count on. Nodes are stored as float; the whole numbers used here
// survive that exactly and can be compared without a tolerance.
ChartSetting settingWith(const QVector<QPointF>& nodes)
{
    ChartSetting setting;
    for (const QPointF& node : nodes)
        setting.nodes.append({float(node.x()), float(node.y())});
    return setting;
}

QVector<QPointF> nodesOf(const ChartSetting& setting)
{
    QVector<QPointF> nodes;
    for (const ChartNode& node : setting.nodes)
        nodes.append(QPointF(node.x, node.y));
    return nodes;
}

// Records the questions the chart asks and answers them as scripted.
struct QuestionSink {
    struct Question {
        QString text;
        QString title;
        int mask;
    };
    QList<Question> asked;
    // Refusing is the default, so a question that a test did not expect deletes nothing.
    int answer = 2;  // No
    // The returned function holds a pointer to this sink, so the sink must stay where it is for as
    // long as the chart may ask.
    CLineChart::AskFunction function()
    {
        return [this](QWidget*, const QString& text, const QString& title, int mask) {
            asked.append({text, title, mask});
            return answer;
        };
    }
};

// A shown chart of 600 x 400 pixels, its view's viewport and the pixel of a value.
class ShownChart {
public:
    // The chart has to be on screen before pixels are worked out, as the positions depend on its
    // final layout. A failed check in here only leaves the constructor: the failure is recorded,
    // but the calling test goes on.
    ShownChart()
    {
        chart.resize(600, 400);
        chart.setAskFunction(questions.function());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }
    QWidget* viewport() const { return chart.view()->viewport(); }
    // Goes from axis value to chart position, then to the scene, then to the viewport. The last
    // step rounds to whole pixels, so a value read back after a click can be off by a fraction of
    // a pixel; the tests allow for that where no snapping takes place.
    QPoint pixelOf(const QPointF& value) const
    {
        const QPointF position = chart.chart()->mapToPosition(value, chart.lineSeries());
        return chart.view()->mapFromScene(chart.chart()->mapToScene(position));
    }
    // Value units of one pixel along x and y.
    QSizeF unitsPerPixel() const
    {
        return mapFromScence(chart.chart(), chart.lineSeries(), QSize(1, 1));
    }
    // Builds the event by hand so that a held button can be passed along, which is what tells a
    // drag from hovering. Qt reports a move with no causing button, hence NoButton in front of the
    // held buttons. The event is delivered before the call returns, so results can be checked at
    // once.
    void moveTo(const QPoint& pixel, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, pixel, viewport()->mapToGlobal(pixel), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }

    CLineChart chart;
    QuestionSink questions;
};

// Compares each axis by itself, limits included, so the accepted area is a square and not a
// circle.
bool near(const QPointF& a, const QPointF& b, qreal tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}
}  // namespace

class LineChartTest : public QObject {
    Q_OBJECT
private slots:
    // On a chart without nodes the first double click adds the lower and upper corner of the axes
    // around the clicked point, so a whole curve is there at once.
    void firstDoubleClickLaysOutThreeNodes()
    {
        ShownChart shown;
        QSignalSpy changes(&shown.chart, &CLineChart::pointChanged);
        QTest::mouseDClick(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({30, 40}));
        QCOMPARE(changes.count(), 1);
        const QVector<QPointF> nodes = nodesOf(shown.chart.get());
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(nodes[0], QPointF(0, 0));
        const QSizeF pixel = shown.unitsPerPixel();
        // The click landed on a whole pixel, so the middle node may miss (30, 40) by up to the
        // larger of the two pixel sizes.
        QVERIFY2(near(nodes[1], {30, 40}, std::max(pixel.width(), pixel.height())),
                 qPrintable(QString("middle node at %1, %2").arg(nodes[1].x()).arg(nodes[1].y())));
        QCOMPARE(nodes[2], QPointF(100, 100));
        QCOMPARE(shown.chart.lineSeries()->count(), 3);
        // The signal carries the setting as it stands after the change.
        QCOMPARE(nodesOf(changes[0][0].value<ChartSetting>()), nodes);
    }

    void firstDoubleClickKeepsAPointOutsideTheAxes()
    {
        CLineChart chart;
        chart.mouseDoubleClick({130, -5});  // taken as clicked, not clamped
        // The clicked point also keeps the middle place although its x of 130 lies beyond the last
        // node's 100: this first layout does not sort, unlike later insertions.
        QCOMPARE(nodesOf(chart.get()), (QVector<QPointF>{{0, 0}, {130, -5}, {100, 100}}));
    }

    // Every row starts from the nodes (30, 10) and (70, 90). A click outside the axes is first
    // clamped on both of them, so (150, 120) becomes (100, 100) and (-20, 50) becomes (0, 50), and
    // is then placed by its x.
    void insertionKeepsTheNodesSorted_data()
    {
        QTest::addColumn<QPointF>("clicked");
        QTest::addColumn<QVector<QPointF>>("nodes");
        QTest::newRow("between two nodes") << QPointF(50, 60)
                                           << QVector<QPointF>{{30, 10}, {50, 60}, {70, 90}};
        QTest::newRow("same x goes after") << QPointF(30, 55)
                                           << QVector<QPointF>{{30, 10}, {30, 55}, {70, 90}};
        QTest::newRow("before the first") << QPointF(5, 5)
                                          << QVector<QPointF>{{5, 5}, {30, 10}, {70, 90}};
        QTest::newRow("right of the axis: clamped, appended")
            << QPointF(150, 120) << QVector<QPointF>{{30, 10}, {70, 90}, {100, 100}};
        QTest::newRow("left of the axis: clamped, first")
            << QPointF(-20, 50) << QVector<QPointF>{{0, 50}, {30, 10}, {70, 90}};
    }
    void insertionKeepsTheNodesSorted()
    {
        QFETCH(QPointF, clicked);
        QFETCH(QVector<QPointF>, nodes);
        CLineChart chart;
        // With nodes already present the click inserts a single node instead of laying out three.
        // The spy is made afterwards, so it counts the insertion alone.
        chart.set(settingWith({{30, 10}, {70, 90}}));
        QSignalSpy changes(&chart, &CLineChart::pointChanged);
        chart.mouseDoubleClick(clicked);
        QCOMPARE(nodesOf(chart.get()), nodes);
        QCOMPARE(changes.count(), 1);
    }

    // The grid is stored column by column, with y running fastest. By default 11 ticks on each
    // axis give 11 x 11 = 121 crossings, so entry 1 is one y step up at (0, 10) and entry 11
    // starts the next column at (10, 0).
    void gridHoldsTheTickCrossings()
    {
        CLineChart chart;
        QCOMPARE(chart.grid().size(), 121);
        QCOMPARE(chart.grid().first(), QPointF(0, 0));
        QCOMPARE(chart.grid()[1], QPointF(0, 10));
        QCOMPARE(chart.grid()[11], QPointF(10, 0));
        QCOMPARE(chart.grid().last(), QPointF(100, 100));

        ChartSetting single;
        single.xTickCount = 1;  // one tick: it stands at the minimum
        single.yTickCount = 3;
        single.xMin = 5;
        chart.set(single);
        // One x tick at 5 and three y ticks over 0 to 100 leave a single column of three
        // crossings.
        QCOMPARE(chart.grid(), (QList<QPointF>{{5, 0}, {5, 50}, {5, 100}}));
        // Without ticks on one axis there are no crossings, even though the other axis still has
        // its tick.
        single.yTickCount = 0;
        chart.set(single);
        QVERIFY(chart.grid().isEmpty());
    }

    // A node dragged within 2 pixels of a tick crossing lands on it; farther away it stays
    // where the pointer is.
    void gridEchoSnapsWithinTwoPixels_data()
    {
        QTest::addColumn<QPointF>("pixelsAway");
        QTest::addColumn<bool>("snaps");
        QTest::newRow("on the crossing") << QPointF(0, 0) << true;
        QTest::newRow("1.5 px right") << QPointF(1.5, 0) << true;
        // Lies about 2.1 pixels from the crossing in a straight line and still snaps, so the limit
        // applies to x and y separately.
        QTest::newRow("1.5 px diagonal") << QPointF(-1.5, 1.5) << true;
        QTest::newRow("3 px up") << QPointF(0, 3) << false;
        QTest::newRow("3 px left") << QPointF(-3, 0) << false;
    }
    void gridEchoSnapsWithinTwoPixels()
    {
        QFETCH(QPointF, pixelsAway);
        QFETCH(bool, snaps);
        ShownChart shown;
        const QSizeF pixel = shown.unitsPerPixel();
        // The offset is given in pixels and turned into axis units here, because the limit is a
        // distance on screen and its size in values changes with the chart's size and ranges. (60,
        // 30) is a crossing of the default ticks, which stand 10 apart.
        const QPointF point(60 + pixelsAway.x() * pixel.width(), 30 + pixelsAway.y() * pixel.height());
        // A point that does not snap has to come back unchanged.
        QCOMPARE(shown.chart.gridEcho(point), snaps ? QPointF(60, 30) : point);
    }

    void dragMovesTheHoveredNodeOntoTheGrid()
    {
        ShownChart shown;
        shown.chart.set(settingWith({{0, 0}, {33, 47}, {100, 100}}));
        QSignalSpy selection(&shown.chart, &CLineChart::pointSelectionChanged);
        QSignalSpy changes(&shown.chart, &CLineChart::pointChanged);

        // Hovering comes first because it is what makes a node current; the press and the drag
        // then work on that node. The scatter series is the mark on the current node and belongs
        // to the chart only while it is shown.
        shown.moveTo(shown.pixelOf({33, 47}));
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection[0][0].toInt(), 1);
        QCOMPARE(shown.chart.currentIndex(), 1);
        QVERIFY(shown.chart.chart()->series().contains(shown.chart.scatterSeries()));

        QTest::mousePress(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({33, 47}));
        shown.moveTo(shown.pixelOf({60.1, 29.9}), Qt::LeftButton);
        // Exact despite the rounding to pixels, since the drop point lies close enough to the
        // crossing to be pulled onto it.
        QCOMPARE(nodesOf(shown.chart.get())[1], QPointF(60, 30));
        shown.moveTo(shown.pixelOf({120, 55}), Qt::LeftButton);  // clamped into the axes
        const QPointF dragged = nodesOf(shown.chart.get())[1];
        QCOMPARE(dragged.x(), 100.0);
        // The x of 120 is clamped to exactly 100, while 55 is halfway between the ticks at 50 and
        // 60, too far from either to snap. So y stays where the pointer is, give or take the pixel
        // rounding.
        QVERIFY(std::abs(dragged.y() - 55) < 1);
        QTest::mouseRelease(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({120, 55}));
        // One change for each of the two drag moves; neither the press nor the release reports
        // one. The second signal argument is the index of the node moved.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.last()[1].toInt(), 1);
        QCOMPARE(selection.count(), 1);  // no hovering while the drag lasts

        // After the release, moving away hovers again and the node is no longer current.
        shown.moveTo(shown.pixelOf({50, 90}));
        QCOMPARE(shown.chart.currentIndex(), -1);
        QCOMPARE(selection.count(), 2);
        QVERIFY(!shown.chart.chart()->series().contains(shown.chart.scatterSeries()));
    }

    void contextMenuRemovesOneOrAll()
    {
        ShownChart shown;
        shown.chart.set(settingWith({{0, 0}, {40, 60}, {100, 100}}));
        QSignalSpy changes(&shown.chart, &CLineChart::pointChanged);

        // The menu depends on what is hovered: over a current node it offers to remove that node,
        // elsewhere to remove all of them.
        shown.moveTo(shown.pixelOf({40, 60}));
        {
            // Has to exist before the press, because the menu is opened and answered while the
            // press is being handled. The block ends its life before the next menu needs an answer
            // of its own.
            PopupAnswer answer("Remove");
            QTest::mousePress(shown.viewport(), Qt::RightButton, Qt::NoModifier, shown.pixelOf({40, 60}));
            QCOMPARE(answer.seenEntries, QStringList{"Remove"});
        }
        QCOMPARE(nodesOf(shown.chart.get()), (QVector<QPointF>{{0, 0}, {100, 100}}));
        QCOMPARE(changes.count(), 1);
        // After a removal no node is singled out, so the index reported is -1.
        QCOMPARE(changes[0][1].toInt(), -1);
        QCOMPARE(shown.chart.currentIndex(), -1);

        {
            PopupAnswer dismissed("");
            // No move is needed before this press: the removal has already cleared the current
            // node, so the menu for the empty area comes up.
            QTest::mousePress(shown.viewport(), Qt::RightButton, Qt::NoModifier, shown.pixelOf({50, 20}));
            QCOMPARE(dismissed.seenEntries, QStringList{"Remove all"});
        }
        QCOMPARE(nodesOf(shown.chart.get()).size(), 2);  // closed without a choice
        QCOMPARE(changes.count(), 1);

        PopupAnswer all("Remove all");
        QTest::mousePress(shown.viewport(), Qt::RightButton, Qt::NoModifier, shown.pixelOf({50, 20}));
        QVERIFY(shown.chart.get().nodes.isEmpty());
        QCOMPARE(changes.count(), 2);
        QVERIFY(shown.questions.asked.isEmpty());  // removing from the menu asks nothing
    }

    void deleteAsksFirst()
    {
        ShownChart shown;
        QSignalSpy changes(&shown.chart, &CLineChart::pointChanged);
        QTest::keyClick(shown.chart.view(), Qt::Key_Delete);  // no nodes: nothing to ask
        QVERIFY(shown.questions.asked.isEmpty());

        // No title is set, so the question falls back to "Tip"; further down, a chart with a title
        // uses that instead.
        shown.chart.set(settingWith({{0, 0}, {100, 100}}));
        shown.questions.answer = 2;  // No
        QTest::keyClick(shown.chart.view(), Qt::Key_Delete);
        QCOMPARE(shown.questions.asked.size(), 1);
        QCOMPARE(shown.questions.asked[0].text, QString("Sure to delete all nodes?"));
        QCOMPARE(shown.questions.asked[0].title, QString("Tip"));
        QCOMPARE(shown.questions.asked[0].mask, 3);
        QCOMPARE(shown.chart.get().nodes.size(), 2);

        ChartSetting titled = settingWith({{0, 0}, {100, 100}});
        titled.title = "Power map";
        shown.chart.set(titled);
        shown.questions.answer = 1;  // Yes
        QTest::keyClick(shown.chart.view(), Qt::Key_Delete);
        QCOMPARE(shown.questions.asked.last().title, QString("Power map"));
        QVERIFY(shown.chart.get().nodes.isEmpty());
        // The spy has been listening since before the first set(), so this one change also shows
        // that set() and a refused question report nothing.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes[0][1].toInt(), -1);

        shown.chart.set(titled);
        QTest::keyClick(shown.chart.view(), Qt::Key_Backspace);  // other keys do nothing
        QTest::keyClick(shown.chart.view(), Qt::Key_A);
        // Still the two questions from the Delete presses above, one refused and one accepted.
        QCOMPARE(shown.questions.asked.size(), 2);
        QCOMPARE(shown.chart.get().nodes.size(), 2);
    }

    // Goes through every way the operator can act on a chart: hovering, dragging, double click,
    // context menu and the Delete key. None may select, change or ask anything.
    void readOnlyChartIgnoresTheOperator()
    {
        ShownChart shown;
        shown.chart.set(settingWith({{0, 0}, {40, 60}, {100, 100}}));
        shown.chart.setMouseable(false);
        QSignalSpy selection(&shown.chart, &CLineChart::pointSelectionChanged);
        QSignalSpy changes(&shown.chart, &CLineChart::pointChanged);
        // Expects no menu, but would close one if it opened, so that the test fails at the check
        // below instead of waiting on an open menu.
        PopupAnswer answer("");

        shown.moveTo(shown.pixelOf({40, 60}));
        QTest::mousePress(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({40, 60}));
        shown.moveTo(shown.pixelOf({70, 20}), Qt::LeftButton);
        QTest::mouseRelease(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({70, 20}));
        QTest::mouseDClick(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pixelOf({70, 20}));
        QTest::mousePress(shown.viewport(), Qt::RightButton, Qt::NoModifier, shown.pixelOf({70, 20}));
        QTest::keyClick(shown.chart.view(), Qt::Key_Delete);

        QCOMPARE(selection.count(), 0);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!answer.opened);
        QVERIFY(shown.questions.asked.isEmpty());
        QCOMPARE(nodesOf(shown.chart.get()), (QVector<QPointF>{{0, 0}, {40, 60}, {100, 100}}));
    }

    void settingRoundTripAndDisplayOnlyChanges()
    {
        CLineChart chart;
        // The y of 255 lies above the default axis maximum of 100 and still comes back unchanged
        // at the end: set() does not clamp nodes, only the operator's input is limited.
        ChartSetting setting = settingWith({{10, 255}, {200, 20}});
        setting.title = "Grey to power";
        setting.xTitle = "Grey";
        setting.xMax = 255;
        setting.xReverse = true;
        setting.yTitle = "Power (%)";
        setting.yTickCount = 6;
        chart.set(setting);
        QCOMPARE(chart.chart()->title(), QString("Grey to power"));
        auto* xAxis = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Horizontal).first());
        auto* yAxis = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).first());
        QCOMPARE(xAxis->max(), 255.0);
        QVERIFY(xAxis->isReverse());
        QCOMPARE(yAxis->tickCount(), 6);
        QCOMPARE(yAxis->titleText(), QString("Power (%)"));

        // Changes the axes on display and not the stored setting, so get() still returns the xMax
        // of 255 and the same nodes.
        chart.setAxisRange(0, 0, 50, 50);
        QCOMPARE(xAxis->max(), 50.0);
        QCOMPARE(chart.get().xMax, 255.0f);
        QCOMPARE(nodesOf(chart.get()), nodesOf(setting));
        // Clamping follows the axes as displayed: 80 is cut to the new maximum of 50, not to the
        // stored 255, and -3 is raised to 0.
        QCOMPARE(chart.validPoint({80, -3}), QPointF(50, 0));
    }

    // An index past the last node is ignored and keeps the current one, while a negative index
    // clears it. The mark's series follows only when the chart is drawn again, which present()
    // does here.
    void currentIndexRules()
    {
        CLineChart chart;
        chart.set(settingWith({{0, 0}, {50, 50}}));
        chart.setCurrentIndex(1);
        QCOMPARE(chart.currentIndex(), 1);
        QCOMPARE(chart.scatterSeries()->at(0), QPointF(50, 50));
        chart.setCurrentIndex(5);  // ignored
        QCOMPARE(chart.currentIndex(), 1);
        chart.setCurrentIndex(-4);  // cleared, the mark stays until the next redraw
        QCOMPARE(chart.currentIndex(), -1);
        QVERIFY(chart.chart()->series().contains(chart.scatterSeries()));
        chart.present();
        QVERIFY(!chart.chart()->series().contains(chart.scatterSeries()));

        // An empty format turns the point labels off and any text turns them on again. In Qt
        // Charts, @yPoint stands for the y value of the point.
        chart.setPointStringFormat("");
        QVERIFY(!chart.lineSeries()->pointLabelsVisible());
        chart.setPointStringFormat("@yPoint %");
        QVERIFY(chart.lineSeries()->pointLabelsVisible());
    }
};

APP_TEST_MAIN(LineChartTest)
#include "lineChartTest.moc"
