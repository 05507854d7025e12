// Ruler ticks, fixed grid lines, grid snapping and the ruler component inside a document view.
#include "foundation/tests/appTestMain.h"

#include "editor/DocView.h"
#include "editor/ruler/AxisBar.h"
#include "editor/ruler/AxisGrid.h"
#include "editor/ruler/AxisPerview.h"
#include "editor/ruler/GeneralAxisRuler.h"
#include "editor/ruler/RulerTicks.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

namespace {

QStringList labels(const Ticker& t)
{
    QStringList out;
    for (const MainTick& m : t.mainTicks)
        out << m.label;
    return out;
}

QList<double> positions(const Ticker& t)
{
    QList<double> out;
    for (const MainTick& m : t.mainTicks)
        out << m.position;
    return out;
}

QList<double> subs(const Ticker& t) { return QList<double>(t.subTicks.begin(), t.subTicks.end()); }

// Main positions and sub positions merged in order, as 'M' and 's'.
QString pattern(const Ticker& t, int count)
{
    QList<QPair<double, QChar>> all;
    for (const MainTick& m : t.mainTicks)
        all.append({m.position, 'M'});
    for (double v : t.subTicks)
        all.append({v, 's'});
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    QString out;
    for (int i = 0; i < count && i < all.size(); ++i)
        out += all[i].second;
    return out;
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Counts a widget's paint events and gathers the regions they repaint.
struct PaintWatch : QObject {
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    void reset()
    {
        count = 0;
        region = QRegion();
    }
    int count = 0;
    QRegion region;
};

}  // namespace

class RulerTest : public QObject {
    Q_OBJECT
private slots:
    void ticksTable_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<QString>("firstLabels");  // the first main labels, comma separated
        QTest::addColumn<int>("mainCount");
        QTest::addColumn<QString>("pattern");      // the first ticks merged: M main, s sub

