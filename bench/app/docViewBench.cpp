// The document view on a document of 10,000 shapes (texts, filled rectangles, barcodes, QR
// codes and a picture): building the document scene, one repaint of the view fitted to the
// page and at 20x zoom panned into the shapes, and a drag of 1,000 selected shapes with the
// pick tool; each next to a bare QGraphicsScene holding the same paths as plain path items in
// a plain QGraphicsView of the same size and transform, timed in turn within each iteration.
// Runs on the offscreen platform; the repaints are synchronous paints of the viewport, a drag
// step is the mouse move and the event loop turn that repaints what it changed.
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/UserStore.h"
#include "param/fillParam.h"
#include "qovlink/qovDoc.h"
#include "shape/barCodeEntity.h"
#include "shape/imageEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/rectangleEntity.h"
#include "shape/textEntity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QMouseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kShapes = 10000;
constexpr int kColumns = 100;
// Each shape sits in a cell of this many millimetres; the grid of cells is centred on the origin.
constexpr double kCell = 1.2;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;
constexpr float kZoomed = 20;
// The drag: this many shapes (the first rows) selected, moved in this many mouse steps.
constexpr int kDragged = 1000;
constexpr int kDragSteps = 20;
// Where the zoomed view looks: inside the shapes, off the centre.
const QPointF kPanned(23.5, -17.25);

// Every seventh shape is marked with light id 0 (drawn blue), the others red.
int lightIdOf(int index) { return index % 7 == 0 ? 0 : 1; }

void placeAt(const std::shared_ptr<ShapeEntity>& s, int index)
{
    const double x = (index % kColumns - kColumns / 2) * kCell;
    const double y = (index / kColumns - kShapes / kColumns / 2) * kCell;
    s->generateLogicPath();
    const double scale = 1.0 / std::max({s->range.width, s->range.height, 1e-6});
    s->scale(s->range.x, s->range.y, scale, scale);
    s->translate(x - s->range.x, y - s->range.y);
}

ShapeList makeShapes()
{
    ShapeList shapes;
    shapes.reserve(kShapes);
    FillParam fill;
    fill.layer[0].enabled = true;
    for (int i = 0; i < kShapes; ++i) {
        std::shared_ptr<ShapeEntity> s;
        switch (i % 4) {
        case 0:
            s = std::make_shared<TextEntity>("text", L"AB" + std::to_wstring(i % 100));
            break;
        case 1: {
            auto r = std::make_shared<RectangleEntity>("rect");
            r->setRect(RectF2d(0, 0, 1, 0.7));
            r->setFillParam(fill);
            s = r;
            break;
        }
        case 2:
            s = std::make_shared<BarCodeEntity>("bar", L"1234" + std::to_wstring(i % 10000));
            break;
        default:
            s = std::make_shared<QRcodeEntity>("qr", L"QR" + std::to_wstring(i));
            break;
        }
        if (i == kShapes - 1) {
            auto pic = std::make_shared<ImageEntity>("picture");
            GreyImage g;
            g.width = g.height = 64;
            for (uint32_t y = 0; y < 64; ++y)
                for (uint32_t x = 0; x < 64; ++x)
                    g.pixels.push_back(uint8_t((x * 4) ^ (y * 4)));
            pic->setImage(g);
            pic->setImageRect(RectF2d(0, 0, 1, 1));
            s = pic;
        }
        placeAt(s, i);
        s->property.set("LightId", lightIdOf(i));
        shapes.push_back(s);
    }
    return shapes;
}

// The document, and one document view showing it, built once.
struct World {
    World()
    {
        doc->addShape(makeShapes());
        doc->actionMgr().clearHistory();
        view.resize(kViewWidth, kViewHeight);
        view.setViewElementVisible(View_Rulers, true);
        scene = new DocScene(doc, &view, nullptr);
        view.setScene(scene);
        scene->readDocumentObject({});
        view.show();
        QApplication::processEvents();
        // The bare scene: every object's path as a plain item with the same cosmetic pen.
        bare.setSceneRect(-1000, -1000, 2000, 2000);
        int index = 0;
        for (const auto& o : scene->objList()) {
            auto* item = new QGraphicsPathItem(o->painterPath());
            QPen pen(lightIdOf(index++) == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0), 0);
            pen.setCosmetic(true);
            item->setPen(pen);
            bare.addItem(item);
        }
        bareView.setScene(&bare);
        bareView.setRenderHint(QPainter::Antialiasing);
        bareView.setFrameShape(QFrame::NoFrame);
        bareView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        bareView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        bareView.resize(kViewWidth, kViewHeight);
        bareView.show();
        QApplication::processEvents();
    }
    ~World()
    {
        view.setScene(nullptr);
        delete scene;
    }

    // Both views at the fit or at 20x on the panned point.
    void place(bool zoomed)
    {
        if (zoomed) {
            view.zoom(kZoomed);
            view.centerOn(kPanned);
        } else {
            view.zoomArea(20);
        }
        bareView.setTransform(view.transform());
        bareView.centerOn(view.mapToScene(view.viewport()->rect().center()));
        QApplication::processEvents();
    }

    QList<QGraphicsItem*> bareItems() const
    {
        QList<QGraphicsItem*> items = bare.items(Qt::AscendingOrder);
        return items;
    }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    DocView view;
    DocScene* scene = nullptr;
    QGraphicsScene bare;
    QGraphicsView bareView;
};

