// Cross removal on n x n grids of lines, and the automatic connection of shuffled segments
// that form long chains.
#include "doc/crossRemoval.h"
#include "doc/document.h"
#include "shape/polylineEntity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// Builds a one-line shape from a to b. Callers do this while timing is paused, so generating the
// logic path here stays out of the measured time.
std::shared_ptr<PolylineEntity> segment(PointF2d a, PointF2d b) {
    auto line = std::make_shared<PolylineEntity>("segment");
    PathsF2d paths;
    paths.push_back(PathF2d{a, b});
    line->changePaths(paths);
    line->generateLogicPath();
    return line;
}

void removeCrossGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ShapeList lines;
        // Lines start at -1 and end at n, so each crossing lies strictly inside both of its lines
        // and none falls on an end.
        for (int i = 0; i < n; ++i) {
            lines.push_back(segment({-1, double(i)}, {double(n), double(i)}));
            lines.push_back(segment({double(i), -1}, {double(i), double(n)}));
        }
        auto doc = std::make_shared<DocEntity>();
        doc->addShape(lines);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->removeCross(lines, 0.2));
    }
    // Each of the n horizontals meets each of the n verticals once: n = 10 gives 20 lines and 100
    // crossings.
    state.counters["crossings"] = double(n) * n;
}
BENCHMARK(removeCrossGrid)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Long lines in random directions across one square: boxes overlap nearly everywhere, so
// the grid helps least.
void removeCrossRandomLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Seeded inside the loop, so each iteration gets the same lines.
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> coord(0, 100);
        ShapeList lines;
        for (int i = 0; i < n; ++i) lines.push_back(segment({coord(gen), coord(gen)}, {coord(gen), coord(gen)}));
        auto doc = std::make_shared<DocEntity>();
        doc->addShape(lines);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->removeCross(lines, 0.2));
        // Counted from the document, since lines is the input list; the count depends on how the
        // random lines cross.
        pieces = doc->getShapeList().size();
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(removeCrossRandomLines)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

// Chains of 100 segments each (ends touching or 0.5 apart), the whole list shuffled.
void autoConnectShuffled(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ShapeList list;
        for (size_t i = 0; i < count; ++i) {
            // Integer division picks the chain: i = 250 gives row 6 and x 50. Rows lie 3 apart,
            // beyond the 0.6 passed below, so chains stay separate.
            const double row = double(i / 100) * 3, x = double(i % 100);
            // Even segments end 0.5 above the next one's start, odd ones exactly on it:
            // (0,0)-(1,0.5), then (1,0)-(2,0), then (2,0)-(3,0.5). Both gaps are under 0.6.
            list.push_back(segment({x, row}, {x + 1, row + 0.5 * ((i % 100) % 2 == 0)}));
        }
        std::shuffle(list.begin(), list.end(), std::mt19937(7));
        state.ResumeTiming();
        connectShapeList(list, 0.6);
        // The call shortens list in place. With every chain fully joined, count / 100 shapes
        // remain, 10 for 1000 segments.
        state.counters["left"] = double(list.size());
    }
}
BENCHMARK(autoConnectShuffled)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
