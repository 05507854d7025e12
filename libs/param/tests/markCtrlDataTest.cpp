// Job control data: extension records kept out of the stored form and cloned on copy, and
// the marking context's counting.
#include "param/markCtrlData.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

// The mode record and the shift record live in the job only at run time. Saving leaves them out,
// loading leaves them as they were, and copying the job clones them.
TEST(MarkCtrlData, ExtensionRecordsAreNotStoredAndCopiesAreIndependent) {
    testing_fakes::ScriptedErrorHandler handler;
    MarkCtrlData job;
    job.markType = kMarkAxDiv;
    AxDivCtrlData div;
    div.vDivStep = {1.5f, 2.5f};
    job.extParam.setExtParam(div);
    MRPara shift;
    shift.fDx = 3.0;
    job.mrPara.setExtParam(shift);

    const std::string text = saved(job);
    // An extension record written by mistake would raise the number of top-level keys above 10.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).size(), 10u) << text;
    // Only the mark type changes here. The job now says project while it still holds the axis
    // division record, so after a load the type and the class of the record can disagree.
    EXPECT_EQ(job.load(parse(R"({"markType":20})")), 0u);
    EXPECT_EQ(job.markType, kMarkProject);
    ASSERT_NE(dynamic_cast<AxDivCtrlData*>(job.extParam.get()), nullptr) << "load leaves the mode record";

    MarkCtrlData copy = job;
    auto* copiedDiv = dynamic_cast<AxDivCtrlData*>(copy.extParam.get());
    ASSERT_NE(copiedDiv, nullptr);
    // Growing the copied vector and changing the copied shift must not reach the original, which
    // keeps its 2 steps and its 3.0.
    copiedDiv->vDivStep.push_back(9.0f);
    dynamic_cast<MRPara*>(copy.mrPara.get())->fDx = 7.0;
    EXPECT_EQ(dynamic_cast<AxDivCtrlData*>(job.extParam.get())->vDivStep.size(), 2u);
    EXPECT_EQ(dynamic_cast<MRPara*>(job.mrPara.get())->fDx, 3.0);
}

TEST(MarkCtrlData, EveryModeRecordClonesItsOwnClass) {
    // The list is filled step by step because an initialiser list can only copy its elements, and
    // unique_ptr cannot be copied.
    const std::vector<std::unique_ptr<ExtParam>> records = [] {
        std::vector<std::unique_ptr<ExtParam>> v;
        v.emplace_back(new AxDivCtrlData);
        v.emplace_back(new AxRotTextCtrlData);
        v.emplace_back(new AxAngleCtrlData);
        v.emplace_back(new AxRingCtrlData);
        v.emplace_back(new AxSupRulerCtrlData);
        v.emplace_back(new AxRotMoveCtrlData);
        v.emplace_back(new ProjectCtrlData);
        v.emplace_back(new MRPara);
        return v;
    }();
    for (const auto& r : records) {
        std::unique_ptr<ExtParam> copy(r->clone());
        // On a dereferenced polymorphic pointer typeid gives the class of the object itself. A
        // record that inherited its clone from another class would be caught here even if both
        // saved the same text.
        EXPECT_EQ(typeid(*copy), typeid(*r));
        EXPECT_EQ(saved(*copy), saved(*r));
    }
}

TEST(MarkContext, CountsAndContinuation) {
    MarkCtrlData job;
    job.markCount = 3;
    markContext ctx(job);
    EXPECT_EQ(ctx.sentMarkCount(), 0u);
    // The question comes before each count is added: with 0, 1 and 2 sent the answer is yes, and
    // with 3 of 3 it is no.
    for (unsigned sent = 0; sent < 3; ++sent) {
        EXPECT_TRUE(ctx.shouldContinueMark()) << sent;
        ctx.addSentMarkCount();
    }
    EXPECT_FALSE(ctx.shouldContinueMark()) << "3 of 3 sent";

    MarkCtrlData continuous = job;
    continuous.bContinuousMark = true;
    ctx.setActualMarkedCount(2);
    // Swapping the job data keeps both counters, whereas reset further down takes a new job and
    // clears them.
    ctx.setMarkParams(continuous);
    EXPECT_EQ(ctx.sentMarkCount(), 3u) << "new job data keeps the counts";
    EXPECT_EQ(ctx.actualMarkedCount(), 2u);
    // The count is far above the limit of 3, so only the continuous flag can keep the marking
    // going. It is also too large for a signed 32-bit integer.
    ctx.setSentMarkCount(4000000000u);
    EXPECT_TRUE(ctx.shouldContinueMark());

    MarkCtrlData none;  // markCount 0: finished before the first mark
    ctx.reset(none);
    EXPECT_EQ(ctx.sentMarkCount(), 0u);
    EXPECT_EQ(ctx.actualMarkedCount(), 0u);
    EXPECT_FALSE(ctx.shouldContinueMark());
}

TEST(MarkContext, HoldsItsOwnCopyOfTheJob) {
    MarkCtrlData job;
    // The argument is a temporary that is gone after this statement, so the job has to hold its
    // own clone. The context must clone once more, or the 45 written to the job below would appear
    // in it.
    job.extParam.setExtParam(MRPara{});
    markContext ctx(job);
    dynamic_cast<MRPara*>(job.extParam.get())->fRa = 45.0;
    const auto* held = dynamic_cast<const MRPara*>(ctx.getMarkParam().extParam.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->fRa, 0.0);
}
