// The registry of the linked importers: its order, the type filter, sharing and release of
// the descriptors, and that each descriptor is the one the plug-in library itself makes.
#include "pluginhost/pluginEntries.h"
#include "pluginhost/pluginhost.h"
#include "shape/groupEntity.h"
#include "testing/pluginLibrary.h"
#include "testing/testFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PluginList = Pluginhost::PluginList;

// The importers in the registry's order: library file and descriptor name.
struct Listed {
    const char* library;
    const char* name;
};
const std::vector<Listed> kOrder = {
    {"libpltload.so", "pltload"},     {"libsvgload.so", "svgload"},       {"libdxfload.so", "dxfload"},
    {"libgcodeload.so", "gcodeload"}, {"libgerberload.so", "gerberload"}, {"libimgload.so", "image importer"},
};
constexpr size_t kGerber = 4;  // the Gerber importer's place in that order

std::vector<std::string> namesOf(const PluginList& list) {
    std::vector<std::string> names;
    for (const auto& d : list) names.push_back(d->name);
    return names;
}

// The registry is a singleton that outlives each test, so it is emptied on both sides of one.
// Lists local to a test body are gone before TearDown, whose reset then drops the last references
// to the descriptors.
class PluginhostTest : public ::testing::Test {
protected:
    void SetUp() override { Pluginhost::instance().reset(); }
    void TearDown() override { Pluginhost::instance().reset(); }
    Pluginhost& host = Pluginhost::instance();
};

}  // namespace

// SetUp has emptied the registry, so this call builds the list. Comparing whole vectors checks
// length and order together: an importer whose create failed would be left out and shorten the
// result.
TEST_F(PluginhostTest, ListsTheImportersInOrder) {
    std::vector<std::string> expected;
    for (const auto& l : kOrder) expected.push_back(l.name);
    EXPECT_EQ(namesOf(host.getPluginList({}, {})), expected);
}

// Pairs the descriptor at each index with one made by the library file at the same index of
// kOrder, so the sizes must agree before the loop indexes both.
TEST_F(PluginhostTest, DescriptorsMatchThoseOfThePluginLibraries) {
    const PluginList list = host.getPluginList({}, {});
    ASSERT_EQ(list.size(), kOrder.size());
    for (size_t i = 0; i < kOrder.size(); ++i) {
        SCOPED_TRACE(kOrder[i].library);
        auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/" + kOrder[i].library);
        ASSERT_TRUE(lib.ok()) << lib.error();
        // Starts at a nonzero value so that the check for 0 proves makeDescriptor wrote the code.
        SdkError e = 1;
        auto own = lib.makeDescriptor(e);
        ASSERT_EQ(e, 0u);
        const PluginInterface& d = *list[i];
        EXPECT_EQ(d.tag, own->tag);
        EXPECT_EQ(d.type, kPluginShape);
        EXPECT_EQ(d.kind, own->kind);
        EXPECT_STREQ(d.name, own->name);
        EXPECT_STREQ(d.version, own->version);
        EXPECT_STREQ(d.description, own->description);
        EXPECT_STREQ(d.copyright, own->copyright);
        EXPECT_STREQ(d.company, own->company);
        // These are ASSERTs because the lines below call through the pointers; a null one has to
        // end the test here.
        ASSERT_NE(d.createInstance, nullptr);
        ASSERT_NE(d.destroyInstance, nullptr);
        d.destroyInstance(nullptr);  // does nothing

        // The registry's importer object is the library's class, with the same file types.
        auto mine = testing_plugins::PluginLibrary::makeImporter(d);
        auto theirs = testing_plugins::PluginLibrary::makeImporter(*own);
        ASSERT_TRUE(mine && theirs);
        // Dereferencing makes typeid give the dynamic class of each importer rather than the
        // declared pointer type.
        EXPECT_EQ(typeid(*mine), typeid(*theirs));
        // Both sides are dereferenced to compare the rows, since each call returns a pointer to a
        // table.
        EXPECT_EQ(*mine->supporttedFileTypes(), *theirs->supporttedFileTypes());
    }
    EXPECT_EQ(list.back()->kind, kImportBitmap) << "the image importer";
}

TEST_F(PluginhostTest, FiltersByType) {
    struct Case {
        const char* name;
        std::vector<PluginType> include, exclude;
        size_t count;
    };
    // Every listed importer has type kPluginShape, so a filter yields either the full list or
    // nothing. The last row shows exclusion winning: include admits all six and exclude then
    // removes them, leaving 0.
    const Case cases[] = {
        {"no filter", {}, {}, kOrder.size()},
        {"include importers", {kPluginShape}, {}, kOrder.size()},
        {"include importers and logs", {kPluginLog, kPluginShape}, {}, kOrder.size()},
        {"exclude importers", {}, {kPluginShape}, 0},
        {"include logs only", {kPluginLog}, {}, 0},
        {"include importers, exclude logs", {kPluginShape}, {kPluginLog}, kOrder.size()},
        {"include and exclude importers", {kPluginShape}, {kPluginShape}, 0},
    };
    // Taken before the filters run, as the reference for identity: shared_ptr equality compares
    // addresses, so a filtered list of equal but newly made descriptors would fail.
    const PluginList all = host.getPluginList({}, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PluginList taken = host.getPluginList(c.include, c.exclude);
        ASSERT_EQ(taken.size(), c.count);
        for (size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], all[i]) << "shared, in the registry's order";
    }
    EXPECT_EQ(host.getPluginList({}, {}), all) << "an empty result keeps the registry's list";
}

