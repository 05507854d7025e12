// Extension-axis records: the axis list copies deeply and survives self-assignment and
// moves; the polymorphic records dispatch and destroy through their base.
#include "param/axisParam.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

// Exercises the value semantics of the extension-axis list, the virtual dispatch of its setting
// records and the check that decides whether an axis's speeds can be used. The ownership tests
// build lists with one helper, change or move one copy and compare the result with a copy taken
// beforehand. Two of them go through saved text and back under a scripted handler that answers
// abort. The speed test is a table whose cases each start from default records.
ExtAxisParArray numberedAxes(size_t n) {
    ExtAxisParArray axes(n);
    for (size_t i = 0; i < n; ++i) {
        axes[i].setting.axisId = static_cast<int32_t>(i);
        axes[i].setting.gearRatio = 2.5f;
        axes[i].runData.runSpeed = 40.f;
        axes[i].mvMode = 1;
    }
    return axes;
}

// A setting a layer above might derive, with a member that owns memory.
struct LabelledSetting : AxisSetting {
    // Sixty-four characters are more than the small-string buffer of the common standard libraries
    // holds, so the text lives on the heap and a skipped destructor would show as a leak.
    std::string label = std::string(64, 'a');
    // The base is called by its qualified name; an unqualified call would dispatch to this
    // override again and recurse without end.
    SdkError save(SeriObject& obj) const override {
        SERI_KEY(AxisSetting::save(obj));
        SERI_KEY(obj.set("label", label));
        return 0;
    }
};

}  // namespace

TEST(ExtAxisOwnership, CopiesAreDeepAndIndependent) {
    const ExtAxisParArray original = numberedAxes(2);
    ExtAxisParArray copy = original;
    ASSERT_TRUE(copy == original);
    // The edits touch the setting, the run data, the axis itself and the list's length, so storage
    // shared at any of these levels would show in the original.
    copy[1].setting.limitEnable = true;
    copy[1].runData.bPreciseZero = false;
    copy[1].mvMode = 0;
    copy.emplace_back();
    EXPECT_EQ(original.size(), 2u);
    EXPECT_FALSE(original[1].setting.limitEnable);
    EXPECT_TRUE(original[1].runData.bPreciseZero);
    EXPECT_EQ(original[1].mvMode, 1);

    ExtAxisParArray assigned;
    assigned = original;
    EXPECT_TRUE(assigned == original);
    EXPECT_EQ(saved(assigned), saved(original));
}

TEST(ExtAxisOwnership, SelfAssignmentKeepsTheValues) {
    ExtAxisParArray axes = numberedAxes(3);
    // Taken as a separate copy, because comparing the list with itself would pass even if the
    // assignment had emptied it.
    const ExtAxisParArray before = axes;
    ExtAxisParArray& alias = axes;
    axes = alias;
    EXPECT_TRUE(axes == before);

    // The same check for one element: axis refers to axes[2], so source and target are one object.
    ExtAxisPar& axis = axes[2];
    axis = axes[2];
    EXPECT_TRUE(axis == before[2]);
}

TEST(ExtAxisOwnership, MovedFromListIsEmptyAndUsable) {
    ExtAxisParArray source = numberedAxes(2);
    const ExtAxisParArray expected = source;
    ExtAxisParArray target = std::move(source);
    EXPECT_TRUE(target == expected);

    // Moving the base vector leaves the source empty and valid.
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move)
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    // The load has to grow the emptied list from zero to two axes. The new axes start from
    // defaults, so axisId comes from the text while mvMode is 0, not the 1 it has in expected.
    EXPECT_EQ(source.load(parse(saved(expected))), 0u);
    ASSERT_EQ(source.size(), 2u);
    EXPECT_EQ(source[1].setting.axisId, 1);
    EXPECT_EQ(source[1].mvMode, 0) << "the move mode is not stored";

    // A moved-from axis holds no resources and keeps its values.
    ExtAxisPar axis = expected[1];
    ExtAxisPar taken = std::move(axis);
    EXPECT_TRUE(taken == expected[1]);
    EXPECT_TRUE(axis == expected[1]);  // NOLINT(bugprone-use-after-move)
}

