// A simulated card with one extension axis, driven by the static controller through the
// extension-axis markers; the axis turns read back from the recording executor and from the
// command blocks the card received.
#pragma once

#include "cardCommands.h"
#include "staticRig.h"

#include "param/markCtrlData.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace marktest {

// An axis of 10000 pulses per turn on a 10 mm screw, neither rotary nor homing unless edited.
inline ExtAxisPar testAxis(int32_t id = 0) {
    ExtAxisPar a;
    a.setting.axisId = id;
    a.setting.pitchPulse = 10000;
    a.setting.screwPitch = 10;
    return a;
}

// One item of several polylines, one unit path each, of the pen.
inline MarkData unitsItem(const std::vector<std::vector<PointF2d>>& units, uint8_t pen = 0) {
    MarkData data;
    for (const std::vector<PointF2d>& points : units) {
        const MarkData one = pathItem(points, pen);
        data.units.push_back(one.units.front());
        data.bound = uniteMarkBound(data.bound, one.bound);
    }
    data.info.setExtParam(MarkDataInfo(kInfoPath, L"item"));
    return data;
}

// A short horizontal stroke centred on x.
inline MarkData strokeAt(double x, double y = 0) { return pathItem({{x - 0.5, y}, {x + 0.5, y}}); }

struct AxisRig : StaticRig {
    explicit AxisRig(ExtAxisPar axis = testAxis(), RigOptions options = RigOptions(), int outlineType = 1)
        : StaticRig(options) {
        TolmParam board;
        board.axParArray.assign(1, axis);
        board.redParam.outlineType = outlineType;
        ctrl->setTolmParam(board);
    }

    // A job of the mark type with the mode record.
    static MarkCtrlData modeJob(int32_t markType, const ExtParam& mode, bool red = false) {
        MarkCtrlData d = MarkRig::job(1, red);
        d.markType = markType;
        d.bRedLightMark = red;
        d.extParam.setExtParam(mode);
        return d;
    }

    // The axis moves the executor was asked for, as signed pulse counts ("home" for a search).
    std::vector<std::string> turns() const {
        std::vector<std::string> out;
        for (const std::string& c : rec->calls("axisPulse")) {
            double id = 0, mode = 0, count = 0, reverse = 0;
            std::sscanf(c.c_str(), "axisPulse(%lf,%lf,%lf,%lf)", &id, &mode, &count, &reverse);
            out.push_back(mode == 1 ? "home" : std::to_string(int64_t(reverse != 0 ? -count : count)));
        }
        return out;
    }

    // The pulse moves of axis 0 that reached the card (V7 0x03A0, V5 0x0230), signed; homing
    // searches are left out.
    std::vector<int64_t> cardTurns(bool v7 = true) const {
        std::vector<int64_t> out;
        for (const std::vector<uint8_t>& c : card.blockCommands()) {
            if (c.size() < 12) continue;
            const unsigned op = be(c, 0, 2);
            if (v7 && op == 0x03A0 && c.size() >= 4 + 24 && !(c[4] & 0x04)) {
                const int64_t pulses = be(c, 6, 4);
                out.push_back(c[4] & 0x01 ? -pulses : pulses);
            } else if (!v7 && op == 0x0230 && !(c[11] & 0x01)) {
                const int64_t pulses = be(c, 2, 4);
                out.push_back(c[10] & 0x01 ? -pulses : pulses);
            }
        }
        return out;
    }
};

}  // namespace marktest
