// Runs a case and its baseline in turn within each iteration of a benchmark, so that a busy
// machine weighs on both alike, and returns the mean milliseconds and the largest heap growth of
// each, and the first iteration of each besides. Each side is a callable returning false on failure (the benchmark then stops with an
// error). The executable links heapcount; a side that runs another process shows none
// of that process's heap.
#pragma once

#include "testing/heapCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace paired {

struct Side {
    double ms = 0;
    size_t peakBytes = 0;
    double firstMs = 0;  // the first iteration alone
};

struct Result {
    Side subject, baseline;
    double ratio() const { return baseline.ms > 0 ? subject.ms / baseline.ms : 0; }
};

template <class Subject, class Baseline>
Result run(benchmark::State& state, Subject subject, Baseline baseline) {
    using Clock = std::chrono::steady_clock;
    Result r;
    auto timed = [&state](auto& side, Side& into, const char* failure) {
        const auto t0 = Clock::now();
        testing_fakes::HeapPeakMeter meter;
        if (!side()) state.SkipWithError(failure);
        into.peakBytes = std::max(into.peakBytes, meter.grownBytes());
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (into.ms == 0) into.firstMs = ms;
        into.ms += ms;
    };
    for (auto _ : state) {
        timed(subject, r.subject, "case failed");
        timed(baseline, r.baseline, "baseline failed");
    }
    const double n = state.iterations() > 0 ? double(state.iterations()) : 1;
    r.subject.ms /= n;
    r.baseline.ms /= n;
    return r;
}

// Counters of a case paired with decoding and parsing its text of textBytes: milliseconds of
// each (the case's under name), their ratio, and the heap peak of each against the text.
inline void setTextCounters(benchmark::State& state, const Result& r, const char* name, size_t textBytes) {
    state.counters[name] = r.subject.ms;
    state.counters["decode_parse_ms"] = r.baseline.ms;
    state.counters["ratio"] = r.ratio();
    state.counters["peak_MB"] = double(r.subject.peakBytes) / 1e6;
    state.counters["peak_per_text"] = double(r.subject.peakBytes) / double(textBytes);
    state.counters["baseline_peak_per_text"] = double(r.baseline.peakBytes) / double(textBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(textBytes));
}

}  // namespace paired
