// Library start-up and the default-parameter document: missing and damaged files, a
// second start-up, lookups with and without an entry, and the rewrite on every change.
#include "param/colorMgr.h"
#include "param/defaultParamMgr.h"
#include "param/paramLib.h"
#include "utils/base64Codec.h"

#include <gtest/gtest.h>

#include "testFiles.h"
#include "testing/scriptedErrorHandler.h"

using param_test::LogCapture;
using param_test::readAll;
using param_test::ScratchFolder;
using param_test::writeAll;
using testing_fakes::ScriptedErrorHandler;

namespace {

// A record in the style of those that take their defaults from the document.
struct Anchor {
    int32_t x = 1;
    int32_t y = 2;
    std::string name = "centre";

    SdkError load(const SeriObject& obj) {
        SERI_KEY(obj.get("x", x));
        SERI_KEY(obj.get("y", y));
        SERI_KEY(obj.get("name", name));
        return 0;
    }
    SdkError save(SeriObject& obj) const {
        SERI_KEY(obj.set("x", x));
        SERI_KEY(obj.set("y", y));
        SERI_KEY(obj.set("name", name));
        return 0;
    }
};
// The name is preceded by its length, the form typeid gives a class name under the Itanium C++
// ABI: AnchorPoint has 11 letters, FillParam 9 and RectArrayParam 14.
constexpr const char* kAnchorKey = "11AnchorPoint";

SeriObject entry(const char* json) {
    SeriObject o(utils::JsonSave{});
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(o.parser(json, strlen(json)), 0u);
    return o;
}

class DefaultParamMgrTest : public ::testing::Test {
protected:
    // The managers are process-wide, so they are dropped here even when an ASSERT left the test
    // early; otherwise the next test's load would find them live and keep the old default path.
    void TearDown() override { param::unload(); }
    ScratchFolder m_dir;
};

}  // namespace

TEST_F(DefaultParamMgrTest, MissingFileStartsEmptyAndTheFirstDefaultCreatesIt) {
    utils::path file = m_dir.file("qovdefparam.cfg");
    LogCapture log(m_dir);
    ASSERT_EQ(param::load({file}), 0u);
    EXPECT_FALSE(file.isExist());
    auto mgr = DefaultParamMgr::instance();
    ASSERT_TRUE(mgr);
    ASSERT_TRUE(ColorMgr::instance());

    Anchor a;
    // 99 is not the built-in 1, so a lookup that reset the record would show.
    a.x = 99;
    EXPECT_EQ(DefaultParamMgr::getDefaultValueEx(kAnchorKey, &a), err::kJsonKeyAbsent);
    EXPECT_EQ(a.x, 99) << "no entry leaves the record as it was";

    Anchor chosen;
    chosen.x = 5;
    SeriObject node(utils::JsonSave{});
    ASSERT_EQ(chosen.save(node), 0u);
    ASSERT_EQ(mgr->setDefaultValue(kAnchorKey, std::move(node)), 0u);
    ASSERT_TRUE(file.isExist());
    const std::string bytes = readAll(file);
    // Eight zero bytes are the option word 0, which selects Base64.
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0')) << "written with the default option word";

    SeriDocument onDisk(utils::JsonLoad{});
    ASSERT_EQ(onDisk.readFromFile(file), 0u);
    Anchor fromFile;
    ASSERT_EQ(onDisk.getStruct(kAnchorKey, fromFile), 0u);
    EXPECT_EQ(fromFile.x, 5);

    ASSERT_EQ(mgr->setDefaultValue("9FillParam", entry(R"({"a":1})")), 0u);
    ASSERT_EQ(onDisk.readFromFile(file), 0u);
    EXPECT_TRUE(onDisk.contains(kAnchorKey) && onDisk.contains("9FillParam")) << "the whole document is rewritten";

    const std::string text = log.text();
    size_t first = text.find("defaultParamMgr loaded.");
    EXPECT_NE(first, std::string::npos);
    // The search starts at the first message, so this also checks that the default parameters load
    // before the colours.
    EXPECT_NE(text.find("colorMgr loaded.", first), std::string::npos);
}

TEST_F(DefaultParamMgrTest, DamagedFileIsLoggedAndStartUpGoesOn) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* code;
    };
    // The first case is nine bytes, enough for the eight-byte option word, but its leading 7
    // selects none of the encodings 0 to 3. Three bytes cannot hold the word at all. The last has
    // a good word and good Base64, but its root is an array.
    const Case cases[] = {
        {"damaged envelope", "\x07garbage!", "0x00270001"},
        {"short file", "abc", "0x00230004"},
        {"no JSON object", std::string(8, '\0') + utils::algorithm::base64::encode("[]"), "0x00270001"},
    };
    for (const Case& c : cases) {
        utils::path file = m_dir.file("bad.cfg");
        writeAll(file, c.bytes);
        LogCapture log(m_dir);
        EXPECT_EQ(param::load({file}), 0u) << c.name;
        ASSERT_TRUE(DefaultParamMgr::instance()) << c.name;
        EXPECT_NE(log.text().find("load default param from " + file.getPathA() + " failed, " + c.code), std::string::npos)
            << c.name << "\n" << log.text();
        // A load while the managers are live reads no file, so each round has to unload before the
        // next damaged file can be tried.
        param::unload();
    }
}

