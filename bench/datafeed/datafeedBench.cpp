// Costs of the per-mark cycle (1,000 sequence sources, 10,000 marks, early and late marks
// timed apart so growth with the marks already done shows), of writing sequence values, and
// of stepping a file source's reader deep into a long file.
#include "datafeed/datafeedMgr.h"
#include "datafeed/fileReader.h"
#include "datafeed/sequenceData.h"
#include "param/markCtrlData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Each call returns a separate entity, so a run starts from its own sequence state and shares no
// counter with an earlier one.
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
    // The manager and its sources are rebuilt in each iteration, so the early marks start on fresh
    // sequences, while the two sums carry over and are averaged after the loop.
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
            // The clock spans one whole cycle, from the readiness check to the end of the mark,
            // and leaves out building the sources and the loop begin and end calls, which the
            // benchmark's own time does include.
            const auto t0 = std::chrono::steady_clock::now();
            mgr.isDataReady(ctx, e);
            mgr.markOnceBegin(ctx, e);
            benchmark::DoNotOptimize(mgr.getData({ids.front(), ids.back()}));
            mgr.markOnceEnd(ctx, e);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            // With 10,000 marks, 0 to 999 go into the first sum and 9,000 to 9,999 into the last.
            // Fewer than 10 marks would make the tenth zero, and with it the divisor below.
            if (m < marks / 10) firstTenth += us;
            if (m >= marks - marks / 10) lastTenth += us;
        }
        mgr.markLoopEnd(ctx, e);
        mgr.markFinished(ctx);
    }
    const double n = double(state.iterations()) * (marks / 10);
    state.counters["us_per_mark_first10pct"] = firstTenth / n;
    state.counters["us_per_mark_last10pct"] = lastTenth / n;
    // An item is one source in one mark, so 1,000 sources and 10,000 marks count as 10,000,000
    // items per iteration.
    state.SetItemsProcessed(state.iterations() * int64_t(marks) * sources);
}
BENCHMARK(BM_MarkCycles)->Args({1000, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SequenceValues(benchmark::State& state) {
    const auto numberSystem = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        auto s = sequence(numberSystem);
        s->initialize();
        for (int i = 0; i < 1000000; ++i) s->sequenceStepNext();
        // The value is fetched once, after the last step, so the time is that of stepping and not
        // of a fetch per step.
        benchmark::DoNotOptimize(s->getData());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SequenceValues)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
// One line step at line 1 and at line 900,000 of a 1,000,000-line file: the cost of a mark
// must not grow with the position.
void BM_FileNextLine(benchmark::State& state) {
    struct LineFile {
        std::string path = "/tmp/datafeed_bench_lines_" + std::to_string(::getpid()) + ".txt";
        LineFile() {
            std::ofstream out(path);
            for (int i = 1; i <= 1000000; ++i) out << "line number " << i << "\n";
        }
        ~LineFile() { std::remove(path.c_str()); }
    };
    // Being static, the file is written on the first call, serves both start lines, and is removed
    // at program exit.
    static const LineFile file;
    const std::string& path = file.path;
    FileDataParam param;
    param.filePath = path;
    param.currentLine = static_cast<uint64_t>(state.range(0));
    SdkError e = 0;
    FileReader* reader = FileReader::createReader(&param, e);
    if (!reader) {
        state.SkipWithError("cannot open the line file");
        return;
    }
    for (auto _ : state) {
        if (reader->nextLine() != 0) {
            state.SkipWithError("ran past the end");
            // Leaving by break, not return, still reaches the release of the reader below.
            break;
        }
        benchmark::DoNotOptimize(reader->readLine());
    }
    FileReader::destoryReader(reader);
}
BENCHMARK(BM_FileNextLine)->Arg(1)->Arg(900000)->Iterations(50000)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
