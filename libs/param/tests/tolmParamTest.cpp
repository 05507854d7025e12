// Controller configuration record: members that fail keep what they had while the others
// are read, the fly settings must be present though nothing is read from them, and the
// extension holder travels with the record but never into the file.
#include "param/tolmParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;
using nlohmann::ordered_json;

namespace {

// An extension record of a layer above.
struct BoardExtension : ExtParam {
    int32_t level = 0;
    // The copy constructor carries level along, and the new object belongs to the caller. Copying
    // through an ExtParam pointer needs this to keep the derived type.
    ExtParam* clone() const override { return new BoardExtension(*this); }
    SdkError load(const SeriObject& obj) override { return obj.get("level", level); }
    SdkError save(SeriObject& obj) const override { return obj.set("level", level); }
};

// The cast is unchecked: the holder must be filled, and with a BoardExtension, before this is
// called.
int32_t extensionLevel(const TolmParam& t) { return static_cast<const BoardExtension*>(t.extParams.get())->level; }

// Gives the members values that differ from the defaults, so a member that load skipped can be
// told from one it read.
TolmParam changedBoard() {
    TolmParam t;
    t.laserParam.laserType = kLaserQCW;
    t.laserParam.qcwPar.daDelay = 12.f;
    t.galvoParam.galvoSize = 200.0;
    t.galvoParam.setResolution(1 << 20);
    t.markParam.heartTime = 7;
    t.redParam.speed = 10.f;
    t.ioParam.triggerMarkGpi.index = 3;
    t.axParArray[1].setting.bRotAxis = true;
    t.flyParam.refSpeed = 2.f;
    return t;
}

}  // namespace

TEST(TolmParamLoad, FailedMembersKeepTheirValuesAndTheRestIsRead) {
    const TolmParam changed = changedBoard();
    ordered_json full = ordered_json::parse(saved(changed));

    struct Case {
        const char* name;
        const char* drop;  // member left out of the object
        std::vector<SdkError> codes;
    };
    const Case cases[] = {
        {"without the laser the laser stays, the rest is read", "laserParam", {err::kJsonKeyAbsent}},
        {"without the axes the axes stay", "axParArray", {err::kJsonKeyAbsent}},
        {"a missing fly object is a failure of its own", "flyParam", {err::kJsonKeyAbsent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so each case lacks exactly one member.
        ordered_json input = full;
        input.erase(c.drop);
        TolmParam t;
        testing_fakes::ScriptedErrorHandler handler;
        EXPECT_EQ(t.load(parse(input.dump())), 0u);
        // The list is compared as a whole, so one missing member must raise one code and cause no
        // further failures.
        EXPECT_EQ(handler.codes(), c.codes);

        // Starts from the saved record and puts the default back where the member was dropped. The
        // fly settings go back to their defaults in all cases: refSpeed 2 was set before saving,
        // but load does not bring it back.
        TolmParam expected = changed;
        if (std::string(c.drop) == "laserParam") expected.laserParam = LaserParam{};
        if (std::string(c.drop) == "axParArray") expected.axParArray = TolmParam{}.axParArray;
        expected.flyParam = FlyParam{};  // never stored
        EXPECT_TRUE(t == expected) << saved(t);
        // Half of the resolution set in changedBoard: 1 << 20 is 1048576, its half 524288. It has
        // to hold after loading too.
        EXPECT_EQ(t.galvoParam.nHalfRange, 1 << 19);
    }
}

TEST(TolmParamLoad, AbortAtAMemberStopsTheRecord) {
    ordered_json input = ordered_json::parse(saved(changedBoard()));
    // The key is present but holds a string, so the failure is a type mismatch and not an absent
    // key. The input has 10 as red speed, so 3000 below shows that reading stopped first.
    input["markParam"] = "not an object";
    TolmParam t;
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    EXPECT_EQ(t.load(parse(input.dump())), err::kJsonTypeMismatch);
    EXPECT_EQ(t.galvoParam.galvoSize, 200.0) << "members before it are read";
    EXPECT_EQ(t.redParam.speed, 3000.f) << "members after it keep their values";
}

TEST(TolmParamExtension, TravelsWithTheRecordButNotIntoTheFile) {
    TolmParam t;
    BoardExtension ext;
    ext.level = 5;
    t.extParams.setExtParam(ext);

    const std::string text = saved(t);
    // The text equals that of a default record, so the extension left no trace in it.
    EXPECT_EQ(text, saved(TolmParam{}));
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    // Loading a text without any extension must leave the one already held in place, with level 5.
    EXPECT_EQ(t.load(parse(text)), 0u);
    ASSERT_FALSE(t.extParams.empty());
    EXPECT_EQ(extensionLevel(t), 5);

    // Copies own their own extension record.
    TolmParam copy = t;
    static_cast<BoardExtension*>(copy.extParams.get())->level = 9;
    EXPECT_EQ(extensionLevel(t), 5);
    // Assignment copies as well: t takes over level 9 but holds a different object, so later
    // changes to one do not reach the other.
    t = copy;
    EXPECT_EQ(extensionLevel(t), 9);
    EXPECT_NE(t.extParams.get(), copy.extParams.get());
}