TEST_F(DefaultParamMgrTest, SecondLoadWithAnotherPathChangesNothing) {
    utils::path first = m_dir.file("first.cfg"), second = m_dir.file("second.cfg");
    {
        // The second file holds x = 10 under the same key, so the lookup below would succeed if
        // the second load had read it.
        SeriDocument doc(utils::JsonSave{}, "cfg");
        doc.setSeriObject(kAnchorKey, entry(R"({"x":10})"));
        ASSERT_EQ(doc.writeToFile(second, SeriOption()), 0u);
    }
    const std::string secondBefore = readAll(second);
    ASSERT_EQ(param::load({first}), 0u);
    auto mgr = DefaultParamMgr::instance();
    LogCapture log(m_dir);
    ASSERT_EQ(param::load({second}), 0u);
    EXPECT_EQ(DefaultParamMgr::instance(), mgr);
    Anchor a;
    EXPECT_EQ(DefaultParamMgr::getDefaultValueEx(kAnchorKey, &a), err::kJsonKeyAbsent) << "second file not read";

    // first.cfg does not exist yet, as a load alone creates nothing; this write shows which path
    // the manager kept.
    ASSERT_EQ(mgr->setDefaultValue("14RectArrayParam", entry("{}")), 0u);
    EXPECT_TRUE(first.isExist()) << "the default path is still the first one";
    EXPECT_EQ(readAll(second), secondBefore);
    // The capture began after the first load, so these lines come from the second: it logs them
    // though it keeps the manager it found.
    const std::string text = log.text();
    EXPECT_NE(text.find("defaultParamMgr loaded."), std::string::npos);
    EXPECT_NE(text.find("colorMgr loaded."), std::string::npos);
}

TEST_F(DefaultParamMgrTest, PartialEntryOverridesJustItsFields) {
    ScriptedErrorHandler handler(utils::kErrorContinue);
    ASSERT_EQ(param::load({m_dir.file("d.cfg")}), 0u);
    ASSERT_EQ(DefaultParamMgr::instance()->setDefaultValue(kAnchorKey, entry(R"({"y":20,"name":7})")), 0u);
    Anchor a;
    EXPECT_EQ(DefaultParamMgr::getDefaultValueEx(kAnchorKey, &a), 0u);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.name, "centre") << "a value of the wrong type keeps the built-in default";
    // Traced through Anchor::load: x is absent and stays 1, y is read as 20, and name gets the
    // number 7 where a string is due, so two codes come in that order.
    EXPECT_EQ(handler.codes(), (std::vector<SdkError>{err::kJsonKeyAbsent, err::kJsonTypeMismatch}));
}

TEST_F(DefaultParamMgrTest, BeforeLoadAndAfterUnload) {
    LogCapture log(m_dir);
    Anchor a;
    a.x = 42;
    EXPECT_EQ(DefaultParamMgr::getDefaultValueEx(kAnchorKey, &a), err::kNotInitialized);
    EXPECT_EQ(a.x, 42);
    EXPECT_FALSE(DefaultParamMgr::instance());
    EXPECT_FALSE(ColorMgr::instance());
    EXPECT_NE(log.text().find("please call DefaultParamMgr::load() first"), std::string::npos);
    EXPECT_NE(log.text().find("please call ColorMgr::load() first"), std::string::npos);

    utils::path file = m_dir.file("kept.cfg");
    ASSERT_EQ(param::load({file}), 0u);
    auto held = DefaultParamMgr::instance();
    param::unload();
    const std::string text = log.text();
    size_t colorLine = text.find("colorMgr unloaded.");
    ASSERT_NE(colorLine, std::string::npos);
    EXPECT_NE(text.find("defaultParamMgr unloaded.", colorLine), std::string::npos) << "colours first";
    EXPECT_FALSE(DefaultParamMgr::instance());

    // A holder keeps its object, and the default path outlives unload.
    ASSERT_EQ(held->setDefaultValue(kAnchorKey, entry(R"({"x":3})")), 0u);
    // Nothing had written kept.cfg before, so its existence proves that the held manager still
    // saves to the path given to load.
    EXPECT_TRUE(file.isExist());
}
