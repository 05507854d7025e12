// Costs of the per-mark cycle (1,000 sequence sources, 10,000 marks, early and late marks
// timed apart so growth with the marks already done shows) and of writing sequence values.
#include "datafeed/datafeedMgr.h"
#include "datafeed/sequenceData.h"
#include "param/markCtrlData.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

std::shared_ptr<SequenceDataEntity> sequence(uint8_t numberSystem) {
    auto s = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.endValue = 1000000000;
    p.serialLenght = 8;
    p.numberSystem = numberSystem;
    s->changeParam(p);
    return s;
}

void BM_MarkCycles(benchmark::State& state) {
    datafeed::load(datafeed::InitParam{});
    const int sources = static_cast<int>(state.range(0));
    const int marks = static_cast<int>(state.range(1));
    MarkCtrlData data;
    markContext ctx(data);
    double firstTenth = 0, lastTenth = 0;
    for (auto _ : state) {
        DatafeedMgr mgr;
        std::vector<std::string> ids;
        for (int i = 0; i < sources; ++i) {
            auto s = sequence(2);
            ids.push_back(s->uuid());
            mgr.addDatafeed(s);
        }
        SdkError e = 0;
        mgr.markStart(ctx, e);
        mgr.markLoopBegin(ctx, e);
        for (int m = 0; m < marks; ++m) {
            const auto t0 = std::chrono::steady_clock::now();
            mgr.isDataReady(ctx, e);
            mgr.markOnceBegin(ctx, e);
            benchmark::DoNotOptimize(mgr.getData({ids.front(), ids.back()}));
            mgr.markOnceEnd(ctx, e);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (m < marks / 10) firstTenth += us;
            if (m >= marks - marks / 10) lastTenth += us;
        }
        mgr.markLoopEnd(ctx, e);
        mgr.markFinished(ctx);
    }
    const double n = double(state.iterations()) * (marks / 10);
    state.counters["us_per_mark_first10pct"] = firstTenth / n;
    state.counters["us_per_mark_last10pct"] = lastTenth / n;
    state.SetItemsProcessed(state.iterations() * int64_t(marks) * sources);
}
BENCHMARK(BM_MarkCycles)->Args({1000, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SequenceValues(benchmark::State& state) {
    const auto numberSystem = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        auto s = sequence(numberSystem);
        s->initialize();
        for (int i = 0; i < 1000000; ++i) s->sequenceStepNext();
        benchmark::DoNotOptimize(s->getData());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SequenceValues)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
