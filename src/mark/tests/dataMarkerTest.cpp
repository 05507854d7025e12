// The data marker on a simulated card: the geometry of jumps and polylines (split jumps, split
// lines, lead-in and lead-out, the bridged gap, dots), pens, special items, the red-light frame,
// and the refusals (missing pen, a pen without speed, a point without a place).
#include "cardCommands.h"
#include "staticRig.h"

#include "mark/markErrors.h"
#include "mark/marker/dataMarker.h"

#include "testing/logCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using namespace marktest;

// A recorded move or line: "jumpAbs(5,0,50000,0)" read back.
struct Move {
    std::string kind;
    double x = 0, y = 0;
    int time = 0, delay = 0;
};

Move parse(const std::string& call) {
    Move m;
    const size_t open = call.find('(');
    m.kind = call.substr(0, open);
    std::sscanf(call.c_str() + open, "(%lf,%lf,%d,%d)", &m.x, &m.y, &m.time, &m.delay);
    return m;
}

std::vector<Move> parsed(const std::vector<std::string>& calls) {
    std::vector<Move> out;
    for (const std::string& c : calls) out.push_back(parse(c));
    return out;
}

struct MarkerRig : StaticRig {
    explicit MarkerRig(RigOptions options = RigOptions()) : StaticRig(options) {
        EXPECT_EQ(open(), 0u);
        card.clearLog();
    }
    void board(const std::function<void(TolmParam&)>& edit) {
        TolmParam t = *ctrl->getTolmParam();
        edit(t);
        ctrl->setTolmParam(t);
    }
    void penEdit(const std::function<void(PenParam&)>& edit) { ctrl->setPenParam(pens(32, edit)); }
};

TEST(DataMarkerGeometry, AJumpTooLongForOneCommandGoesInEqualParts) {
    MarkerRig rig;
    rig.penEdit([](PenParam& p) { p.jumpSpeed = 100; });  // 20 mm take 200,000 µs
    ASSERT_EQ(rig.run({pathItem({{20, 0}, {21, 0}})}), 0u);
    EXPECT_EQ(rig.motions(), (std::vector<std::string>{"jumpAbs(5,0,50000,0)", "jumpAbs(10,0,50000,0)",
                                                      "jumpAbs(15,0,50000,0)", "jumpAbs(20,0,50000,500)",
                                                      "lineAbs(21,0,500,100)", "delay(50)"}));

    // A delay longer than a command holds is held at the limit, not cut to its low 16 bits.
    MarkerRig slow;
    slow.penEdit([](PenParam& p) { p.jumpMaxDelay = 70000; });
    ASSERT_EQ(slow.run({pathItem({{30, 0}, {31, 0}})}), 0u);
    EXPECT_EQ(parse(slow.jumps()[0]).delay, 65535);
}

TEST(DataMarkerGeometry, LinesAreSplitAtTheLongestLineAndCoincidentPointsMerge) {
    MarkerRig rig;
    rig.board([](TolmParam& t) { t.markParam.markLineMaxLen = 1; });
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {10, 0}, {10, 0.00005}})}), 0u);
    const std::vector<Move> lines = parsed(rig.lines());
    ASSERT_EQ(lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].x, double(i + 1));
        EXPECT_EQ(lines[i].time, 500) << "1 mm at 2000 mm/s";
        EXPECT_EQ(lines[i].delay, i + 1 == lines.size() ? 100 : 0) << "straight on: no corner delay; shut at the end";
    }
    // A step-marking pen splits at its step and takes its step delay per segment.
    MarkerRig steps;
    steps.penEdit([](PenParam& p) {
        p.stepMark.bEnable = true;
        p.stepMark.stepLen = 0.5f;
        p.stepMark.stepDelay = 100;
    });
    ASSERT_EQ(steps.run({pathItem({{0, 0}, {2, 0}})}), 0u);
    const std::vector<Move> stepped = parsed(steps.lines());
    ASSERT_EQ(stepped.size(), 4u);
    EXPECT_EQ(stepped[1].time, 100);
}