// Made on first use and destroyed before the application object, which its widgets need.
std::unique_ptr<World> g_world;

World& world()
{
    if (!g_world)
        g_world = std::make_unique<World>();
    return *g_world;
}

void BM_DocSceneBuild(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<DocView>();
        state.ResumeTiming();
        auto* scene = new DocScene(w.doc, view.get(), nullptr);
        view->setScene(scene);
        scene->readDocumentObject({});
        benchmark::DoNotOptimize(scene->objList().size());
        state.PauseTiming();
        view->setScene(nullptr);
        delete scene;
        view.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = double(w.scene->objList().size());
}

void BM_BareSceneBuild(benchmark::State& state)
{
    World& w = world();
    std::vector<std::pair<QPainterPath, QPen>> paths;
    for (QGraphicsItem* item : w.bare.items())
        if (auto* p = qgraphicsitem_cast<QGraphicsPathItem*>(item))
            paths.emplace_back(p->path(), p->pen());
    for (auto _ : state) {
        auto scene = std::make_unique<QGraphicsScene>();
        scene->setSceneRect(-1000, -1000, 2000, 2000);
        for (const auto& [path, pen] : paths) {
            auto* item = new QGraphicsPathItem(path);
            item->setPen(pen);
            scene->addItem(item);
        }
        // The index is built on the first query, as the first paint would.
        benchmark::DoNotOptimize(scene->items(QRectF(-1, -1, 2, 2)).size());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// The calling thread's processor time in milliseconds: on a loaded machine it leaves out the
// time the thread waits for a core, which the wall clock counts.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One timed repaint or drag step: wall clock and thread processor time.
struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    void start()
    {
        cpuStart = threadCpuMs();
        wall.start();
    }
};

// Milliseconds of each repaint or drag step of one side, by the wall clock and on the processor.
struct Timings {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    void add(const Stopwatch& t)
    {
        ms.push_back(double(t.wall.nsecsElapsed()) / 1e6);
        cpuMs.push_back(threadCpuMs() - t.cpuStart);
    }
};

// min, median and max of a side's timings as counters named after it.
void report(benchmark::State& state, const char* side, Timings& t)
{
    if (t.ms.empty())
        return;
    const std::string name(side);
    auto put = [&state](const std::string& prefix, std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        state.counters[prefix + "_min_ms"] = v.front();
        state.counters[prefix + "_med_ms"] = v[v.size() / 2];
        state.counters[prefix + "_max_ms"] = v.back();
    };
    put(name, t.ms);
    put(name + "_cpu", t.cpuMs);
}

// One synchronous repaint of the document view and one of the bare view, in turn.
void BM_Repaint(benchmark::State& state)
{
    World& w = world();
    w.place(state.range(0) != 0);
    Timings doc, bare;
    for (auto _ : state) {
        Stopwatch t;
        t.start();
        w.view.viewport()->repaint();
        doc.add(t);
        t.start();
        w.bareView.viewport()->repaint();
        bare.add(t);
    }
    report(state, "doc", doc);
    report(state, "bare", bare);
    state.counters["px/mm"] = w.view.transform().m11();
}

// A move of the mouse with the left button held, then the event loop turn that repaints.
void dragStep(QGraphicsView& view, QPoint at)
{
    QWidget* vp = view.viewport();
    QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QApplication::processEvents();
}

void mouse(QGraphicsView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QWidget* vp = view.viewport();
    QMouseEvent e(type, at, vp->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
    QApplication::processEvents();
}

// The first kDragged shapes (the bottom rows) dragged in both scenes by kDragSteps steps of a
// millimetre each at the fit; every step of both sides is timed. The document side is the pick
// tool on the selection, and its release commits one undo step, which is undone (with the
// scene refreshed) outside the timing; the bare side moves its items back.
void BM_DragSelection(benchmark::State& state)
{
    World& w = world();
    w.place(false);
    // The built-in users with every right: the pick tool asks for the editing right.
    UserStore::instance().startUp(BuiltInPasswords{});
    DrawTool::initialize();
    DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    DrawTool::setSnapGridable(false);
    const InteractiveObjectList all = w.scene->objList();
    const InteractiveObjectList chosen(all.begin(), all.begin() + kDragged);
    w.scene->setItemsSelected(chosen, true);
    w.scene->updateCollision();
    const QList<QGraphicsItem*> bareItems = w.bareItems();
    const QList<QGraphicsItem*> bareChosen = bareItems.mid(0, kDragged);
    QApplication::processEvents();

    // The document drag grabs the selection box's body at its centre.
    const QRectF box = w.scene->selectionBoxObj()->boxRect();
    const QPoint docFrom = w.view.mapFromScene(box.center());
    const double step = w.view.transform().m11();
    auto stepAt = [step](QPoint from, int i) { return from + QPoint(int(i * step), int(i * step)); };
    // The bare side moves its items by the same millimetre per step, as a movable item's own
    // mouse handling does, with the same event loop turn.
    auto bareStep = [&bareChosen](double d) {
        for (QGraphicsItem* item : bareChosen)
            item->moveBy(d, -d);
        QApplication::processEvents();
    };

    Timings doc, bare;
    // The slowest step of this repetition's first drag (in the first repetition, the first drag
    // since the start, with every cache still cold) and of its other drags.
    double firstMax = 0, laterMax = 0, firstStep = 0;
    // The first drag's slowest step in processor time, and which step it was (1 = the first move,
    // which sets up the preview).
    double firstCpuMax = 0;
    int firstCpuMaxStep = 0;
    bool first = true;
    for (auto _ : state) {
        mouse(w.view, QEvent::MouseMove, docFrom, Qt::NoButton);
        mouse(w.view, QEvent::MouseButtonPress, docFrom, Qt::LeftButton);
        for (int i = 1; i <= kDragSteps; ++i) {
            Stopwatch t;
            t.start();
            dragStep(w.view, stepAt(docFrom, i));
            doc.add(t);
            double& max = first ? firstMax : laterMax;
            max = std::max(max, doc.ms.back());
            if (first && i == 1)
                firstStep = doc.ms.back();
            if (first && doc.cpuMs.back() > firstCpuMax) {
                firstCpuMax = doc.cpuMs.back();
                firstCpuMaxStep = i;
            }
        }
        first = false;
        state.PauseTiming();
        mouse(w.view, QEvent::MouseButtonRelease, stepAt(docFrom, kDragSteps), Qt::NoButton);
        w.doc->actionMgr().undo(1);
        w.scene->readDocumentObject(w.scene->objList());
        w.scene->setItemsSelected(chosen, true);
        w.scene->updateCollision();
        QApplication::processEvents();
        state.ResumeTiming();

        for (int i = 1; i <= kDragSteps; ++i) {
            Stopwatch t;
            t.start();
            bareStep(1);
            bare.add(t);
        }
        state.PauseTiming();
        bareStep(-kDragSteps);
        state.ResumeTiming();
    }
    report(state, "doc", doc);
    report(state, "bare", bare);
    state.counters["doc_first_drag_max_ms"] = firstMax;
    state.counters["doc_first_drag_step1_ms"] = firstStep;
    state.counters["doc_later_drags_max_ms"] = laterMax;
    state.counters["doc_first_drag_cpu_max_ms"] = firstCpuMax;
    state.counters["doc_first_drag_cpu_max_step"] = firstCpuMaxStep;
    state.counters["undo_steps"] = double(w.doc->actionMgr().undoListSize());
    w.scene->setItemsSelected({}, true);
    w.scene->updateCollision();
    QApplication::processEvents();
}

}  // namespace

BENCHMARK(BM_DocSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_BareSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
// 0: fitted to the page; 1: 20x zoom, panned. Each iteration repaints both views.
BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
// Each iteration drags the selection in both views; run the drag alone
// (--benchmark_filter=Drag) to see its first drag since the start in the first repetition.
BENCHMARK(BM_DragSelection)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

int main(int argc, char** argv)
{
    // Headless unless a platform is chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_world.reset();
    return 0;
}
