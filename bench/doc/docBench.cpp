// Saves and opens a project of 10,000 polylines of 100 points (about 20 MB of JSON), and
// writes and reads the same record through the envelope alone, so the document's own cost
// (shape records, sources, geometry update) shows. Throughput is JSON text per second. The
// open is paired in each iteration with its baseline on the same file (map it, decode the
// payload, parse the text as written), with repetitions; read the medians.
#include "doc/docLib.h"
#include "doc/document.h"
#include "datafeed/datafeedMgr.h"
#include "shape/polylineEntity.h"
#include "utils/base64Codec.h"
#include "utils/ro_mmfile.h"

#include "pairedRun.h"

#include "scratchFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPolylines = 10000;
constexpr int kPoints = 100;

const std::string& folder() {
    static const bench_support::ScratchFolder dir("docBench");
    return dir.path();
}

struct Libraries {
    Libraries() {
        doc::load(doc::InitParam{});
        datafeed::load(datafeed::InitParam{});
    }
};

std::shared_ptr<DocEntity>& document() {
    static Libraries libs;
    static std::shared_ptr<DocEntity> doc = [] {
        auto d = std::make_shared<DocEntity>();
        ShapeList list;
        for (int i = 0; i < kPolylines; ++i) {
            PathF2d path;
            for (int k = 0; k < kPoints; ++k) {
                // Micrometre coordinates, as drawn or imported geometry mostly has.
                double x = i * 0.01 + std::cos(k * 0.0628) * 3.0, y = std::sin(k * 0.0628) * 3.0;
                path.push_back(PointF2d{std::round(x * 1000) / 1000, std::round(y * 1000) / 1000});
            }
            PathsF2d paths;
            paths.push_back(path);
            auto poly = std::make_shared<PolylineEntity>("line " + std::to_string(i));
            poly->changePaths(paths);
            list.push_back(poly);
        }
        d->content().setShapeList(list);
        return d;
    }();
    return doc;
}

const std::string& projectFile() {
    static const std::string file = folder() + "/project.qov";
    return file;
}

// The record a save writes, and the size of its JSON text.
SeriDocument& record() {
    static SeriDocument rec = [] {
        SeriDocument r(utils::JsonSave{}, "qov");
        document()->content().save(r);
        return r;
    }();
    return rec;
}

int64_t textBytes() {
    static const int64_t n = int64_t(record().stringfy().size());
    return n;
}

void BM_ProjectSave(benchmark::State& state) {
    auto& doc = document();
    for (auto _ : state) {
        if (doc->saveAs(projectFile()) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
    state.counters["json_MB"] = double(textBytes()) / 1e6;
}

void BM_ProjectOpen(benchmark::State& state) {
    document()->saveAs(projectFile());
    auto doc = std::make_shared<DocEntity>();
    for (auto _ : state) {
        if (doc->open(projectFile()) != 0) state.SkipWithError("open failed");
    }
    if (doc->content().shapes.size() != size_t(kPolylines)) state.SkipWithError("shapes lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
}

void BM_EnvelopeWriteSameRecord(benchmark::State& state) {
    const std::string file = folder() + "/envelope.qov";
    for (auto _ : state) {
        if (record().writeToFile(file) != 0) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
}

void BM_EnvelopeReadSameRecord(benchmark::State& state) {
    const std::string file = folder() + "/envelope.qov";
    record().writeToFile(file);
    for (auto _ : state) {
        SeriDocument in(utils::JsonLoad{});
        if (in.readFromFile(file) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(in);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
}

// What an open must at least do: map the file, decode the payload (Base64, as a project is
// saved), parse the text as written.
bool baselineOpen(const std::string& file, size_t* textBytes = nullptr) {
    utils::ro_mmfile map;
    if (map.open(file, utils::ro_mmfile::kWholeFile, 0) != 0) return false;
    std::string text;
    const char* payload = reinterpret_cast<const char*>(map.data()) + SeriDocument::kHeaderSize;
    if (utils::algorithm::base64::decode(payload, map.size() - SeriDocument::kHeaderSize, text) != 0) return false;
    map.close();
    if (textBytes) *textBytes = text.size();
    SeriObject parsed(utils::JsonLoad{});
    return parsed.parser(text) == 0;
}

// Open and baseline in turn within each iteration; counters are milliseconds of each, their
// ratio, and the heap peaks of each against the text.
void BM_OpenPaired(benchmark::State& state) {
    document()->saveAs(projectFile());
    size_t textBytes = 0;
    if (!baselineOpen(projectFile(), &textBytes)) state.SkipWithError("baseline failed");
    const paired::Result r = paired::run(
        state,
        [] {
            auto doc = std::make_shared<DocEntity>();
            return doc->open(projectFile()) == 0 && doc->content().shapes.size() == size_t(kPolylines);
        },
        [] { return baselineOpen(projectFile()); });
    paired::setTextCounters(state, r, "open_ms", textBytes);
}

// Three runs of three, medians: a busy machine swings a single run by half.
void repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_OpenPaired)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProjectSave)->Apply(repeated);
BENCHMARK(BM_ProjectOpen)->Apply(repeated);
BENCHMARK(BM_EnvelopeWriteSameRecord)->Apply(repeated);
BENCHMARK(BM_EnvelopeReadSameRecord)->Apply(repeated);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf '" + folder() + "'").c_str());
    return 0;
}