TEST(DataMarkerGeometry, OnlyTheFirstPolylineAfterInitMustJump) {
    MarkerRig rig;
    const MarkDataList items = {pathItem({{0, 0}, {1, 0}}), pathItem({{1.01, 0}, {2, 0}}),
                                pathItem({{5, 5}, {6, 5}})};
    ASSERT_EQ(rig.run(items), 0u);
    const std::vector<Move> jumps = parsed(rig.jumps());
    ASSERT_EQ(jumps.size(), 2u) << "the second polyline starts 0.01 mm away: bridged by its first line";
    EXPECT_EQ(jumps[0].x, 0);
    EXPECT_EQ(jumps[1].x, 5);
    EXPECT_EQ(parsed(rig.lines())[1].x, 2) << "the bridging line runs from where the first ended";

    // A new job starts with a jump even where the last one ended.
    ASSERT_EQ(rig.run({pathItem({{6, 5}, {7, 5}})}), 0u);
    EXPECT_EQ(rig.jumps().size(), 1u);
}

TEST(DataMarkerGeometry, SharpCornersAreCutWithLeadInAndLeadOut) {
    const double h = 5 * std::sqrt(3.0);  // (0,0) (10,0) (5,h): a 60° corner at (10,0)
    struct Case {
        float interruptAngle;
        std::vector<std::pair<double, double>> jumps;
    };
    const Case cases[] = {
        {0, {{-0.5, 0}, {0, 0}, {4.75, h + 0.5 * std::sqrt(3.0) / 2}}},
        {90, {{-0.5, 0}, {0, 0}, {10.5, 0}, {10.25, -0.25 * std::sqrt(3.0)}, {10, 0}, {4.75, h + 0.25 * std::sqrt(3.0)}}},
    };
    for (const Case& c : cases) {
        MarkerRig rig;
        rig.penEdit([&](PenParam& p) {
            p.optFocus.bEnable = true;
            p.optFocus.interrupAngle = c.interruptAngle;
            p.optFocus.startLen = 0.5f;
            p.optFocus.endLen = 0.5f;
        });
        ASSERT_EQ(rig.run({pathItem({{0, 0}, {10, 0}, {5, h}})}), 0u);
        const std::vector<Move> jumps = parsed(rig.jumps());
        ASSERT_EQ(jumps.size(), c.jumps.size()) << c.interruptAngle;
        for (size_t i = 0; i < jumps.size(); ++i) {
            EXPECT_NEAR(jumps[i].x, c.jumps[i].first, 1e-4) << c.interruptAngle << " jump " << i;
            EXPECT_NEAR(jumps[i].y, c.jumps[i].second, 1e-4) << c.interruptAngle << " jump " << i;
        }
    }
}

TEST(DataMarkerGeometry, DotsAndDwells) {
    // Pulse dots: 10 pulses at 30 kHz dwell 3330 µs on every point of the split polyline.
    MarkerRig pulses;
    pulses.penEdit([](PenParam& p) {
        p.pulsePoint.bEnable = true;
        p.pulsePoint.pulsePerPoint = 10;
        p.laserFreq = 30;
    });
    ASSERT_EQ(pulses.run({pathItem({{0, 0}, {2, 0}})}), 0u);
    EXPECT_EQ(pulses.rec->calls("lineRel"), (std::vector<std::string>{"lineRel(0,0,0,3330)", "lineRel(0,0,0,3330)"}));
    EXPECT_EQ(pulses.jumps().size(), 2u);

    // A dot path dwells the pen's point time, in pieces of 50,000 µs.
    for (int dwell : {120000, 100000}) {
        MarkerRig dots;
        dots.penEdit([&](PenParam& p) { p.pointTime = dwell; });
        ASSERT_EQ(dots.run({pathItem({{1, 1}}, 0, DataMarker::kDotPath)}), 0u);
        std::vector<std::string> expected{"lineRel(0,0,0,50000)", "lineRel(0,0,0,50000)"};
        if (dwell == 120000) expected.push_back("lineRel(0,0,0,20000)");
        EXPECT_EQ(dots.rec->calls("lineRel"), expected) << dwell;
    }
}

