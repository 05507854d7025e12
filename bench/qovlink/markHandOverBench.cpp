// The hand-over of a 10,000-shape document to a device's controller (setMarkDataToCtrl: the
// visible shapes, a pen slot per shape setting, the renumbering written into the shapes with
// what it replaces kept for a refused job), next to the baseline that hands the document's
// shape list and pen table over unchanged. Time and peak heap of each.
#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"
#include "executor/executor.h"
#include "mark/markControl.h"
#include "mark/markCreatorMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovPenParam.h"
#include "shape/shapeMgr.h"
#include "testing/heapCount.h"
#include "transfer/transfer.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A controller that opens without a card and keeps what it is given, as the real one does.
class IdleControl : public MarkControl {
public:
    SdkError init(const DevPar& devPar, Executor*) override {
        m_devInfo.devPar = devPar;
        return 0;
    }
    void closeDev() override {}
    bool isEnabled() const override { return true; }
};

class IdleCreator : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override { return std::make_unique<IdleControl>(); }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override { return nullptr; }
};

std::shared_ptr<QovDev> idleDevice() {
    IdleCreator creator;
    DevPar card;
    card.commType = COMM_UDP;
    card.mac = "02-00-00-00-00-01";
    card.ip = "192.168.0.10";
    auto dev = std::make_shared<QovDev>();
    return dev->init(card, BOARD_TYPE_V7, &creator) == 0 ? dev : nullptr;
}

// n small boxes in rows across the field on 8 of the 32 pens, with 40 power settings among
// them and every tenth shape hidden.
std::shared_ptr<QovDoc> panelDoc(size_t n) {
    auto doc = std::make_shared<QovDoc>();
    ShapeList shapes;
    shapes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double x = -45 + double(i % 100) * 0.9, y = -45 + double(i / 100 % 100) * 0.9;
        auto shape = ShapeMgr::instance()->createRectFromRect(RectF2d(x, y, 0.5, 0.5), false, "part");
        shape->setPenNo(uint8_t(i % 8));
        shape->property.set("Power", int32_t(20 + i % 40));
        shape->property.set("Speed", 800.0f);
        shape->property.set("Times", 1);
        shape->property.set("LightId", 1);
        if (i % 10 == 9) shape->property.set("Visible", false);
        shapes.push_back(shape);
    }
    doc->addShape(shapes);
    return doc;
}

// What the application does when a job has ended: each shape back on its pen from "penid".
void restorePens(QovDoc& doc) {
    for (const auto& shape : doc.getShapeList()) {
        int32_t pen = -1;
        if (shape->property.get("penid", pen) == 0 && pen >= 0) shape->setPenNo(uint8_t(pen));
    }
}

bool started() {
    static const bool ok = doc::load(doc::InitParam{}) == 0 && datafeed::load(datafeed::InitParam{}) == 0;
    return ok;
}

void BM_SetMarkDataToCtrl(benchmark::State& state) {
    if (!started()) return state.SkipWithError("libraries not started");
    auto dev = idleDevice();
    if (!dev) return state.SkipWithError("device not opened");
    auto doc = panelDoc(size_t(state.range(0)));
    QovClientProcess client(nullptr, ExtInfo{});
    QovTolmParam entry;
    entry.galvoParam.galvoSize = 100;
    QovMarkCtrlData ctrl;
    size_t peak = 0;
    for (auto _ : state) {
        const size_t base = testing_fakes::startHeapPeak();
        if (client.setMarkDataToCtrl(dev, entry, ctrl, doc) != 0) return state.SkipWithError("hand-over failed");
        peak = std::max(peak, testing_fakes::heapPeak() - base);
        state.PauseTiming();
        restorePens(*doc);
        state.ResumeTiming();
    }
    state.counters["pens"] = double(dev->getMarkCtrl()->getPenParam()->size());
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.SetComplexityN(state.range(0));
}

// The same controller calls with the document's own list and pens: no filter, no slots, no
// renumbering.
void BM_HandOverAsIs(benchmark::State& state) {
    if (!started()) return state.SkipWithError("libraries not started");
    auto dev = idleDevice();
    if (!dev) return state.SkipWithError("device not opened");
    auto doc = panelDoc(size_t(state.range(0)));
    QovTolmParam entry;
    entry.galvoParam.galvoSize = 100;
    size_t peak = 0;
    for (auto _ : state) {
        const size_t base = testing_fakes::startHeapPeak();
        MarkControl& control = *dev->getMarkCtrl();
        control.setShapeList(doc->getShapeList());
        control.setPenParam(doc->getQovPenArray().toPenArray());
        control.setTolmParam(entry);
        control.setDatafeedMgr(doc->getDatafeedMgr());
        peak = std::max(peak, testing_fakes::heapPeak() - base);
    }
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SetMarkDataToCtrl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_HandOverAsIs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
