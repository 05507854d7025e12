// Stored defaults: records with an entry in the default-parameter document start from it,
// over their built-in values; records without one keep the built-in values.
#include "param/anchor.h"
#include "param/arrayParam.h"
#include "param/dataRecordParam.h"
#include "param/defaultParamMgr.h"
#include "param/fillParam.h"

#include "recordTestSupport.h"
#include "testFiles.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

// A loaded default-parameter document in a scratch folder for the life of the object.
class StoredDefaults {
public:
    // Drops any document still loaded before loading its own, so entries cannot leak in from
    // elsewhere. Nothing here writes defaults.cfg first, and load is still expected to return 0.
    // The folder member already exists when this body runs.
    StoredDefaults() {
        DefaultParamMgr::unload();
        EXPECT_EQ(DefaultParamMgr::load(param::InitParam{m_dir.file("defaults.cfg")}), 0u);
    }
    // The body of a destructor runs before its members are destroyed, so the document is unloaded
    // while its folder still exists.
    ~StoredDefaults() { DefaultParamMgr::unload(); }
    // A failed ASSERT leaves only this function, not the calling test, which then goes on without
    // the entry.
    void set(const char* key, const std::string& json) {
        auto mgr = DefaultParamMgr::instance();
        ASSERT_TRUE(mgr);
        EXPECT_EQ(mgr->setDefaultValue(key, parse(json)), 0u);
    }

private:
    param_test::ScratchFolder m_dir;
};

}  // namespace

TEST(StoredDefaults, NewRecordsStartFromTheirEntries) {
    testing_fakes::ScriptedErrorHandler handler;  // entries may hold only some keys
    StoredDefaults defaults;

    // Without entries: the built-in values.
    EXPECT_EQ(saved(FillLayerParam()), canonical(readData("fill.json"), "FillLayerParam"));
    EXPECT_EQ(saved(ArrayParam()), canonical(readData("arrays.json"), "ArrayParam"));

    // Takes a complete record and changes three keys, so the untouched clipType must still come
    // out as 4.
    auto layer = nlohmann::ordered_json::parse(canonical(readData("fill.json"), "FillLayerParam"));
    layer["fillType"] = 5;
    layer["fillSpace"] = 0.2;
    layer["penID"] = 3;
    // The number in a key is the length of the type name after it: FillLayerParam has 14 letters,
    // AnchorPoint 11. GCC and Clang spell typeid names the same way.
    defaults.set("14FillLayerParam", layer.dump());
    defaults.set("14RectArrayParam", R"({"rowCount":5})");
    defaults.set("11AnchorPoint", R"({"type":0,"point":{"x":1.5,"y":-2.0}})");
    defaults.set("15DataRecordParam", R"({"writeToFile":true,"filePath":"marked.txt"})");

    // No load is called: the entries take effect during construction, also for records held inside
    // another one.
    const FillParam fill;
    for (const FillLayerParam& l : fill.layer) {
        EXPECT_EQ(l.fillType, 5);
        EXPECT_EQ(l.fillSpace, 0.2);
        EXPECT_EQ(l.penID, 3);
        EXPECT_EQ(l.clipType, 4);
    }
    EXPECT_FALSE(fill.enableEdge) << "the fill settings themselves read no entry";

    const ArrayParam array;
    // The entry holds rowCount alone, so colCount 2 and the row distance 10.0 are the built-in
    // values showing through.
    EXPECT_EQ(array.rect.rowCount, 5);
    EXPECT_EQ(array.rect.colCount, 2);
    EXPECT_EQ(array.rect.rowDistIncrease, 10.0);
    EXPECT_EQ(RectArrayParam().rowCount, 5);
    EXPECT_EQ(array.circular.count, 1) << "circular settings have no entry";

    const AnchorPoint anchor;
    EXPECT_EQ(anchor.type, kAnchorTopLeft);
    EXPECT_EQ(anchor.point.x, 1.5);
    EXPECT_EQ(anchor.point.y, -2.0);

    const DataRecordParam record;
    EXPECT_TRUE(record.writeToFile);
    EXPECT_EQ(record.filePath, "marked.txt");
    EXPECT_TRUE(record.writeAfterMark);
    EXPECT_EQ(record.resetTime.hour(), 8);
}

TEST(StoredDefaults, WithoutTheDocumentRecordsKeepTheirBuiltInValues) {
    DefaultParamMgr::unload();
    // The abort answer would turn any failing key into an error, and the empty code list at the
    // end shows that construction asked nothing.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    EXPECT_EQ(saved(FillParam()), canonical(readData("fill.json"), "FillParam"));
    EXPECT_EQ(saved(AnchorPoint()), canonical(readData("arrays.json"), "AnchorPoint"));
    EXPECT_TRUE(handler.codes().empty());
}