        // 8 px per mm, labels of 3 digits need 62 px: interval 10 in five parts of 2 mm.
        QTest::newRow("0 to 100 over 800 px") << 0.0 << 100.0 << 800 << 10 << "0.0,10.0,20.0" << 11 << "MssssM";
        // One millimetre over 800 px: the smallest interval, labels keep one decimal.
        QTest::newRow("zoomed in to 0.1") << -0.05 << 1.05 << 800 << 10 << "0.0,0.1,0.2" << 11 << "sssMssssM";
        QTest::newRow("symmetric range") << -50.0 << 50.0 << 800 << 10 << "-50.0,-40.0,-30.0" << 11 << "MssssM";
        // 0.8 px per mm: 100 is 80 px, short of the 82 px four digits need, so 250.
        QTest::newRow("zoomed out to 250") << 0.0 << 1000.0 << 800 << 10 << "0.0,250.0,500.0" << 5 << "MssssM";
        // 12.5 px per interval of 25: five parts would be 2.5 px, two parts 6.25 px.
        QTest::newRow("two parts") << 0.0 << 1000.0 << 500 << 1 << "0.0,25.0,50.0" << 41 << "MsMsM";
        // 8 px per interval of 1: neither five nor two parts leave 5 px.
        QTest::newRow("one part") << 0.0 << 5.0 << 40 << 1 << "0.0,1.0,2.0" << 6 << "MMMMM";
        // Two digits need 42 px, and 5 mm are 42.8 px.
        QTest::newRow("range not on a tick") << 3.3 << 96.7 << 800 << 10 << "5.0,10.0,15.0" << 19 << "ssMssssM";
        // The minus sign of the span counts as a digit: four need 82 px.
        QTest::newRow("reversed range") << 100.0 << 0.0 << 800 << 10 << "0.0,25.0,50.0" << 5 << "MssssM";
        QTest::newRow("degenerate range") << 5.0 << 5.000001 << 800 << 10 << "" << 0 << "";
        QTest::newRow("empty range") << 5.0 << 5.0 << 800 << 10 << "" << 0 << "";
        QTest::newRow("too far out for any interval") << 0.0 << 1e9 << 100 << 10 << "" << 0 << "";
    }
    void ticksTable()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, length);
        QFETCH(int, fontHeight);
        QFETCH(QString, firstLabels);
        QFETCH(int, mainCount);
        QFETCH(QString, pattern);
        const Ticker t = ruler::adaptiveTicks(start, end, length, fontHeight);
        QCOMPARE(int(t.mainTicks.size()), mainCount);
        if (mainCount == 0) {
            QVERIFY(t.subTicks.empty());
            return;
        }
        const QStringList want = firstLabels.split(',');
        QCOMPARE(labels(t).mid(0, want.size()), want);
        QCOMPARE(::pattern(t, pattern.size()), pattern);
    }

    void ticksDetails()
    {
        // The worked example: sub ticks every 2 mm between the labelled tens.
        const Ticker t = ruler::adaptiveTicks(0, 100, 800, 10);
        QCOMPARE(labels(t).last(), QString("100.0"));
        const QList<double> s = subs(t);
        QVERIFY(near(s[0], 2) && near(s[1], 4) && near(s[2], 6) && near(s[3], 8) && near(s[4], 12));
        // The origin reads 0.0, never -0.0, even after accumulated steps of 0.02.
        const Ticker fine = ruler::adaptiveTicks(-1, 1, 1600, 10);
        QVERIFY(labels(fine).contains("0.0"));
        QVERIFY(!labels(fine).contains("-0.0"));
        QVERIFY(labels(fine).contains("0.1"));
        // The symmetric range labels both ends.
        const Ticker sym = ruler::adaptiveTicks(-50, 50, 800, 10);
        QCOMPARE(labels(sym).last(), QString("50.0"));
        QVERIFY(labels(sym).contains("0.0"));
        QCOMPARE(ruler::tickLabel(-2.5), QString("-2.5"));
    }

    void fixedGridLines()
    {
        // x reaches one interval past the far edge, y stops at the last multiple below it.
        QCOMPARE(positions(ruler::fixedGridX(-23, 47, 10)), (QList<double>{-30, -20, -10, 0, 10, 20, 30, 40, 50}));
        QCOMPARE(positions(ruler::fixedGridY(-23, 47, 10)), (QList<double>{-30, -20, -10, 0, 10, 20, 30, 40}));
        const Ticker x = ruler::fixedGridX(0, 20, 5);
        QVERIFY(x.subTicks.empty());
        QVERIFY(x.mainTicks.front().label.isEmpty());
        // A zero interval from the settings draws no grid rather than looping.
        QVERIFY(ruler::fixedGridX(0, 20, 0).mainTicks.empty());
        QVERIFY(ruler::fixedGridY(0, 20, 0).mainTicks.empty());
    }

    void barPixels()
    {
        QCOMPARE(ruler::barPixel(25, 0, 100, 400, false), 100);
        // Vertical bars count from the bottom: y up on the canvas.
        QCOMPARE(ruler::barPixel(25, 0, 100, 400, true), 300);
        QCOMPARE(ruler::barPixel(0, 0, 100, 400, true), 400);
    }

    void snapping_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("wantX");
        QTest::newRow("exactly halfway goes up") << 5.0 << 10.0;
        QTest::newRow("just below halfway") << 4.999 << 0.0;
        QTest::newRow("on a line") << 10.0 << 10.0;
        QTest::newRow("below the first") << -7.0 << -5.0;
        QTest::newRow("above the last") << 31.0 << 20.0;
        QTest::newRow("halfway from a sub line") << -2.5 << 0.0;
    }
    void snapping()
    {
        QFETCH(double, x);
        QFETCH(double, wantX);
        AxisGrid grid(nullptr);
        Ticker t;
        for (double v : {0.0, 10.0, 20.0})
            t.mainTicks.push_back({v, QString()});
        t.subTicks = {-5.0};
        grid.setXTicker(t);
        grid.setYTicker(t);
        QPointF r;
        QVERIFY(grid.closestToGrid(QPointF(x, 15), r));
        QCOMPARE(r.x(), wantX);
        QCOMPARE(r.y(), 20.0);  // 15 is halfway between 10 and 20
    }

    void snappingFollowsVisibleLines()
    {
        AxisGrid grid(nullptr);
        Ticker t;
        t.mainTicks = {{0, QString()}, {10, QString()}};
        t.subTicks = {2, 4, 6, 8};
        // Main lines hidden: only sub positions.
        grid.setMainVisible(false);
        grid.setXTicker(t);
        grid.setYTicker(t);
        QPointF r;
        QVERIFY(grid.closestToGrid(QPointF(9.5, 0.4), r));
        QCOMPARE(r, QPointF(8, 2));
        // Both hidden: nothing to snap to, the result is left alone.
        grid.setSubVisible(false);
        grid.setXTicker(t);
        grid.setYTicker(t);
        r = QPointF(-1, -1);
        QVERIFY(!grid.closestToGrid(QPointF(3, 3), r));
        QCOMPARE(r, QPointF(-1, -1));
    }

    void viewRulerFixedGridAndHiding()
    {
        DocView view;
        view.resize(600, 500);
        view.setWorkRect(QRectF(-50, -50, 100, 100));
        GeneralAxisRuler* r = view.ruler();
        QVERIFY(r->rulerSize() > 0);
        // Fixed grid of 10: lines at multiples of 10 only, while the bars adapt.
        view.setFixedGridInterval(10);
        view.setFixedGrid(true);
        QVERIFY(r->m_gridX.subTicks.empty());
        QVERIFY(!r->m_gridX.mainTicks.empty());
        for (const MainTick& m : r->m_gridX.mainTicks)
            QVERIFY(near(std::fmod(m.position, 10), 0));
        QVERIFY(!r->m_barX.subTicks.empty());
        QPointF snapped;
        QVERIFY(view.closestToGrid(QPointF(12.3, -7.9), snapped));
        QCOMPARE(snapped, QPointF(10, -10));
        // The adaptive grid takes the bars' ticks.
        view.setFixedGrid(false);
        QCOMPARE(r->m_gridX.mainTicks.size(), r->m_barX.mainTicks.size());
        QCOMPARE(r->m_gridX.subTicks.size(), r->m_barX.subTicks.size());

        // Rulers hidden: no thickness, the ranges start at the view's edge.
        const int t = r->rulerSize();
        view.setViewElementVisible(View_Rulers, false);
        QCOMPARE(r->rulerSize(), 0);
        view.regenerateView();
        QCOMPARE(r->m_xStart, view.mapToScene(QPoint(0, 0)).x());
        QCOMPARE(r->grid()->rect().topLeft(), QPoint(0, 0));
        view.setViewElementVisible(View_Rulers, true);
        view.regenerateView();
        QCOMPARE(r->rulerSize(), t);
        QCOMPARE(r->m_xStart, view.mapToScene(QPoint(t, t)).x());
        // The y range runs upwards from the bottom edge.
        QVERIFY(r->m_yStart < r->m_yEnd);
        QCOMPARE(r->horizontalBar()->width(), view.width() - t);

        // Unknown colour and element values are ignored.
        const QColor before = r->grid()->mainColor();
        view.setViewColor(EN_View_ColorType(11), Qt::red);
        view.setViewElementVisible(EN_View_Element(7), false);
        QCOMPARE(r->grid()->mainColor(), before);
        view.setViewColor(View_GridLine, Qt::red);
        QCOMPARE(r->grid()->mainColor(), QColor(Qt::red));
        QCOMPARE(r->grid()->subColor().alphaF(), 0.6);
    }

    // Every mouse move repaints the bars to show where the mouse is. An opaque bar hides the
    // canvas beneath it, which is then not repainted with it (each repaint of the canvas looks
    // up the scene's objects); a see-through bar still shows the canvas beneath.
    void aMouseMoveRepaintsTheCanvasBeneathTheBarsOnlyWhenTheyAreSeeThrough()
    {
        DocView view;
        QGraphicsScene scene;
        view.setScene(&scene);
        view.resize(500, 400);
        view.setWorkRect(QRectF(-50, -50, 100, 100));
        view.setViewElementVisible(View_Rulers, true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        AxisBar* bar = view.ruler()->horizontalBar();
        QVERIFY(bar->isVisible());
        QWidget* canvas = view.viewport();
        // The strip of the canvas under the bar, in the canvas's coordinates.
        const QRect under(canvas->mapFrom(&view, bar->geometry().topLeft()), bar->size());
        QVERIFY(under.intersects(canvas->rect()));
        PaintWatch barPaints(bar);
        PaintWatch canvasPaints(canvas);
        auto moveTo = [canvas](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
        };

        struct Case {
            QColor background;
            bool canvasRepainted;
        };
        const Case cases[] = {{QColor(254, 254, 255), false}, {QColor(254, 254, 255, 128), true}};
        int x = 150;
        for (const Case& c : cases) {
            view.setViewColor(View_RulerBackground, c.background);
            QTRY_VERIFY(barPaints.count > 0);  // the colour's own repaint
            barPaints.reset();
            canvasPaints.reset();
            moveTo(QPoint(x += 40, 200));
            // The canvas beneath a bar is painted before the bar, in the same pass.
            QTRY_VERIFY(barPaints.count > 0);
            QCOMPARE(canvasPaints.region.intersects(under), c.canvasRepainted);
        }
        view.setScene(nullptr);
    }

    void gridClippedToThePageWithDashedOrigin()
    {
        DocView view;
        QGraphicsScene scene;  // a view without a scene paints no background
        view.setScene(&scene);
        view.resize(500, 500);
        view.setViewElementVisible(View_Rulers, false);
        view.setWorkRect(QRectF(-50, -50, 100, 100));
        view.setViewColor(View_Background, Qt::white);
        view.setViewColor(View_PageFill, Qt::transparent);
        view.setViewColor(View_PageBorder, Qt::white);
        view.setViewColor(View_GridLine, Qt::red);
        view.setFixedGridInterval(10);
        view.setFixedGrid(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.viewport()->grab().toImage();
        auto redIn = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                        return true;
                }
            return false;
        };
        const QPoint topLeft = view.mapFromScene(QPointF(-50, 50));
        const QPoint bottomRight = view.mapFromScene(QPointF(50, -50));
        const QPoint line = view.mapFromScene(QPointF(20, 0));
        // Inside the page the line at x = 20 is drawn; above the page it is not.
        QVERIFY(redIn(line.x() - 1, topLeft.y() + 5, line.x() + 1, bottomRight.y() - 5));
        QVERIFY(topLeft.y() > 12);
        QVERIFY(!redIn(line.x() - 1, 2, line.x() + 1, topLeft.y() - 3));
        // The line through the origin is black, not the grid colour.
        const QPoint origin = view.mapFromScene(QPointF(0, 0));
        bool black = false;
        for (int y = topLeft.y() + 5; y < bottomRight.y() - 5 && !black; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                black = black || image.pixelColor(origin.x() + dx, y).lightness() < 60;
        QVERIFY(black);
        // Red there only where horizontal lines cross it.
        int redPixels = 0;
        for (int y = topLeft.y() + 5; y < bottomRight.y() - 5; ++y)
            redPixels += redIn(origin.x(), y, origin.x(), y) ? 1 : 0;
        QVERIFY(redPixels < (bottomRight.y() - topLeft.y()) / 5);
        view.setScene(nullptr);
    }

    void rotaryPreviewArc()
    {
        AxisPerview p;
        QCOMPARE(p.size(), QSize(249, 204));
        QCOMPARE(p.objectName(), QString("AxisPerview"));
        p.m_diameter = 30;
        const float c = 30 * 3.1415926f;
        p.m_start = 0;
        p.m_length = c / 4;
        QCOMPARE(p.startAngle(), 90);
        QCOMPARE(p.spanAngle(), 90);
        // A start left of the origin turns clockwise from twelve o'clock.
        p.m_start = -c / 4;
        QCOMPARE(p.startAngle(), 0);
        p.m_length = c * 1.5f;
        QCOMPARE(p.spanAngle(), 540);
        // No workpiece: no arc and no division by zero.
        p.m_diameter = 0;
        QCOMPARE(p.spanAngle(), 0);
        QImage image(p.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        p.m_diameter = 30;
        p.render(&image);
    }
};

APP_TEST_MAIN(RulerTest)
#include "rulerTest.moc"
