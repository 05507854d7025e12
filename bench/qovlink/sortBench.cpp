// The marking-order sort on 1,000, 5,000 and 20,000 shapes laid out as a panel of parts (rows
// of 100 with a little scatter): the rule taken literally (a scan of the remaining shapes per
// step, quadratic) against the ordered key sets of the library on the same start points, and
// the document's whole sort (the undo record, the ordering, the new shape list).
#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"
#include "qovlink/qovDoc.h"
#include "qovlink/shapeOrder.h"
#include "serpentineRule.h"
#include "shape/polylineEntity.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<PointF2d> panel(size_t n) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> scatter(-0.3, 0.3);
    std::vector<PointF2d> starts;
    starts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        starts.emplace_back(double(i % 100) * 2.0 + scatter(rng), double(i / 100) * 3.0 + scatter(rng));
    }
    std::shuffle(starts.begin(), starts.end(), rng);  // as drawn, not as laid out
    return starts;
}

void BM_SortRuleLiteral(benchmark::State& state) {
    const std::vector<PointF2d> starts = panel(size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(serpentine_rule::order(starts, 1, 0.4));
    state.SetComplexityN(state.range(0));
}

void BM_SortOrderedSets(benchmark::State& state) {
    const std::vector<PointF2d> starts = panel(size_t(state.range(0)));
    if (serpentineOrder(starts, 1, 0.4) != serpentine_rule::order(starts, 1, 0.4)) state.SkipWithError("orders differ");
    for (auto _ : state) benchmark::DoNotOptimize(serpentineOrder(starts, 1, 0.4));
    state.SetComplexityN(state.range(0));
}

void BM_SortShapeDocument(benchmark::State& state) {
    static const bool started = doc::load(doc::InitParam{}) == 0 && datafeed::load(datafeed::InitParam{}) == 0;
    if (!started) state.SkipWithError("libraries not started");
    auto doc = std::make_shared<QovDoc>();
    ShapeList shapes;
    for (const PointF2d& p : panel(size_t(state.range(0)))) {
        auto line = std::make_shared<PolylineEntity>("part");
        PathsF2d paths(1);
        paths[0] = PathF2d{p, PointF2d(p.x + 1, p.y + 1)};
        line->changePaths(paths);
        line->generateLogicPath();
        shapes.push_back(line);
    }
    doc->addShape(shapes);
    double a = 1, b = 0.4;
    for (auto _ : state) {
        if (doc->sortShape(shapes, a, b) != 0) state.SkipWithError("sort failed");
        a = -a, b = -b;  // the other way round next time, so every run moves the whole list
        state.PauseTiming();
        doc->actionMgr().clearHistory();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SortRuleLiteral)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SortOrderedSets)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SortShapeDocument)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
