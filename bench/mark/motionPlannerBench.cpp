// The motion planner on the path of a rotary move job: an Archimedean spiral sampled every
// 0.1 mm, 10^4, 10^5 and 10^6 way points, scanner on X and a slower motor on Y. Reported per
// size: the time of decompose, the records it makes, the peak heap it takes and the time per way
// point (which must stay flat: the cost grows linearly with the way points). The baseline walks
// the same chain and makes one constant-speed record per way point, timed alike: the floor of
// any planner that touches every point once and allocates every record.
#include "mark/marker/motionPlanner.h"
#include "testing/heapCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSample = 0.1;     // mm between way points
constexpr double kPitch = 2.0;      // mm between turns of the spiral
constexpr double kInnerRadius = 1;  // mm

// The spiral's way points, marked, at 800 mm/s; the caller frees the chain.
source_node_t* spiral(int64_t points) {
    source_node_t* first = create_source_node(nullptr);
    first->speed = new double(800);
    source_node_t* last = first;
    double theta = 0;
    for (int64_t i = 0; i < points; ++i) {
        const double r = kInnerRadius + kPitch * theta / (2 * M_PI);
        last->x = r * std::cos(theta);
        last->y = r * std::sin(theta);
        last->type = 1;
        theta += kSample / r;  // the next point 0.1 mm further along the curve
        if (i + 1 < points) last = create_source_node(last);
    }
    last->type = 0;
    return first;
}

motion_config_t rotaryMoveConfig() {
    motion_config_t c{};
    c.axis[0] = {0, 100000, 2000};  // the scanner
    c.axis[1] = {0, 2000, 100};     // the motor
    c.acc = 5000;
    c.speed_step = 20;
    return c;
}

void BM_Decompose(benchmark::State& state) {
    const int64_t points = state.range(0);
    size_t records = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        source_node_t* nodes = spiral(points);
        const size_t base = testing_fakes::startHeapPeak();
        state.ResumeTiming();
        motion_control_t* plan = decompose(nodes, rotaryMoveConfig());
        state.PauseTiming();
        peak = std::max(peak, testing_fakes::heapPeak() - base);
        records = 0;
        for (const motion_control_t* m = plan; m != nullptr; m = m->next) ++records;
        free_motion_control_t(plan);
        free_source_node_t(nodes);
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["per_point"] =
        benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(points);
}
BENCHMARK(BM_Decompose)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_OneRecordPerPointBaseline(benchmark::State& state) {
    const int64_t points = state.range(0);
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        source_node_t* nodes = spiral(points);
        const size_t base = testing_fakes::startHeapPeak();
        state.ResumeTiming();
        motion_control_t* head = nullptr;
        motion_control_t* tail = nullptr;
        for (const source_node_t* n = nodes; n != nullptr; n = n->next) {
            tail = create_motion_contrl(tail);
            if (head == nullptr) head = tail;
            tail->x = n->x;
            tail->y = n->y;
            tail->speed = 800;
            if (n->next != nullptr)
                tail->time_us = int32_t(std::hypot(n->next->x - n->x, n->next->y - n->y) * 1e6 / tail->speed);
        }
        benchmark::DoNotOptimize(head);
        state.PauseTiming();
        peak = std::max(peak, testing_fakes::heapPeak() - base);
        free_motion_control_t(head);
        free_source_node_t(nodes);
        state.ResumeTiming();
    }
    state.counters["records"] = double(points);
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["per_point"] =
        benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(points);
}
BENCHMARK(BM_OneRecordPerPointBaseline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
