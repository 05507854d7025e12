// A marker that only counts its passes (and does what a test asks on each), with the
// controller that makes it and a rig around that controller.
#pragma once

#include "markRig.h"

#include "mark/marker/dataMarker.h"

#include <atomic>
#include <functional>

namespace marktest {

// What the probe marker does on each pass; the default queues one jump.
struct Probe {
    std::atomic<int> passes{0};
    std::function<SdkError(MarkControl&, int pass)> onPass;
};

class ProbeMarker : public DataMarker {
public:
    // owner: the controller that made the marker, which the test's pass works on.
    ProbeMarker(int type, Probe& probe, MarkControl& owner) : DataMarker(type), m_probe(probe), m_owner(owner) {}
    SdkError markData() override {
        const int pass = ++m_probe.passes;
        if (m_probe.onPass) return m_probe.onPass(m_owner, pass);
        return m_control->moveToAbs(PointF2d(pass, 0), 100, 10);
    }

private:
    Probe& m_probe;
    MarkControl& m_owner;
};

class ProbeControl : public MarkControl {
public:
    ~ProbeControl() override { closeDev(); }
    Probe probe;
    // Asked before each command-list send, on the thread that sends; set it before the job
    // starts. Lets a test act between a job's decision to send and the send itself.
    std::function<void(MarkControl&)> beforeSend;
    SdkError sendCmdlist() override {
        if (beforeSend) beforeSend(*this);
        return MarkControl::sendCmdlist();
    }

protected:
    DataMarker* createMarker(int type) override {
        return type >= 1 && type <= 4 ? new ProbeMarker(type, probe, *this) : nullptr;
    }
};

struct JobRig : MarkRig {
    explicit JobRig(RigOptions options = RigOptions())
        : MarkRig(options, [] { return std::make_unique<ProbeControl>(); }) {}
    ProbeControl& probeCtrl() { return static_cast<ProbeControl&>(*ctrl); }
    Probe& probe() { return probeCtrl().probe; }
    // One item of ready-made mark data, enough for a job to run.
    static MarkDataList oneItem() {
        MarkData d;
        d.info.setExtParam(MarkDataInfo(kInfoPath, L"x"));
        return MarkDataList{d};
    }
    SdkError mark(const MarkCtrlData& data) { return ctrl->doMark(oneItem(), data); }
};

}  // namespace marktest