TEST(DataMarkerGeometry, WobbleAndPathsOfOtherKinds) {
    MarkerRig plain, wobbled, tooFine;
    wobbled.penEdit([](PenParam& p) {
        p.wobble.bEnable = true;
        p.wobble.wobbleSpace = 0.5f;
    });
    tooFine.penEdit([](PenParam& p) {
        p.wobble.bEnable = true;
        p.wobble.wobbleSpace = 0.0001f;
    });
    const MarkDataList items = {pathItem({{0, 0}, {4, 0}})};
    ASSERT_EQ(plain.run(items), 0u);
    ASSERT_EQ(wobbled.run(items), 0u);
    ASSERT_EQ(tooFine.run(items), 0u);
    EXPECT_EQ(plain.lines().size(), 2u);
    EXPECT_GT(wobbled.lines().size(), 8u) << "loops along the line";
    EXPECT_TRUE(tooFine.lines().empty()) << "a wobble space below 0.001 mm marks nothing";

    // A path of another kind (a frame-only type) is passed over; the pass goes on.
    MarkerRig other;
    ASSERT_EQ(other.run({pathItem({{0, 0}, {9, 9}}, 0, 16), pathItem({{1, 1}, {2, 1}})}), 0u);
    EXPECT_EQ(other.lines(), (std::vector<std::string>{"lineAbs(2,1,500,100)"}));
}

// A fill without its edge keeps the outline as a hidden path: every filled piece has one, so it
// is passed over without a word, while a kind the marker does not know is still reported.
TEST(DataMarkerGeometry, AFillsHiddenOutlineIsPassedOverQuietly) {
    MarkerRig rig;
    {
        testing_fakes::LogCapture log;
        ASSERT_EQ(rig.run({pathItem({{0, 0}, {9, 9}}, 0, DataMarker::kHiddenOutlinePath), pathItem({{1, 1}, {2, 1}})}), 0u);
        EXPECT_EQ(rig.lines(), (std::vector<std::string>{"lineAbs(2,1,500,100)"}));
        EXPECT_EQ(log.text().find("Invalid path type"), std::string::npos) << log.text();
    }
    testing_fakes::LogCapture log;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {9, 9}}, 0, 16)}), 0u);
    EXPECT_NE(log.text().find("Invalid path type:16"), std::string::npos);
}

// Grey dots take the power the map gives their grey level; a dot at power 0 is left out. A
// preview traces every dot without touching the power.
TEST(DataMarkerImages, DotsAtTheirMappedPower) {
    MarkDataInfoImage image;
    image.dotMode = true;
    image.dotTime = 50;
    image.powerMapEnable = true;
    MarkData picture = pathItem({{0, 0}, {0.1, 0}, {0.2, 0}}, 0, DataMarker::kDotPath);
    picture.units[0].paths[0].points[0].gray = 0;    // black: 100 % of the pen's 60 %
    picture.units[0].paths[0].points[1].gray = 127;  // 50.2 %: 30
    picture.units[0].paths[0].points[2].gray = 255;  // white: 0, left out
    picture.info.setExtParam(image);

    MarkerRig rig;
    // Power changes of the dots; a pen's own parameters set its power too, as power(-1).
    auto dotPowers = [&] {
        std::vector<std::string> out = rig.rec->calls("power");
        out.erase(std::remove(out.begin(), out.end(), "power(-1)"), out.end());
        return out;
    };
    ASSERT_EQ(rig.run({picture}), 0u);
    EXPECT_EQ(dotPowers(), (std::vector<std::string>{"power(30)", "power(0)"}));
    EXPECT_EQ(rig.rec->calls("lineRel"), (std::vector<std::string>{"lineRel(0,0,0,50)", "lineRel(0,0,0,50)"}));

    rig.board([](TolmParam& t) { t.redParam.outlineType = 1; });
    MarkCtrlData red = MarkRig::job(1);
    red.bRedLightMark = true;
    ASSERT_EQ(rig.run({picture}, red), 0u);
    EXPECT_TRUE(dotPowers().empty());
    EXPECT_EQ(rig.rec->calls("jumpAbs").size(), 3u) << "every dot traced";

    MarkData noRecord = picture;
    noRecord.info.setExtParam(MarkDataInfo(kInfoImage, L""));
    EXPECT_EQ(rig.run({noRecord}), markerr::kNoImageRecord);
}