TEST_F(PluginhostTest, SharesUntilResetThenMakesAFreshSet) {
    PluginList first = host.getPluginList({}, {});
    EXPECT_EQ(host.getPluginList({}, {}), first) << "made once, then shared";

    // Weak pointers observe each descriptor without adding to its count, so expired() tells
    // whether the destroy has run.
    const std::vector<std::weak_ptr<PluginInterface>> watched(first.begin(), first.end());
    std::shared_ptr<PluginInterface> held = first[kGerber];
    // The local list has to go as well as the registry's; otherwise it would keep all descriptors
    // alive through the reset. Afterwards held is the only owner left, at index 4.
    first.clear();
    host.reset();
    for (size_t i = 0; i < watched.size(); ++i) {
        EXPECT_EQ(watched[i].expired(), i != kGerber) << "released unless still held: " << i;
    }
    EXPECT_STREQ(held->name, "gerberload") << "a held descriptor stays valid after reset";
    held.reset();
    EXPECT_TRUE(watched[kGerber].expired()) << "released with its last holder";

    const PluginList second = host.getPluginList({}, {});
    ASSERT_EQ(second.size(), kOrder.size());
    // The loop variable is a reference because a copy would add an owner and raise the count to 3.
    for (const auto& d : second) EXPECT_EQ(d.use_count(), 2) << "new descriptors, held by the registry and here";
}

TEST_F(PluginhostTest, ReleasesThroughThePluginsDestroy) {
    const PluginList list = host.getPluginList({}, {});
    using Destroy = void (*)(PluginInterface*);
    // Same order as the registry's table, since the loop below matches by index.
    const Destroy expected[] = {&plt_plugin::destroy, &svg_plugin::destroy, &dxf_plugin::destroy, &gcode_plugin::destroy,
                                &gerber_plugin::destroy, &img_plugin::destroy};
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        // get_deleter returns null unless the stored deleter has exactly this type, so the
        // registry must pass the plain function pointer; wrapping it in a lambda would fail the
        // next check.
        const Destroy* deleter = std::get_deleter<Destroy>(list[i]);
        ASSERT_NE(deleter, nullptr);
        EXPECT_EQ(*deleter, expected[i]) << list[i]->name;
    }
}

TEST_F(PluginhostTest, FileTypeTableIsRebuiltAfterReset) {
    // Holds a copy of the rows, because the table they come from is cleared by the reset. The
    // inner scope also ends the first importer before that reset.
    std::vector<FileExtension> before;
    {
        auto importer = testing_plugins::PluginLibrary::makeImporter(*host.getPluginList({}, {})[kGerber]);
        before = *importer->supporttedFileTypes();
    }
    host.reset();  // destroy clears the table with the library's last descriptor
    auto importer = testing_plugins::PluginLibrary::makeImporter(*host.getPluginList({}, {})[kGerber]);
    EXPECT_EQ(*importer->supporttedFileTypes(), before) << "built again, same rows in the same order";
}

TEST_F(PluginhostTest, LoadAllPluginsReplacesWhatTheListHeld) {
    // Declared before out because the deleter captures it by reference and may run as late as the
    // destruction of out.
    int released = 0;
    PluginList out{std::shared_ptr<PluginInterface>(new PluginInterface{}, [&](PluginInterface* d) {
        ++released;
        delete d;
    })};
    // Fills only the list it is given. The one descriptor in out is swapped away and released when
    // the call returns, which takes the counter from 0 to 1.
    Pluginhost::loadAllPlugins(out);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(out.size(), kOrder.size());
    // Both lists have the same length, so the inequality rests on the addresses: the registry was
    // still empty and creates its own descriptors here.
    EXPECT_TRUE(host.getPluginList({}, {}) != out) << "the registry makes its own set";
}

TEST_F(PluginhostTest, RegistryImporterReadsAFile) {
    testing_plugins::TestFiles files;
    // A minimal Gerber file: coordinates with 3 integer and 4 decimal digits, millimetres, a round
    // aperture of diameter 1, and one flash of it at the origin.
    const std::string path =
        files.write("pad.gbr", "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\nM02*\n");
    auto importer = testing_plugins::PluginLibrary::makeImporter(*host.getPluginList({}, {})[kGerber]);
    SdkError e = 1;
    // With a null target there is no group to fill, so the importer has to supply one; the cast
    // below checks that the result is a group.
    auto shape = importer->parser(path, "", nullptr, e);
    ASSERT_EQ(e, 0u);
    auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getShapes().size(), 2u) << "the empty first polyline and the pad";
}
