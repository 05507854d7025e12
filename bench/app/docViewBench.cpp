// The document view on a document of 10,000 shapes (texts, filled rectangles, barcodes, QR
// codes and a picture): building the document scene, and one repaint of the view fitted to the
// page and at 20x zoom panned into the shapes; each next to a bare QGraphicsScene holding the
// same paths as plain path items in a plain QGraphicsView of the same size and transform.
// Runs on the offscreen platform; the repaints are synchronous paints of the viewport.
#include "DocScene.h"
#include "DocView.h"
#include "InteractiveObject.h"
#include "param/fillParam.h"
#include "qovlink/qovDoc.h"
#include "shape/barCodeEntity.h"
#include "shape/imageEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/rectangleEntity.h"
#include "shape/textEntity.h"

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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

void repaint(benchmark::State& state, QGraphicsView& view, bool zoomed)
{
    world().place(zoomed);
    for (auto _ : state)
        view.viewport()->repaint();
    state.counters["px/mm"] = view.transform().m11();
}

void BM_DocViewRepaint(benchmark::State& state) { repaint(state, world().view, state.range(0) != 0); }
void BM_BareViewRepaint(benchmark::State& state) { repaint(state, world().bareView, state.range(0) != 0); }

}  // namespace

BENCHMARK(BM_DocSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_BareSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
// 0: fitted to the page; 1: 20x zoom, panned.
BENCHMARK(BM_DocViewRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareViewRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
