// Marking paths of 10,000 circles and of 10,000 ten-point Bezier curves, and the union of
// 1,000 overlapping circles; items per second are shapes per second.
#include "shape/bezierEntity.h"
#include "shape/circleEntity.h"
#include "shape/pathOperation.h"
#include "shape/shapeList.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Times path generation for grids of circles and Bezier curves, and the merging of circle outlines
// into one area. Shapes are built before the timed loop, so only the geometry work counts. The two
// path benchmarks mark each shape changed before generating, while the union takes outlines
// generated once and starts a new operation in each iteration.
constexpr int kShapes = 10000;
constexpr int kUnionCircles = 1000;

void BM_CircleLogicPaths(benchmark::State& state) {
    ShapeList list;
    for (int i = 0; i < kShapes; ++i) {
        auto c = std::make_shared<CircleEntity>("c");
        c->setCenter({(i % 100) * 1.0, (i / 100) * 1.0});
        c->setRadius(5.0 + (i % 7));
        list.push_back(c);
    }
    for (auto _ : state) {
        for (const auto& s : list) s->markPathChanged(true);
        benchmark::DoNotOptimize(list.generateLogicPath());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_CircleLogicPaths)->Unit(benchmark::kMillisecond);

void BM_BezierLogicPaths(benchmark::State& state) {
    // Ten points: three cubic segments plus a closing one.
    ShapeList list;
    for (int i = 0; i < kShapes; ++i) {
        const double x = (i % 100) * 2.0, y = (i / 100) * 2.0;
        // Each segment starts where the one before it ends, so 4 + 3 + 3 points make ten. The
        // closing line, of degree 1, needs two points and leaves the other two empty.
        BezierPath run{BezierSegment(3, {x, y}, {x + 1, y + 3}, {x + 2, y - 3}, {x + 3, y}),
                       BezierSegment(3, {x + 3, y}, {x + 4, y + 3}, {x + 5, y - 3}, {x + 6, y}),
                       BezierSegment(3, {x + 6, y}, {x + 7, y + 3}, {x + 8, y - 3}, {x + 9, y}),
                       BezierSegment(1, {x + 9, y}, {x, y}, {}, {})};
        auto b = std::make_shared<BezierEntity>("b");
        b->changePaths(BezierPaths{run});
        list.push_back(b);
    }
    for (auto _ : state) {
        for (const auto& s : list) s->markPathChanged(true);
        benchmark::DoNotOptimize(list.generateLogicPath());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_BezierLogicPaths)->Unit(benchmark::kMillisecond);

void BM_UnionOfCircles(benchmark::State& state) {
    std::vector<PathF2d> outlines;
    for (int i = 0; i < kUnionCircles; ++i) {
        CircleEntity c;
        // Centres lie 1.5 apart with radius 1, so neighbours in a row or column overlap (1.5 < 2),
        // while diagonal ones, about 2.12 apart, do not.
        c.setCenter({(i % 40) * 1.5, (i / 40) * 1.5});
        c.setRadius(1.0);
        c.generateLogicPath();
        // The outline is stored in the vector because c is destroyed at the end of each pass.
        outlines.push_back(c.logicPath().at(0).at(0));
    }
    for (auto _ : state) {
        geometry::PathOperation op;
        for (const auto& p : outlines) op.union_(p);
        benchmark::DoNotOptimize(op.area());
    }
    state.SetItemsProcessed(state.iterations() * kUnionCircles);
}
BENCHMARK(BM_UnionOfCircles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
