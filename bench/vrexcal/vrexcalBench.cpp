// Point correction per point over a million random field positions: box correction, nine-point without
// grids, with one 65 x 65 grid and with six grids, the grids scanned and through their indexes. The
// marking path maps every point it sends, so the mapping must not allocate: a counting allocator fails
// the run if it does.
#include "vrexcal/calibAlg.h"
#include "vrexcal/gridIndex.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The replacement pair below is matched (malloc with free); GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vrexcal;

constexpr int kPoints = 1000000;
constexpr float kCalibSide = 80.0f;

std::vector<tagTamselPointF> randomPoints() {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    std::vector<tagTamselPointF> p(kPoints);
    for (auto& q : p) q = {d(rng), d(rng)};
    return p;
}

tagStack grid(int n, float wobble) {
    tagStack t;
    t.nSize = n;
    t.bEnable = 1;
    const float h = kCalibSide / 2;
    const float w = kCalibSide / static_cast<float>(n - 1);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float x = -h + c * w;
            const float y = h - r * w;
            t.points.push_back({x, y, x + wobble * x * y / 1000, y - wobble * x / 100});
        }
    }
    return t;
}

tagLenPar nineRecord(int grids) {
    tagLenPar lens;
    const tagStack nine = grid(3, 0.5f);
    std::copy(nine.points.begin(), nine.points.end(), lens.corTerms.cal3);
    CCalibAlg::MVLSMCoef(lens);
    const int sizes[] = {65, 33, 17, 9, 5, 25};
    for (int i = 0; i < grids; ++i) lens.stacks.push_back(grid(grids == 1 ? 65 : sizes[i], 0.1f));
    return lens;
}

template <class Fn>
void run(benchmark::State& state, const tagLenPar& lens, Fn correct) {
    const std::vector<tagTamselPointF> points = randomPoints();
    long refused = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (const tagTamselPointF& p : points) {
            tagTamselPointF out;
            if (!correct(lens, p, out)) ++refused;
            benchmark::DoNotOptimize(out);
        }
        allocations += g_allocations.load() - before;
    }
    if (allocations) state.SkipWithError("the mapping allocated");
    if (refused) state.SkipWithError("points were refused");
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["ns_per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kPoints, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_BoxOnly(benchmark::State& state) {
    tagLenPar lens;
    lens.bucketX = 1.01;
    lens.trapeY = 0.99;
    run(state, lens, CCalibAlg::CalibManual);
}

bool scanning(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) {
    return CCalibAlg::CalibLSM(lens, in, out);
}

// The grid cells found through the record's indexes, built before the timing as a marking job
// builds them once per correction.
void indexed(benchmark::State& state, const tagLenPar& lens) {
    const GridIndexes grids = indexGrids(lens);
    run(state, lens, [&grids](const tagLenPar& l, const tagTamselPointF& in, tagTamselPointF& out) {
        return CCalibAlg::CalibLSM(l, in, out, grids);
    });
}

void BM_NinePoint(benchmark::State& state) { run(state, nineRecord(0), scanning); }
void BM_OneGrid65(benchmark::State& state) { run(state, nineRecord(1), scanning); }
void BM_SixGrids(benchmark::State& state) { run(state, nineRecord(6), scanning); }
void BM_OneGrid65Indexed(benchmark::State& state) { indexed(state, nineRecord(1)); }
void BM_SixGridsIndexed(benchmark::State& state) { indexed(state, nineRecord(6)); }

}  // namespace

BENCHMARK(BM_BoxOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NinePoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneGrid65)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneGrid65Indexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixGridsIndexed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
