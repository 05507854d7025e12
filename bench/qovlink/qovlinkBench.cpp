// Saves and loads a parameter set of 8 controller entries and 256 pens through the parameter
// manager, and writes and reads the same document through the envelope alone, so the records'
// own cost (building and walking the JSON tree) shows. Throughput is JSON text per second.
#include "param/seriDocument.h"
#include "qovlink/qovParamMgr.h"

#include "scratchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Builds one parameter set, saves it in a scratch folder and times the parameter manager against
// the bare document class on it. The first call to fixture() fills a document from siteSet(),
// writes it to two files and loads one of them into the manager; the benchmarks then share that
// state. Saves go back to the same files, so a later load reads what the last save wrote. The
// paired benchmarks run both sides in each iteration and give their ratio, while the single ones
// give bytes per second for one side.
constexpr int kEntries = 8;
constexpr int kPens = 256;

// The static folder is made on the first call, which comes from the member initializers of
// Fixture. It is therefore complete before the fixture is, and is destroyed after it.
const std::string& folder() {
    static const bench_support::ScratchFolder dir("qovlinkBench");
    return dir.path();
}

// A set as a site keeps it: several lasers, every pen tuned a little differently.
QovParam siteSet() {
    QovParam set;
    for (int e = 1; e < kEntries; ++e) {
        QovTolmParam entry;
        entry.parName = "laser " + std::to_string(e);
        entry.laserParam.laserType = e % 2 ? kLaserMopa : kLaserFiber;
        entry.galvoParam.galvoSize = 100.0 + 10.0 * e;
        entry.tolmExtParam.penParsLibrary = QovPenArray(16);
        set.tolmPars.setParam(entry);
    }
    set.penPars = QovPenArray(kPens);
    for (int i = 0; i < kPens; ++i) {
        QovPenParam& pen = set.penPars[static_cast<size_t>(i)];
        pen.setName("pen " + std::to_string(i));
        // Over pens 0 to 255 the speed runs from 500 to 2412.5 and the frequency from 20 to 83.75.
        // Power climbs from 10 to 99 and starts again at 10 with pen 90.
        pen.runSpeed = 500.0f + 7.5f * i;
        pen.laserPower = 10 + i % 90;
        pen.laserFreq = 20.0f + 0.25f * i;
        pen.wobble.bEnable = i % 3 == 0;
        pen.penExt.LightId = i % 2;
    }
    return set;
}

struct Fixture {
    QovParamMgr mgr;
    std::string setFile = folder() + "/qovparam.cfg";
    std::string envelopeFile = folder() + "/envelope.cfg";
    SeriDocument doc{utils::JsonSave{}, "cfg"};
    int64_t textBytes = 0;

    Fixture() {
        // The order matters: save() fills doc, the file is written from it, and the manager then
        // loads that file. The first nonzero code ends the chain and aborts, since the benchmarks
        // need all three results.
        if (siteSet().save(doc) != 0 || doc.writeToFile(setFile) != 0 || mgr.load(0, setFile) != 0) std::abort();
        textBytes = int64_t(doc.stringfy().size());
        doc.writeToFile(envelopeFile);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ParamSetSave(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (f.mgr.save(0, f.setFile) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.textBytes);
    state.counters["json_kB"] = double(f.textBytes) / 1e3;
}

void BM_EnvelopeWriteSameDocument(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (f.doc.writeToFile(f.envelopeFile) != 0) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.textBytes);
}

void BM_ParamSetLoad(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (f.mgr.load(0, f.setFile) != 0) state.SkipWithError("load failed");
    }
    // Checked once after the loop, outside the timing: a load that returns 0 could still have
    // dropped pens.
    if (f.mgr.getQovParam(0).penPars.size() != size_t(kPens)) state.SkipWithError("pens lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * f.textBytes);
}

void BM_EnvelopeReadSameDocument(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new document for each read, so that none starts with the contents of the last one.
        SeriDocument in(utils::JsonLoad{});
        if (in.readFromFile(f.envelopeFile) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(in);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.textBytes);
}

// The two sides in turn within each iteration, so that the load of a shared machine falls on
// both alike; the counters are milliseconds per operation and their ratio.
template <class Record, class Envelope>
void paired(benchmark::State& state, Record record, Envelope envelope) {
    using Clock = std::chrono::steady_clock;
    Clock::duration recordTime{}, envelopeTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (!record()) state.SkipWithError("record side failed");
        auto t1 = Clock::now();
        if (!envelope()) state.SkipWithError("envelope side failed");
        auto t2 = Clock::now();
        recordTime += t1 - t0;
        envelopeTime += t2 - t1;
    }
    const double n = double(state.iterations());
    const double recordMs = std::chrono::duration<double, std::milli>(recordTime).count() / n;
    const double envelopeMs = std::chrono::duration<double, std::milli>(envelopeTime).count() / n;
    state.counters["set_ms"] = recordMs;
    state.counters["envelope_ms"] = envelopeMs;
    // With 3 iterations, 12 ms of records and 6 ms of envelope give means of 4 and 2 ms, a ratio
    // of 2.
    state.counters["ratio"] = recordMs / envelopeMs;
}

void BM_SavePaired(benchmark::State& state) {
    Fixture& f = fixture();
    paired(
        state, [&f] { return f.mgr.save(0, f.setFile) == 0; },
        [&f] { return f.doc.writeToFile(f.envelopeFile) == 0; });
}

void BM_LoadPaired(benchmark::State& state) {
    Fixture& f = fixture();
    paired(
        state, [&f] { return f.mgr.load(0, f.setFile) == 0; },
        [&f] {
            SeriDocument in(utils::JsonLoad{});
            return in.readFromFile(f.envelopeFile) == 0;
        });
}

// Each of the nine repetitions calls the function again but finds the same fixture, so the setup
// is paid for once.
BENCHMARK(BM_SavePaired)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPaired)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParamSetSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EnvelopeWriteSameDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParamSetLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EnvelopeReadSameDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
