// 1,000 transforms of 1,000 polylines and the undo of all of them; then the memory the
// history holds after 10 in-place changes of one 4,000 x 4,000 picture, which the change
// action copies before and after each edit.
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

void BM_PictureHistoryMemory(benchmark::State& state) {
    static Libraries libs;
    for (auto _ : state) {
        auto doc = std::make_shared<DocEntity>();
        auto picture = std::make_shared<ImageEntity>("picture");
        GreyImage grey;
        grey.width = grey.height = kPictureSide;
        grey.pixels.assign(kPictureSide * kPictureSide, 0x80);
        picture->setImage(grey);
        picture->setImageRect(RectF2d(0, 0, 40, 40));
        doc->addShape(ShapeList{picture});
        const double base = residentMb();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kPictureEdits; ++i) {
            FillParam fill;
            fill.enableEdge = i % 2 == 0;
            doc->fillShape(ShapeList{picture}, fill);
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.counters["history_MB"] = residentMb() - base;
        state.counters["picture_MB"] = static_cast<double>(picture->originalImage().pixels.size()) / (1024.0 * 1024.0);
        state.counters["per_edit_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count() / kPictureEdits;
        doc->actionMgr().clearHistory();
        state.counters["after_clear_MB"] = residentMb() - base;
    }
}
BENCHMARK(BM_PictureHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
