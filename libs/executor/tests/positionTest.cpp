// Points without a place in the field, sent through the network transport to the simulated card:
// whatever the mark type, form or generation, the call fails and nothing reaches the card.
#include "executor/calibFunc.h"
#include "executor/executor.h"
#include "param/markCtrlData.h"
#include "param/tolmParam.h"

#include "netRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// NaN compares unequal to everything, itself included, so a plain range test written as "below
// minimum or above maximum" lets it pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using PositionCall = std::function<bool(Executor&, const TolmParam&, PointD, const MarkCtrlData&)>;

// One way to send a point, with the name that SCOPED_TRACE prints when a check in the nested loops
// fails.
struct Form {
    const char* name;
    PositionCall call;
};

// The relative forms add the point to the last position, so they could spoil that stored position
// as well as the command. The four entries share the same speed and delay arguments and differ
// only in the method called.
const Form kForms[] = {
    {"jump", [](Executor& e, const TolmParam& t, PointD p, const MarkCtrlData& c) {
         return e.gotoPositionAbs(t, p, 10, 0, c);
     }},
    {"relative jump", [](Executor& e, const TolmParam& t, PointD p, const MarkCtrlData& c) {
         return e.gotoPositionRel(t, p, 10, 0, c);
     }},
    {"line", [](Executor& e, const TolmParam& t, PointD p, const MarkCtrlData& c) {
         return e.linetoPositionAbs(t, p, 10, 0, c);
     }},
    {"relative line", [](Executor& e, const TolmParam& t, PointD p, const MarkCtrlData& c) {
         return e.linetoPositionRel(t, p, 10, 0, c);
     }},
};

}  // namespace

TEST(UnmappablePoints, NothingReachesTheCardAndTheCallFails) {
    // Each coordinate is spoiled on its own, so a check of X alone would not pass. 1e308 is finite
    // and gets past a NaN or infinity test, yet no integer coordinate can hold it.
    const PointD badPoints[] = {{kNaN, 5}, {5, kNaN}, {kInf, 0}, {0, kInf}, {-kInf, 1}, {1, -kInf}, {1e308, 0}};
    struct Setup {
        const char* name;
        int32_t markType;
        bool red;
        double redScale;
    };
    // Box correction, the correction file's sign rule, the plain type; and a red-light record whose
    // scale is not a number, which poisons a good point.
    const Setup setups[] = {{"box correction", 0, false, 1},
                            {"file signs", 2, false, 1},
                            {"plain", 150, false, 1},
                            {"plain, red light", 150, true, kNaN},
                            {"box correction, red light", 0, true, kNaN}};
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        NetRig rig(v7);
        // The rig leaves the transfer null when the simulator could not start, and nothing below
        // would work without it.
        ASSERT_TRUE(rig.transfer);
        auto exec = rig.executor();
        // The record is bound to this host's address, which setStartMark needs in order to
        // succeed.
        ASSERT_EQ(exec->init(rig.record(true), false, false), 0);
        ASSERT_TRUE(exec->setStartMark());
        TolmParam tolm;
        MarkCtrlData ctrl;
        // One good point first, so that there is a known position and exactly one command on the
        // card to compare with afterwards.
        ASSERT_TRUE(exec->gotoPositionAbs(tolm, {1, 2}, 10, 0, ctrl));
        ASSERT_TRUE(exec->exeCurCmd(false));
        ASSERT_EQ(rig.card.blockCommands().size(), 1u);
        // Both positions are taken by value, so later calls on the executor cannot change the
        // reference.
        const PointD lastPos = exec->lastPos();
        const PointI lastGalvo = exec->lastGalvo();

        for (const Setup& s : setups) {
            SCOPED_TRACE(s.name);
            ctrl.markType = s.markType;
            ctrl.bRedLightMark = s.red;
            // The scale is written for each setup, which also clears the NaN that a red-light
            // setup left behind.
            tolm.redParam.scale = {s.redScale, 1};
            for (const Form& f : kForms) {
                SCOPED_TRACE(f.name);
                // In the red-light setups the point itself is good and the NaN comes from the
                // record, so one point is enough. The other setups go through the whole list.
                for (PointD p : s.red ? std::vector<PointD>{{3, 4}} : std::vector<PointD>(std::begin(badPoints),
                                                                                          std::end(badPoints))) {
                    EXPECT_FALSE(f.call(*exec, tolm, p, ctrl)) << p.x << ", " << p.y;
                    // The queue was flushed after the good point, so a single byte here would come
                    // from the refused call.
                    EXPECT_EQ(exec->queuedBytes(), 0u);
                    // A NaN stored as the last position would also fail this comparison, because
                    // it equals nothing.
                    EXPECT_EQ(exec->lastPos().x, lastPos.x);
                    EXPECT_EQ(exec->lastPos().y, lastPos.y);
                    EXPECT_EQ(exec->lastGalvo().x, lastGalvo.x);
                    EXPECT_EQ(exec->lastGalvo().y, lastGalvo.y);
                }
            }
        }
        // Flushing now would send anything a refused call had queued, so the count on the card
        // must still be one.
        ASSERT_TRUE(exec->exeCurCmd(false));
        EXPECT_EQ(rig.card.blockCommands().size(), 1u) << "only the good first point reached the card";

        // A relative move afterwards goes on from the last good point.
        ctrl = MarkCtrlData();
        // The last setup left a NaN scale and the red-light flag set; both must be reset or this
        // good move would be refused too.
        tolm.redParam.scale = {1, 1};
        // From the good point (1, 2) the step (1, 0) leads to (2, 2). Had a refused relative move
        // shifted the stored position, the result would differ from the one computed next.
        ASSERT_TRUE(exec->linetoPositionRel(tolm, {1, 0}, 10, 0, ctrl));
        PointI expected{0, 0};
        ASSERT_TRUE(CalibFunc::LP2DPEX(0, {2, 2}, expected, tolm.galvoParam, tolm.redParam, false, nullptr));
        // The stored position already moves on when the command is queued, before the flush below.
        EXPECT_EQ(exec->lastGalvo().x, expected.x);
        ASSERT_TRUE(exec->exeCurCmd(false));
        EXPECT_EQ(rig.card.blockCommands().size(), 2u);
    }
}