TEST(ExtAxisOwnership, MoveModeSurvivesASaveAndReloadInPlace) {
    ExtAxisParArray axes = numberedAxes(2);
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    // Here both axes exist before the load and are filled in place, so mvMode, which the text does
    // not carry, stays 1 instead of starting again at 0.
    EXPECT_EQ(axes.load(parse(saved(axes))), 0u);
    EXPECT_EQ(axes[0].mvMode, 1);
    EXPECT_EQ(axes[1].mvMode, 1);
}

TEST(ExtAxisOwnership, DerivedSettingsDispatchAndDestroyThroughTheBase) {
    // The static type is the base, so save must be reached by virtual dispatch, and the reset
    // below deletes through AxisSetting, which is defined only with a virtual destructor.
    std::unique_ptr<AxisSetting> setting = std::make_unique<LabelledSetting>();
    SeriObject obj(utils::JsonSave{});
    EXPECT_EQ(setting->save(obj), 0u);
    // The first key shows that the override ran, the second that it still wrote the base's keys.
    EXPECT_TRUE(obj.contains("label"));
    EXPECT_TRUE(obj.contains("gapCompensate"));
    setting.reset();  // the derived member is released (checked by the address sanitizer)
}

// A move's own speeds, or a homing search's (with its precise pass when that is on), each finite
// and positive; the other set does not matter.
TEST(AxisSpeeds, UsableOnlyWhenFiniteAndPositive) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    // The edit receives default records, then NaN and +infinity as its last two arguments. The
    // fields move and homing are the answers expected with the last argument of axisSpeedsUsable
    // false and true.
    struct Case {
        const char* name;
        void (*edit)(AxisSetting&, AxisRunData&, float, float);
        bool move, homing;
    };
    const Case cases[] = {
        {"defaults", [](AxisSetting&, AxisRunData&, float, float) {}, true, true},
        {"run NaN", [](AxisSetting&, AxisRunData& r, float n, float) { r.runSpeed = n; }, false, true},
        {"start +inf", [](AxisSetting&, AxisRunData& r, float, float i) { r.startSpeed = i; }, false, true},
        {"acceleration 0", [](AxisSetting&, AxisRunData& r, float, float) { r.accSpeed = 0; }, false, true},
        {"homing run -inf", [](AxisSetting& s, AxisRunData&, float, float i) { s.zeroRunSpeed = -i; }, true, false},
        {"homing start negative", [](AxisSetting& s, AxisRunData&, float, float) { s.zeroStartSpeed = -1; }, true,
         false},
        {"homing acceleration NaN", [](AxisSetting& s, AxisRunData&, float n, float) { s.zeroAcc = n; }, true, false},
        {"precise pass 0", [](AxisSetting& s, AxisRunData&, float, float) { s.zeroPreciseRunSpeed = 0; }, true, false},
        {"precise pass 0, pass off",
         [](AxisSetting& s, AxisRunData& r, float, float) {
             // The same zero as in the case before, but with bPreciseZero off the precise speed no
             // longer counts for homing.
             s.zeroPreciseRunSpeed = 0;
             r.bPreciseZero = false;
         },
         true, true},
    };
    for (const Case& c : cases) {
        AxisSetting setting;
        AxisRunData run;
        c.edit(setting, run, nan, inf);
        // Both answers are checked for each case, so a bad run speed must also leave homing
        // usable, and the reverse.
        EXPECT_EQ(axisSpeedsUsable(setting, run, false), c.move) << c.name;
        EXPECT_EQ(axisSpeedsUsable(setting, run, true), c.homing) << c.name;
    }
}