// A pen marks its paths and pictures as many times as its count says; red light traces each
// once, whatever the pen's count.
TEST(DataMarkerImages, RepeatsFollowThePenExceptInRedLight) {
    MarkDataInfoImage image;
    image.dotMode = true;
    image.dotTime = 50;
    MarkData picture = pathItem({{0, 0}, {0.1, 0}, {0.2, 0}}, 0, DataMarker::kDotPath);
    picture.info.setExtParam(image);
    const MarkData line = pathItem({{0, 0}, {5, 0}}, 0);
    struct Case {
        const char* name;
        const MarkData* item;
        int count;
        bool red;
        const char* call;  // what a pass sends: a line per dot, or per part of the 5 mm line
        size_t perPass;
        size_t passes;
    };
    // Red light traces the line with jumps: one to its start and one per part.
    const Case cases[] = {
        {"a picture, count 1", &picture, 1, false, "lineRel", 3, 1},
        {"a picture, count 3", &picture, 3, false, "lineRel", 3, 3},
        {"a picture in red light, count 3", &picture, 3, true, "jumpAbs", 3, 1},
        {"a path, count 3", &line, 3, false, "lineAbs", 3, 3},
        {"a path in red light, count 3", &line, 3, true, "jumpAbs", 4, 1},
    };
    for (const Case& c : cases) {
        MarkerRig rig;
        rig.board([](TolmParam& t) { t.redParam.outlineType = 1; });  // red light traces the content
        rig.penEdit([&c](PenParam& p) { p.markCount = c.count; });
        MarkCtrlData job = MarkRig::job(1);
        job.bRedLightMark = c.red;
        ASSERT_EQ(rig.run({*c.item}, job), 0u) << c.name;
        EXPECT_EQ(rig.rec->calls(c.call).size(), c.perPass * c.passes) << c.name;
    }
}

TEST(DataMarkerPens, SwitchesOnlyWhenThePenChanges) {
    MarkerRig rig;
    rig.penEdit([](PenParam& p) { p.bEnable = p.penId != 3; });
    const MarkDataList items = {pathItem({{0, 0}, {1, 0}}, 1), pathItem({{0, 1}, {1, 1}}, 1),
                                pathItem({{0, 2}, {1, 2}}, 3), pathItem({{0, 3}, {1, 3}}, 2),
                                pathItem({{0, 4}, {1, 4}}, 2)};
    ASSERT_EQ(rig.run(items), 0u);
    EXPECT_EQ(rig.rec->calls("penPara"), (std::vector<std::string>{"penPara(1)", "penPara(2)"}))
        << "the same pen twice is sent once; a disabled pen is never sent";
    for (const Move& line : parsed(rig.lines())) EXPECT_NE(line.y, 2) << "the disabled pen's path is not marked";
    EXPECT_EQ(rig.lines().size(), 4u);

    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}}, 2)}), 0u);
    EXPECT_EQ(rig.rec->calls("penPara"), (std::vector<std::string>{"penPara(2)"})) << "each job sends its first pen";
}

TEST(DataMarkerPens, MissingPensAndPensWithoutSpeedEndTheJob) {
    struct Case {
        const char* name;
        std::function<void(PenParam&)> edit;
        uint8_t pen;
        SdkError expected;
    };
    const Case cases[] = {
        {"a pen id the table lacks", [](PenParam&) {}, 40, markerr::kPenNotFound},
        {"a run speed of 0", [](PenParam& p) { p.runSpeed = 0; }, 1, err::kIllegalParam},
        {"a negative jump speed", [](PenParam& p) { p.jumpSpeed = -1; }, 1, err::kIllegalParam},
        {"an infinite run speed", [](PenParam& p) { p.runSpeed = std::numeric_limits<float>::infinity(); }, 1,
         err::kIllegalParam},
        {"an infinite jump speed", [](PenParam& p) { p.jumpSpeed = std::numeric_limits<float>::infinity(); }, 1,
         err::kIllegalParam},
        {"a run speed without a value", [](PenParam& p) { p.runSpeed = std::nanf(""); }, 1, err::kIllegalParam},
    };
    for (const Case& c : cases) {
        MarkerRig rig;
        rig.penEdit(c.edit);
        rig.events.clear();
        EXPECT_EQ(rig.run({pathItem({{0, 0}, {30, 0}}, c.pen)}), c.expected) << c.name;
        EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:" + hex(c.expected)})) << c.name;
        EXPECT_TRUE(rig.lines().empty()) << c.name;
    }
    // A disabled pen is never used to mark, so its speeds do not matter.
    MarkerRig unused;
    unused.penEdit([](PenParam& p) {
        if (p.penId == 5) {
            p.bEnable = false;
            p.runSpeed = 0;
        }
    });
    EXPECT_EQ(unused.run({pathItem({{0, 0}, {30, 0}}, 5), pathItem({{0, 1}, {3, 1}}, 1)}), 0u);
}

