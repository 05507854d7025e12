// 1,000 transforms of 1,000 polylines and the undo of all of them; then the memory the
// history holds after 10 changes of one 4,000 x 4,000 picture: moves, scales, pen and
// brightness changes as the editor makes them (/0), and pen and brightness changes only
// (/1), each of which the history keeps as the shape before and after. history_MB is the
// heap still in use after the changes beyond what the document held before them.
#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"
#include "doc/document.h"
#include "param/fillParam.h"
#include "shape/imageEntity.h"
#include "shape/polylineEntity.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kShapes = 1000;
constexpr int kEdits = 1000;
constexpr int kPoints = 20;
constexpr size_t kPictureSide = 4000;
constexpr int kPictureEdits = 10;

struct Libraries {
    Libraries() {
        doc::load(doc::InitParam{});
        datafeed::load(datafeed::InitParam{});
    }
};

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

ShapeList polylines() {
    ShapeList list;
    for (int i = 0; i < kShapes; ++i) {
        auto line = std::make_shared<PolylineEntity>("line");
        PathsF2d paths(1);
        for (int j = 0; j < kPoints; ++j) {
            const double a = j * 2 * M_PI / kPoints;
            paths[0].push_back(PointF2d{i % 40 * 3.0 + std::cos(a), i / 40 * 3.0 + std::sin(a)});
        }
        line->changePaths(paths);
        line->generateLogicPath();
        list.push_back(line);
    }
    return list;
}

void BM_EditsThenUndoAll(benchmark::State& state) {
    static Libraries libs;
    for (auto _ : state) {
        auto doc = std::make_shared<DocEntity>();
        ShapeList shapes = polylines();
        doc->addShape(shapes);
        const PointF2d c{60, 40};
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEdits; ++i) {
            switch (i % 4) {
                case 0: doc->translate(shapes, 0.5f, -0.25f); break;
                case 1: doc->rotate(shapes, 7.0f, c); break;
                case 2: doc->scale(shapes, 1.01f, 0.99f, c); break;
                default: doc->shear(shapes, 3.0f, 2.0f, c); break;
            }
        }
        const auto t1 = std::chrono::steady_clock::now();
        doc->undo(kEdits + 1);
        const auto t2 = std::chrono::steady_clock::now();
        state.counters["edits_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        state.counters["undo_all_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
}
BENCHMARK(BM_EditsThenUndoAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// Heap bytes in use: small blocks from the arena, large ones (a picture's pixels) mapped.
double heapMb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The edits of one picture: moves and scales are transforms, the pen and the brightness
// go through the change runner, which keeps the shape before and after. kind 0 cycles
// through all four, kind 1 alternates pen and brightness (every change keeps copies).
void changePicture(DocEntity& doc, const std::shared_ptr<ImageEntity>& picture, int i, int64_t kind) {
    ShapeList list{picture};
    switch (kind == 0 ? i % 4 : 2 + i % 2) {
        case 0: doc.translate(list, 1.0f, 0.5f); break;
        case 1: doc.scale(list, 1.05f, 1.05f, picture->referencePoint()); break;
        case 2:
            doc.actionMgr().doShapeChangeAction(kActionChangeShape, list, [&](ShapeList&) {
                picture->setPenNo(static_cast<uint8_t>(i));
                return SdkError(0);
            });
            break;
        default: {
            auto edited = std::static_pointer_cast<ImageEntity>(picture->clone(false));
            edited->setAdjust(static_cast<int8_t>(i * 5), 0, 0);
            doc.editShape(list, edited, DatafeedEntityList());
            break;
        }
    }
    picture->generateLogicPath();  // as the canvas redraws it
}

void BM_PictureHistoryMemory(benchmark::State& state) {
    static Libraries libs;
    for (auto _ : state) {
        auto doc = std::make_shared<DocEntity>();
        auto picture = std::make_shared<ImageEntity>("picture");
        GreyImage grey;
        grey.width = grey.height = kPictureSide;
        grey.pixels.assign(kPictureSide * kPictureSide, 0x80);
        picture->setImage(grey);
        grey = GreyImage();
        picture->setImageRect(RectF2d(0, 0, 40, 40));
        picture->generateLogicPath();
        doc->addShape(ShapeList{picture});
        const double heapBefore = heapMb(), residentBefore = residentMb();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPictureEdits; ++i) changePicture(*doc, picture, i, state.range(0));
        const auto t1 = std::chrono::steady_clock::now();
        state.counters["history_MB"] = heapMb() - heapBefore;
        state.counters["resident_MB"] = residentMb() - residentBefore;
        state.counters["picture_MB"] = static_cast<double>(picture->originalImage().pixels.size()) / (1024.0 * 1024.0);
        state.counters["per_edit_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count() / kPictureEdits;
        doc->actionMgr().clearHistory();
        state.counters["after_clear_MB"] = heapMb() - heapBefore;
    }
}
BENCHMARK(BM_PictureHistoryMemory)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
