// The moves, lines and delays a simulated card received, read back from its command blocks, and
// the same list made from what the recording executor was asked for, mapped through the board's
// field correction as the executor maps it: two views of one job that must agree.
#pragma once

#include "executor/calibFunc.h"
#include "param/tolmParam.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace marktest {

// One motion or delay command: its opcode, the galvo point (a step for the relative forms), the
// duration and the delay after it. A V7 delay carries its time in delay.
struct CardMotion {
    uint16_t opcode = 0;
    int x = 0, y = 0;
    int time = 0, delay = 0;
    bool operator==(const CardMotion& o) const {
        return std::tie(opcode, x, y, time, delay) == std::tie(o.opcode, o.x, o.y, o.time, o.delay);
    }
};

inline std::ostream& operator<<(std::ostream& os, const CardMotion& m) {
    char text[96];
    std::snprintf(text, sizeof text, "%04X(%d,%d,%d,%d)", m.opcode, m.x, m.y, m.time, m.delay);
    return os << text;
}

namespace cardop {
constexpr uint16_t kMoveAbs = 0x0241, kMoveRel = 0x0242;
constexpr uint16_t kLineAbs7 = 0x0245, kLineRel7 = 0x0246, kDelay7 = 0x0A00;
constexpr uint16_t kLineAbs5 = 0x0243, kLineRel5 = 0x0244;
constexpr int kV5DelayChunk = 65534;  // a V5 delay is a null step whose delay field holds t - 1
}  // namespace cardop

inline unsigned be(const std::vector<uint8_t>& c, size_t at, size_t n) {
    unsigned v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}

inline int signed24(unsigned v) { return v & 0x800000 ? int(v) - 0x1000000 : int(v); }

// The motion and delay commands among the card's block commands, in order.
inline std::vector<CardMotion> cardMotions(const std::vector<std::vector<uint8_t>>& cmds, bool v7) {
    using namespace cardop;
    std::vector<CardMotion> out;
    for (const auto& c : cmds) {
        const uint16_t op = uint16_t(be(c, 0, 2));
        CardMotion m;
        m.opcode = op;
        if (v7 && (op == kMoveAbs || op == kMoveRel || op == kLineAbs7 || op == kLineRel7)) {
            m.time = int(be(c, 4, 2));
            m.delay = int(be(c, 6, 2));
            m.x = signed24(be(c, 8, 3));
            m.y = signed24(be(c, 11, 3));
        } else if (v7 && op == kDelay7) {
            m.delay = int(be(c, 4, 4) / 2);
        } else if (!v7 && (op == kMoveAbs || op == kLineAbs5)) {
            m.time = int(be(c, 2, 2));
            m.x = int(be(c, 4, 2));
            m.y = int(be(c, 6, 2));
            m.delay = int(be(c, 10, 2));
        } else if (!v7 && (op == kMoveRel || op == kLineRel5)) {
            m.time = int(be(c, 2, 2));
            m.x = int16_t(be(c, 4, 2));
            m.y = int16_t(be(c, 6, 2));
            m.delay = int(be(c, 10, 2));
        } else {
            continue;
        }
        out.push_back(m);
    }
    return out;
}

// The card form of the recording executor's calls "jumpAbs(x,y,t,d)", "lineAbs(...)",
// "lineRel(0,0,t,d)" and "delay(t)", for a job of the mark type on the board.
inline std::vector<CardMotion> expectedMotions(const std::vector<std::string>& calls, const TolmParam& board,
                                               int32_t markType, bool v7) {
    using namespace cardop;
    std::vector<CardMotion> out;
    for (const std::string& call : calls) {
        char kind[16] = {};
        double x = 0, y = 0, t = 0, d = 0;
        if (std::sscanf(call.c_str(), "%15[a-zA-Z](%lf,%lf,%lf,%lf)", kind, &x, &y, &t, &d) < 2) continue;
        const std::string k = kind;
        if (k == "delay") {
            unsigned us = unsigned(x);
            if (v7) {
                if (us > 0) out.push_back({kDelay7, 0, 0, 0, int(us)});
                continue;
            }
            for (; us >= 65535; us -= 65535) out.push_back({kMoveRel, 0, 0, 1, kV5DelayChunk});
            if (us > 0) out.push_back({kMoveRel, 0, 0, 1, int(us) - 1});
            continue;
        }
        if (k == "lineRel") {
            // Only the dwell of a dot goes relative in a plain job: a null step.
            out.push_back({v7 ? kLineRel7 : kLineRel5, 0, 0, int(t), int(d)});
            continue;
        }
        if (k != "jumpAbs" && k != "lineAbs") continue;
        PointI g{0, 0};
        CalibFunc::LP2DPEX(markType, PointD{x, y}, g, board.galvoParam, board.redParam, false, nullptr);
        if (!v7) {
            g.x = std::clamp(g.x, 0, 0xFFFF);
            g.y = std::clamp(g.y, 0, 0xFFFF);
        }
        const uint16_t op = k == "jumpAbs" ? kMoveAbs : (v7 ? kLineAbs7 : kLineAbs5);
        out.push_back({op, g.x, g.y, std::max(1, int(t)), int(d)});
    }
    return out;
}

}  // namespace marktest