// The pen-switch hook is asked before every switch and can refuse it.
TEST(DataMarkerPens, TheSwitchHookCanRefuse) {
    struct Hook : MarkPenSwitchEvent {
        SdkError onPenSwitch(MarkControl*, const PenParam& current, const PenParam& next) override {
            switches.push_back(std::to_string(current.penId) + ">" + std::to_string(next.penId));
            return next.penId == 2 ? 0x4321 : 0;
        }
        std::vector<std::string> switches;
    };
    MarkerRig rig;
    auto hook = std::make_shared<Hook>();
    rig.ctrl->SetMarkPenSwitchEvent(hook);
    EXPECT_EQ(rig.run({pathItem({{0, 0}, {1, 0}}, 1), pathItem({{0, 1}, {1, 1}}, 2)}), 0x4321u);
    EXPECT_EQ(hook->switches, (std::vector<std::string>{"-1>1", "1>2"}));
    EXPECT_EQ(rig.rec->calls("penPara"), (std::vector<std::string>{"penPara(1)"}));
}

TEST(DataMarkerItems, DelaysOutputsAndUnknownItems) {
    MarkDataInfoTimer timer;
    timer.delay = 5;
    MarkDataInfoGpo pulse;
    pulse.output.index = 3;
    pulse.output.pulse = true;
    pulse.output.pulseTime = 7;
    MarkDataInfoGpo badOutput;
    badOutput.output.index = -1;
    MarkDataInfoTimer negative;
    negative.delay = -5;

    MarkerRig rig;
    ASSERT_EQ(rig.run({specialItem(timer), specialItem(pulse), specialItem(negative)}), 0u);
    EXPECT_TRUE(rig.rec->called("delay(5000)"));
    EXPECT_TRUE(rig.rec->called("sendGpoPar(3,1,7)"));
    EXPECT_TRUE(rig.rec->called("delay(0)")) << "a negative delay waits for nothing, not for hours";
    EXPECT_EQ(rig.run({specialItem(badOutput)}), err::kIllegalParam);
    EXPECT_EQ(rig.run({specialItem(MarkDataInfo(kInfoUnknown, L""))}), markerr::kBadSpecialType);

    // A red-light preview (tracing contours) and a simulation skip every special item.
    rig.board([](TolmParam& t) { t.redParam.outlineType = 1; });
    MarkCtrlData red = MarkRig::job(1);
    red.bRedLightMark = true;
    EXPECT_EQ(rig.run({specialItem(timer), specialItem(MarkDataInfo(kInfoUnknown, L""))}, red), 0u);
    EXPECT_FALSE(rig.rec->called("delay(5000)"));
    MarkCtrlData simulated = MarkRig::job(1);
    simulated.bSimulateMark = true;
    EXPECT_EQ(rig.run({specialItem(MarkDataInfo(kInfoUnknown, L""))}, simulated), 0u);
}

