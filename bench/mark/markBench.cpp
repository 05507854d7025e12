// Shapes to mark data: the full conversion of a large job (10,000 polylines of 200 points) next
// to a plain copy of the same paths, and the per-piece work of a production job with 500
// variable texts of which one changes each piece (a serial number) next to regenerating that
// one text by hand. A line marking 10 pieces a second may spend 1 % of its time here: 1 ms.
#include "mark/markControl.h"
#include "mark/markModuleMgr.h"

#include "datafeed/datafeedMgr.h"
#include "datafeed/fixedData.h"
#include "datafeed/sequenceData.h"
#include "param/calcUtil.h"
#include "shape/fontMgr.h"
#include "shape/polylineEntity.h"
#include "shape/textEntity.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sys/resource.h>

namespace {

constexpr int kPolylines = 10000;
constexpr int kPointsPerPolyline = 200;
constexpr int kTexts = 500;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

// Random walks across a 100 mm field, their paths generated once (as a document holds them).
const ShapeList& polylines() {
    static const ShapeList shapes = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> step(-0.2, 0.2), start(-50, 50);
        ShapeList list;
        for (int i = 0; i < kPolylines; ++i) {
            PathF2d path;
            PointF2d p(start(rng), start(rng));
            for (int k = 0; k < kPointsPerPolyline; ++k) {
                path.push_back(p);
                p = PointF2d(p.x + step(rng), p.y + step(rng));
            }
            auto shape = std::make_shared<PolylineEntity>("polyline " + std::to_string(i));
            shape->changePaths(PathsF2d{path});
            shape->generateLogicPath();
            list.push_back(shape);
        }
        return list;
    }();
    return shapes;
}

size_t markDataBytes(const MarkDataList& list) {
    size_t bytes = list.capacity() * sizeof(MarkData);
    for (const MarkData& d : list)
        for (const UnitPath& u : d.units) {
            bytes += sizeof(UnitPath) + u.paths.capacity() * sizeof(PathData);
            for (const PathData& p : u.paths) bytes += p.points.capacity() * sizeof(MPointF2d);
        }
    return bytes;
}

void BM_ConvertPolylines(benchmark::State& state) {
    const ShapeList& shapes = polylines();
    MarkControl control;
    MarkModuleMgr mgr(&control);
    size_t bytes = 0;
    for (auto _ : state) {
        mgr.setShapeList(shapes);
        if (mgr.markStart() != 0 || mgr.checkNextData() != 0) state.SkipWithError("conversion failed");
        bytes = markDataBytes(mgr.getMarkData());
        benchmark::DoNotOptimize(mgr.getMarkData().data());
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kPolylines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["markDataMiB"] = double(bytes) / (1 << 20);
    state.counters["peakRssMiB"] = peakRssMiB();
}

// The least any conversion must do: every point copied into the mark data's point type, the
// result kept until the next run as the manager keeps its mark data.
void BM_CopyPolylinePaths(benchmark::State& state) {
    const ShapeList& shapes = polylines();
    std::vector<ShapePath> out;
    for (auto _ : state) {
        out.clear();
        out.resize(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) CalcUtil::convertPath(shapes[i]->logicPath(), out[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["shapes/s"] = benchmark::Counter(double(kPolylines), benchmark::Counter::kIsIterationInvariantRate);
}

// Counts the shapes each piece converts.
class CountingMgr : public MarkModuleMgr {
public:
    using MarkModuleMgr::MarkModuleMgr;
    SdkError convertRealShapeData(const std::shared_ptr<ShapeEntity>& shape, MarkData& data) override {
        ++converted;
        return MarkModuleMgr::convertRealShapeData(shape, data);
    }
    int converted = 0;
};

std::shared_ptr<TextEntity> text(const std::string& name) {
    auto t = std::make_shared<TextEntity>(name, L"");
    TextParam p;
    p.font = FontMgr::instance()->findFontByFamilyName("DejaVu Sans");
    p.charHeight = 3.0f;
    t->setTextParam(p);
    return t;
}

struct ProductionJob {
    MarkControl control;
    CountingMgr mgr{&control};
    std::shared_ptr<DatafeedMgr> sources = std::make_shared<DatafeedMgr>();
    ShapeList shapes;
    std::shared_ptr<TextEntity> serial;

    ProductionJob() {
        for (int i = 0; i < kTexts; ++i) {
            auto t = text("text " + std::to_string(i));
            const std::string id = "source " + std::to_string(i);
            std::shared_ptr<DatafeedEntity> source;
            if (i == kTexts / 2) {
                auto seq = std::make_shared<SequenceDataEntity>();
                SequenceDataParam p;
                p.startValue = 100000;
                p.endValue = 999999999;
                p.currentValue = 100000;
                p.serialLenght = 9;
                seq->changeParam(p);
                seq->initialize();
                source = seq;
                serial = t;
            } else {
                auto fixed = std::make_shared<FixedDataEntity>();
                FixedDataParam p;
                p.content = L"LOT 2026-" + std::to_wstring(i);
                fixed->changeParam(p);
                fixed->initialize();
                source = fixed;
            }
            sources->addDatafeed(id, source);
            t->setDsIdList({id});
            t->setDsEnabled(true);
            shapes.push_back(t);
        }
        mgr.setShapeList(shapes);
        mgr.setDatafeedMgr(sources);
    }
    bool start() { return mgr.markStart() == 0 && piece() == kTexts; }
    // One piece as the job controller runs it; the shapes converted.
    int piece() {
        mgr.converted = 0;
        if (mgr.checkNextData() != 0) return -1;
        mgr.leaveMarkOnce();
        return mgr.converted;
    }
};

void BM_ReconvertOneOf500Texts(benchmark::State& state) {
    ProductionJob job;
    if (!job.start()) {
        state.SkipWithError("job start failed");
        return;
    }
    int converted = 0;
    for (auto _ : state) converted += job.piece();
    if (converted != int(state.iterations())) state.SkipWithError("not exactly one shape converted per piece");
    state.counters["converted/piece"] = double(converted) / double(state.iterations());
    const std::wstring last = job.serial->getText();
    state.SetLabel("serial " + std::string(last.begin(), last.end()));
}

// The least a piece costs: the one changed text set, laid out and converted by hand.
void BM_RegenerateOneText(benchmark::State& state) {
    auto t = text("alone");
    int64_t n = 100000;
    for (auto _ : state) {
        t->setText(std::to_wstring(++n));
        MarkData data;
        CalcUtil::convertPath(t->logicPath(), data);
        benchmark::DoNotOptimize(data.units.data());
    }
}

BENCHMARK(BM_ConvertPolylines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyPolylinePaths)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReconvertOneOf500Texts)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RegenerateOneText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
