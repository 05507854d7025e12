// Wobble generation on a 1 m path against a plain write of as many points, and the
// clipping of a million segments by a rectangle. Peak memory: run one benchmark alone
// under /usr/bin/time -v (--benchmark_filter=BM_Wobble against BM_WriteBaseline).
#include "param/calcUtil.h"
#include "param/wobblePathProc.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr double kLength = 1000;  // mm
constexpr float kSpace = 0.05f;

WobblePathProc wobbler() {
    WobbleParam par;
    par.bEnable = true;
    par.wobbleType = 0;
    par.wobbleDiaX = 0.1f;
    par.wobbleDiaY = 0.1f;
    par.wobbleSpace = kSpace;
    WobblePathProc proc;
    proc.setWobblePar(par);
    return proc;
}

// A 1 m path of 100 segments zig-zagging, so the corners are walked too.
std::vector<MPointF2d> meterPath() {
    std::vector<MPointF2d> in;
    for (int i = 0; i <= 100; ++i) in.emplace_back(i * 10.0 * 0.8, (i % 2) * 10.0 * 0.6);
    return in;
}

void BM_Wobble(benchmark::State& state) {
    const WobblePathProc proc = wobbler();
    const std::vector<MPointF2d> in = meterPath();
    size_t points = 0;
    for (auto _ : state) {
        std::vector<MPointF2d> out;
        proc.doWobble(in, out);
        points = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Wobble)->Unit(benchmark::kMillisecond);

// The floor: the same number of points written to a vector reserved the same way.
void BM_WriteBaseline(benchmark::State& state) {
    const size_t n = static_cast<size_t>(kLength / (kSpace / 48.0)) + 1;
    for (auto _ : state) {
        std::vector<MPointF2d> out;
        out.reserve(n + 1);
        double t = 0;
        for (size_t i = 0; i < n; ++i, t += 0.001) out.emplace_back(t, -t, 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points"] = static_cast<double>(n);
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond);

void BM_SecantLineByRect(benchmark::State& state) {
    constexpr size_t kSegments = 1000000;
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> coord(-20, 30);
    std::vector<PointF2d> ends(2 * kSegments);
    for (auto& p : ends) p = PointF2d(coord(rng), coord(rng));
    const RectF2d rect(0, 0, 10, 10);
    std::vector<PointF2d> out;
    out.reserve(4);
    for (auto _ : state) {
        uint64_t total = 0;
        for (size_t i = 0; i < kSegments; ++i) {
            out.clear();
            total += CalcUtil::secantLineByRect(ends[2 * i], ends[2 * i + 1], rect, out);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["segments_per_s"] = benchmark::Counter(kSegments, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SecantLineByRect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