TEST(DataMarkerItems, AnInputWaitShowsItsStateUntilTheInputsMatch) {
    MarkerRig rig;
    MarkDataInfoGpi wait;
    GpiPar in;
    in.bEnable = true;
    in.index = 2;
    in.bLevel = true;
    wait.input.inputs = {in};
    wait.input.showMessage = 1;
    wait.input.message = "load the part";
    rig.card.setPorts(0, 0);
    rig.events.clear();
    ASSERT_EQ(rig.run({specialItem(wait), pathItem({{0, 0}, {1, 0}})}, MarkRig::job(1, true)), 0u);
    ASSERT_TRUE(waitFor([&] { return !rig.events.matching("state:3").empty(); }));
    EXPECT_EQ(rig.events.matching("state:3"), (std::vector<std::string>{"state:3<5 load the part"}));
    rig.card.setPorts(1u << 2, 0);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.events.matching("state:5<3").size(), 1u);
    EXPECT_EQ(rig.lines().size(), 1u) << "marking goes on after the wait";
    EXPECT_TRUE(rig.events.matching("error").empty());

    // Inputs that already match: no waiting state at all.
    rig.events.clear();
    ASSERT_EQ(rig.run({specialItem(wait)}), 0u);
    EXPECT_TRUE(rig.events.matching("state:3").empty());

    // Offline, the card waits itself: mask, levels and the filter go into the stored job.
    MarkCtrlData offline = MarkRig::job(1);
    offline.bOnline = false;
    ASSERT_EQ(rig.run({specialItem(wait)}, offline), 0u);
    EXPECT_EQ(rig.rec->calls("markInport"), (std::vector<std::string>{"markInport(4,4,10,0)"}));
}

// Absolute axis moves go by the difference to the axis position since its last homing; each
// controller keeps its own positions.
TEST(DataMarkerItems, AxisMovesKeepTheirReferencePerController) {
    auto axisItem = [](float distance, bool relative, bool homing) {
        MarkDataInfoAxis a;
        a.axis.axisId = 1;
        a.axis.distance = distance;
        a.axis.relative = relative;
        a.axis.homing = homing;
        return specialItem(a);
    };
    auto withAxis = [](MarkerRig& r) {
        r.board([](TolmParam& t) {
            ExtAxisPar axis;
            axis.setting.axisId = 1;  // 10,000 pulses per 10 mm
            axis.setting.zeroEnable = true;
            t.axParArray = {axis};
        });
    };
    MarkerRig a, b;
    withAxis(a);
    withAxis(b);
    ASSERT_EQ(a.run({axisItem(5, false, false), axisItem(5, false, false), axisItem(1, true, false)}), 0u);
    EXPECT_EQ(a.rec->calls("axisPulse"),
              (std::vector<std::string>{"axisPulse(1,0,5000,0)", "axisPulse(1,0,0,0)", "axisPulse(1,0,1000,0)"}));
    ASSERT_EQ(b.run({axisItem(5, false, false)}), 0u);
    EXPECT_EQ(b.rec->calls("axisPulse"), (std::vector<std::string>{"axisPulse(1,0,5000,0)"}))
        << "another card's axis 1 has its own position";
    ASSERT_EQ(a.run({axisItem(2, false, false)}), 0u);
    EXPECT_EQ(a.rec->calls("axisPulse"), (std::vector<std::string>{"axisPulse(1,0,4000,1)"}))
        << "from 6 mm back to 2 mm, the next job still knows where the axis is";
    ASSERT_EQ(a.run({axisItem(0, false, true), axisItem(5, false, false)}), 0u);
    const std::vector<std::string> homed = a.rec->calls("axisPulse");
    ASSERT_EQ(homed.size(), 2u);
    EXPECT_EQ(homed[1], "axisPulse(1,0,5000,0)") << "homing resets the reference";

    MarkDataInfoAxis missing;
    missing.axis.axisId = 7;
    EXPECT_EQ(a.run({specialItem(missing)}), err::kIllegalParam);
    a.board([](TolmParam& t) { t.axParArray[0].setting.screwPitch = 0; });
    EXPECT_EQ(a.run({axisItem(5, false, false)}), err::kIllegalParam) << "no pulse count without a screw pitch";
}

TEST(DataMarkerRedLight, AnOutlinePreviewTracesTheFrameWithPenZero) {
    MarkerRig rig;
    rig.board([](TolmParam& t) { t.markParam.markLineMaxLen = 100; });  // one line per side
    MarkCtrlData red = MarkRig::job(1);
    red.bRedLightMark = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {10, 5}}, 3), pathItem({{2, 1}, {4, 1}}, 4)}, red), 0u);
    EXPECT_EQ(rig.rec->calls("penPara"), (std::vector<std::string>{"penPara(0)"}));
    const std::vector<Move> moves = parsed(rig.jumps());  // an outer red source draws lines as jumps
    ASSERT_EQ(moves.size(), 5u);
    const std::pair<double, double> frame[] = {{0, 5}, {10, 5}, {10, 0}, {0, 0}, {0, 5}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(moves[i].x, frame[i].first);
        EXPECT_EQ(moves[i].y, frame[i].second);
    }
    EXPECT_TRUE(rig.lines().empty());
}

