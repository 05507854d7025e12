// The data marker's pace against the card's: one pass of markData over 2 M points (10,000
// polylines of 200 points, eight pens of different speeds, segments split at 0.1 mm) into an
// executor that maps and encodes every command and then only counts it, without correction and
// with a 65 x 65 correction file loaded. The figure is board time generated per CPU millisecond
// of the marking thread: the host must stay 100 times ahead of the card (50 with the correction).
// The baseline sends the same split segments straight to the same executor, with fixed timing:
// what is left of the marker's cost once the geometry and the mapping are paid.
#include "mark/marker/staticDataMarker.h"
#include "mark/markModuleMgr.h"
#include "mark/staticControl.h"

#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"
#include "executor/calibFunc.h"
#include "executor/executor7.h"
#include "testing/correctionGrid.h"
#include "testing/tempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace {

constexpr int kItems = 10000;
constexpr int kPointsPerItem = 200;
constexpr int kPens = 8;
constexpr float kSplitMm = 0.1f;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Random walks over a 100 mm field, steps of up to 0.3 mm, each item in its own pen of the
// eight; made once.
const MarkDataList& job() {
    static const MarkDataList list = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> step(-0.3, 0.3), start(-45, 45);
        MarkDataList items(kItems);
        for (int i = 0; i < kItems; ++i) {
            PathData path;
            double x = start(rng), y = start(rng);
            for (int k = 0; k < kPointsPerItem; ++k) {
                path.points.emplace_back(x, y);
                x = std::clamp(x + step(rng), -50.0, 50.0);
                y = std::clamp(y + step(rng), -50.0, 50.0);
            }
            UnitPath unit;
            unit.pen = uint8_t(i % kPens);
            unit.bound = pointsMarkBound(path.points);
            unit.paths.push_back(std::move(path));
            items[size_t(i)].bound = unit.bound;
            items[size_t(i)].units.push_back(std::move(unit));
        }
        return items;
    }();
    return list;
}

// A V7 executor that maps and encodes every command and then counts it instead of queueing it.
class CountingExecutor : public Executor7 {
public:
    bool addCmd(QovCmd* raw) override {
        std::unique_ptr<QovCmd> cmd(raw);
        ++commands;
        bytes += cmd->length();
        return true;
    }
    uint64_t commands = 0;
    uint64_t bytes = 0;
};

// The controller of one pass: a counting executor on a simulated card, no threads, the job in
// its marking state.
class BenchControl : public StaticControl {
public:
    explicit BenchControl(bool corrected) : m_card(true), m_transfer(m_card, COMM_UDP) {
        m_executor.setTransfer(&m_transfer);
        setExecutor(&m_executor);
        TolmParam board;
        board.markParam.markLineMaxLen = kSplitMm;
        if (corrected) {
            // Through a file, as a user loads one.
            const testing_fakes::TempDir dir("markBench");
            const std::string path = dir.file("field.cor");
            GalvoParam measured = testing_fakes::gridCorrection(65, 110, 0.5f);
            m_ready = CalibFunc::saveUcf(path.c_str(), measured) && CalibFunc::loadUcf(path.c_str(), board.galvoParam);
            board.galvoParam.bUseCorFile = true;
        }
        setTolmParam(board);
        PenArray pens(kPens);
        for (int i = 0; i < kPens; ++i) pens[size_t(i)].runSpeed = 500.0f + 500.0f * float(i);
        setPenParam(pens);
        setMarkState(kMarkMarking, nullptr);
    }
    ~BenchControl() override {
        setMarkState(kMarkIdle, nullptr);
        setExecutor(nullptr);
    }
    void restartClock() { m_pieceTime->accumulatedTime = 0; }
    bool ready() const { return m_ready; }
    CountingExecutor& executor() { return m_executor; }

private:
    boardsim::SimCard m_card;
    boardsim::RecordingTransfer m_transfer;
    CountingExecutor m_executor;
    bool m_ready = true;
};

// The controller with the job's data and the marker bound to it.
struct Pass {
    explicit Pass(bool corrected) : control(corrected) {
        control.getModuleMgr()->setMarkData(job());
        marker.setControl(&control);
    }
    // False, with the benchmark skipped, when the correction file could not be loaded.
    bool ready(benchmark::State& state) {
        if (!control.ready()) state.SkipWithError("correction file");
        return control.ready();
    }
    BenchControl control;
    StaticDataMarker marker{1};
};

void report(benchmark::State& state, double boardUs, double cpuMs, uint64_t commands) {
    state.counters["boardMsPerCpuMs"] = boardUs / 1000.0 / cpuMs;
    state.counters["cpuMs"] = cpuMs;
    state.counters["boardS"] = boardUs / 1e6;
    state.counters["commands"] = double(commands);
    state.counters["nsPerCommand"] = cpuMs * 1e6 / double(commands);
}

void BM_MarkData(benchmark::State& state) {
    Pass pass(state.range(0) != 0);
    if (!pass.ready(state)) return;
    BenchControl& control = pass.control;
    StaticDataMarker& marker = pass.marker;
    double boardUs = 0, cpuMs = 0;
    uint64_t commands = 0;
    for (auto _ : state) {
        marker.markInit();
        control.restartClock();
        control.executor().commands = 0;
        const double before = threadCpuMs();
        if (marker.markData() != 0) state.SkipWithError("markData failed");
        cpuMs += threadCpuMs() - before;
        boardUs += double(control.pieceTimeRecord().accumulatedTime.load());
        commands += control.executor().commands;
    }
    report(state, boardUs, cpuMs, commands);
}

// The same segments the marker sends, split beforehand, straight to the executor.
void BM_SegmentsOnly(benchmark::State& state) {
    Pass pass(state.range(0) != 0);
    if (!pass.ready(state)) return;
    BenchControl& control = pass.control;
    StaticDataMarker& marker = pass.marker;
    marker.markInit();
    std::vector<PathData> split;
    for (const MarkData& item : job()) {
        marker.sendPenParam(item.units[0].pen);
        split.emplace_back();
        marker.splitLines(item.units[0].paths[0], split.back());
    }
    const TolmParam& board = *control.getTolmParam();
    const MarkCtrlData& ctrl = *control.getMarkCtrlData();
    Executor& ex = control.executor();
    double cpuMs = 0;
    uint64_t commands = 0;
    for (auto _ : state) {
        control.executor().commands = 0;
        const double before = threadCpuMs();
        for (const PathData& path : split) {
            ex.gotoPositionAbs(board, {path.points[0].x, path.points[0].y}, 100, 100, ctrl);
            for (size_t i = 1; i < path.points.size(); ++i)
                ex.linetoPositionAbs(board, {path.points[i].x, path.points[i].y}, 100, 0, ctrl);
        }
        cpuMs += threadCpuMs() - before;
        commands += control.executor().commands;
    }
    report(state, 0, cpuMs, commands);
}

}  // namespace

BENCHMARK(BM_MarkData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SegmentsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