// A point the executor cannot map fails the job with a code; nothing reaches the card for it.
TEST(DataMarkerRefusals, APointWithoutAPlaceFailsTheJob) {
    MarkerRig rig;
    rig.events.clear();
    const double nan = std::nan("");
    EXPECT_EQ(rig.run({pathItem({{0, 0}, {1, 0}}), pathItem({{nan, 3}, {4, 4}})}), markerr::kExecutorFailed);
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300003"}));
    EXPECT_TRUE(rig.rec->called("refused"));
    EXPECT_EQ(rig.lines().size(), 1u) << "the item after the refused point is not marked";
    // Whatever reached the card is a point the executor accepted (the stop drops the rest).
    std::vector<std::string> accepted = rig.rec->calls();
    for (size_t i = accepted.size(); i-- > 1;)
        if (accepted[i] == "refused") accepted.erase(accepted.begin() + ptrdiff_t(i - 1), accepted.begin() + ptrdiff_t(i + 1));
    const std::vector<CardMotion> allowed = expectedMotions(accepted, *rig.ctrl->getTolmParam(), 1, true);
    const std::vector<CardMotion> received = cardMotions(rig.card.blockCommands(), true);
    EXPECT_FALSE(received.empty());
    for (const CardMotion& m : received)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), m), allowed.end()) << m;
}

// A pen the executor refuses (a frequency without a value, a power out of range) ends the job
// with the code and one error event: nothing after it is marked with the previous laser
// settings.
TEST(DataMarkerRefusals, ARefusedPenEndsTheJob) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(PenParam&)> edit;
    };
    const Case cases[] = {
        {"frequency NaN", [](PenParam& p) { p.laserFreq = std::nanf(""); }},
        {"frequency +inf", [inf](PenParam& p) { p.laserFreq = inf; }},
        {"frequency -inf", [inf](PenParam& p) { p.laserFreq = -inf; }},
        {"power 1000", [](PenParam& p) { p.laserPower = 1000; }},
        {"power INT_MIN", [](PenParam& p) { p.laserPower = std::numeric_limits<int32_t>::min(); }},
    };
    for (const Case& c : cases) {
        MarkerRig rig;
        rig.penEdit([&](PenParam& p) {
            if (p.penId == 2) c.edit(p);
        });
        rig.events.clear();
        const MarkDataList items = {pathItem({{0, 0}, {1, 0}}, 1), pathItem({{0, 2}, {1, 2}}, 2),
                                    pathItem({{0, 3}, {1, 3}}, 1)};
        EXPECT_EQ(rig.run(items), markerr::kExecutorFailed) << c.name;
        EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300003"})) << c.name;
        const std::vector<std::string> calls = rig.rec->calls();
        const auto refused = std::find(calls.begin(), calls.end(), "penPara(2)");
        ASSERT_NE(refused, calls.end()) << c.name;
        for (auto it = refused; it != calls.end(); ++it)
            EXPECT_NE(it->compare(0, 4, "line"), 0) << c.name << ": " << *it << " after the refused pen";
        EXPECT_EQ(rig.lines().size(), 1u) << c.name;
    }
}

// A vertex without a place next to a corner: its corner delay is held at what a command holds
// (it was INT_MAX, and the duration plus the delay overflowed), and the vertex fails the job.
TEST(DataMarkerRefusals, ACornerBesideAPointWithoutAPlaceDoesNotOverflow) {
    MarkerRig rig;
    rig.penEdit([](PenParam& p) {
        p.bChangeCornerDelay = true;
        p.cornerDelay = 100;
    });
    rig.events.clear();
    const double nan = std::nan("");
    EXPECT_EQ(rig.run({pathItem({{0, 0}, {1, 0}, {nan, nan}, {2, 2}})}), markerr::kExecutorFailed);
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300003"}));
    for (const Move& line : parsed(rig.lines())) EXPECT_LE(line.delay, 65535);
    EXPECT_GE(rig.ctrl->getMarkStateData().pieceTime, 0) << "the time accounting did not wrap";
}

}  // namespace
