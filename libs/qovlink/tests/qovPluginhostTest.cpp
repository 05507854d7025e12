// The plug-in loader against plug-in libraries the build makes for it: the folder checks, the
// two passes, every refusal with its code (and the others still loaded), rights and links
// that keep a file out, and enabling and unloading a listed plug-in.
#include "qovlink/qovPluginhost.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDocMgr.h"
#include "shape/shapeMgr.h"
#include "testing/tempDir.h"
#include "utils/logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::set<std::string> names(const std::vector<std::shared_ptr<QovPluginInfo>>& plugins) {
    std::set<std::string> out;
    for (const auto& p : plugins) out.insert(p->getPluginInterface()->name);
    return out;
}

// A plug-in folder of its own holding copies of the fixture libraries a test names. The
// plug-ins loaded before the test (the SDK's importers, when an earlier test of this program
// started it) are not the test's: it sees and unloads only what it loaded itself, plug-in by
// plug-in, so that the importers other tests of this program enabled stay enabled.
class QovPluginhostTest : public ::testing::Test {
protected:
    void SetUp() override { before = host->loadedPlugin(); }
    void TearDown() override {
        for (const auto& plugin : loaded()) host->unloadPlugin(plugin);
        QovDocMgr::instance()->disableAllPlugin();
    }
    // The plug-ins this test loaded.
    std::vector<std::shared_ptr<QovPluginInfo>> loaded() const {
        std::vector<std::shared_ptr<QovPluginInfo>> own;
        for (const auto& plugin : host->loadedPlugin()) {
            if (std::find(before.begin(), before.end(), plugin) == before.end()) own.push_back(plugin);
        }
        return own;
    }
    std::string folderWith(std::initializer_list<const char*> fixtures) {
        for (const char* name : fixtures) copy(name);
        return dir.path();
    }
    fs::path copy(const std::string& fixture) {
        const fs::path target = dir.fsPath() / ("lib" + fixture + ".so");
        fs::copy_file(fs::path(QOVLINK_FIXTURE_DIR) / ("lib" + fixture + ".so"), target);
        fs::permissions(target, fs::perms(0755));
        return target;
    }

    QovPluginhost* host = QovPluginhost::instance();
    std::vector<std::shared_ptr<QovPluginInfo>> before;
    testing_fakes::TempDir dir{"qovPluginhostTest"};
};

}  // namespace

TEST_F(QovPluginhostTest, FolderChecks) {
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path() + "/missing").c_str(), false), 0x10000001u);
    EXPECT_EQ(host->loadAllPlugin(L"relative/plugs", false), err::kIllegalPath) << "never the working folder";
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path()).c_str(), false), 0u) << "no plug-in file";

    folderWith({"fixgeneral"});
    fs::permissions(dir.fsPath(), fs::perms(0777));
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path()).c_str(), false), err::kAccessFailed) << "others may write";
    fs::permissions(dir.fsPath(), fs::perms(0775));
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path()).c_str(), false), err::kAccessFailed) << "the group may write";
    EXPECT_TRUE(loaded().empty());

    fs::permissions(dir.fsPath(), fs::perms(0755));
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path()).c_str(), false), 0u);
    EXPECT_EQ(names(loaded()), std::set<std::string>{"fixgeneral"});
}

TEST_F(QovPluginhostTest, TheFirstPassTakesOnlyLoggingPluginsTheSecondAllOthers) {
    const std::wstring folder = wide(folderWith({"fixlog", "fixshape", "fixgeneral"}));
    const size_t logPlugins = utils::LogMgr::instance().enabledPluginCount();
    const size_t importers = ShapeMgr::instance()->enabledPluginCount();

    EXPECT_EQ(host->loadAllPlugin(folder.c_str(), true), 0u);
    EXPECT_EQ(names(loaded()), std::set<std::string>{"fixlog"});
    EXPECT_EQ(utils::LogMgr::instance().enabledPluginCount(), logPlugins + 1);
    EXPECT_EQ(ShapeMgr::instance()->enabledPluginCount(), importers);

    EXPECT_EQ(host->loadAllPlugin(folder.c_str(), false), 0u);
    EXPECT_EQ(names(loaded()), (std::set<std::string>{"fixlog", "fixshape", "fixgeneral"}));
    EXPECT_EQ(ShapeMgr::instance()->enabledPluginCount(), importers + 1);
    for (const auto& plugin : loaded()) EXPECT_TRUE(plugin->isEnabled());

    // A skipped plug-in gives error 0 and no record.
    SdkError error = 1;
    EXPECT_EQ(host->loadPlugin(utils::path(dir.path() + "/libfixlog.so"), true, false, error), nullptr);
    EXPECT_EQ(error, 0u);

    for (const auto& plugin : loaded()) EXPECT_EQ(host->unloadPlugin(plugin), 0u);
    EXPECT_EQ(utils::LogMgr::instance().enabledPluginCount(), logPlugins);
    EXPECT_EQ(ShapeMgr::instance()->enabledPluginCount(), importers);
}

TEST_F(QovPluginhostTest, EveryRefusedFileIsReportedAndNoneStopsTheOthers) {
    const std::wstring folder =
        wide(folderWith({"fixcreatefail", "fixgeneral", "fixnodestroy", "fixnoversion", "fixtype7"}));
    std::vector<QovPluginLoadError> errors;
    // Files load in name order, so the failing create is the first refusal.
    EXPECT_EQ(host->loadAllPlugin(folder.c_str(), false, &errors), 0x230002u);
    EXPECT_EQ(names(loaded()), std::set<std::string>{"fixgeneral"});

    struct Refusal {
        const char* file;
        SdkError error;
    };
    const Refusal expected[] = {
        {"libfixcreatefail.so", 0x230002},               // create's own error
        {"libfixnodestroy.so", err::kNotFound},          // destroy not exported
        {"libfixnoversion.so", err::kIllegalPlugin},     // empty version
        {"libfixtype7.so", err::kIllegalShapeType},      // no receiver for the type
    };
    ASSERT_EQ(errors.size(), std::size(expected));
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(fs::path(errors[i].file).filename(), expected[i].file);
        EXPECT_EQ(errors[i].error, expected[i].error) << expected[i].file;
    }
}

TEST_F(QovPluginhostTest, FilesOthersCouldChangeAndLinksAreRefused) {
    struct Case {
        const char* what;
        fs::perms rights;
    };
    const Case cases[] = {{"world-writable", fs::perms(0757)}, {"group-writable", fs::perms(0775)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = copy(std::string("fixgeneral"));
        fs::permissions(file, c.rights);
        SdkError error = 0;
        EXPECT_EQ(host->loadPlugin(utils::path(file.string()), true, false, error), nullptr);
        EXPECT_EQ(error, err::kAccessFailed);
        fs::remove(file);
    }
    const fs::path link = dir.fsPath() / "libfixlink.so";
    fs::create_symlink(fs::path(QOVLINK_FIXTURE_DIR) / "libfixgeneral.so", link);
    SdkError error = 0;
    EXPECT_EQ(host->loadPlugin(utils::path(link.string()), true, false, error), nullptr);
    EXPECT_EQ(error, err::kAccessFailed);
    EXPECT_TRUE(loaded().empty());

    // One refused file in a folder: the others load and the refusal is reported.
    copy("fixshape");
    const fs::path open = copy("fixgeneral");
    fs::permissions(open, fs::perms(0757));
    std::vector<QovPluginLoadError> errors;
    EXPECT_EQ(host->loadAllPlugin(wide(dir.path()).c_str(), false, &errors), err::kAccessFailed);
    EXPECT_EQ(names(loaded()), std::set<std::string>{"fixshape"});
    ASSERT_EQ(errors.size(), 2u);  // the link and the writable file
}

TEST_F(QovPluginhostTest, SameNameTwice) {
    // Two general plug-ins of one name are both listed; a second document importer of a
    // listed name is refused by the document manager and not listed.
    const std::wstring folder = wide(folderWith({"fixgeneral", "fixgeneral2", "fixdoc", "fixdoc2"}));
    std::vector<QovPluginLoadError> errors;
    EXPECT_EQ(host->loadAllPlugin(folder.c_str(), false, &errors), err::kAlreadyRegistered);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(fs::path(errors[0].file).filename(), "libfixdoc2.so");
    const auto listed = loaded();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const auto& p) { return std::string(p->getPluginInterface()->version) == "2.0.1"; }),
              1);
    EXPECT_EQ(QovDocMgr::instance()->supportDocFileTypes().size(), 2u);
}

TEST_F(QovPluginhostTest, EnableAndUnload) {
    SdkError error = 0;
    auto plugin = host->loadPlugin(utils::path(copy("fixgeneral").string()), false, false, error);
    ASSERT_TRUE(plugin);
    ASSERT_EQ(error, 0u);
    EXPECT_FALSE(plugin->isEnabled()) << "listed, not enabled";
    EXPECT_TRUE(host->isPluginLoaded(plugin));

    EXPECT_EQ(host->enablePlugin(plugin, true), 0u);
    EXPECT_TRUE(plugin->isEnabled());
    EXPECT_EQ(host->setEnable(plugin, true), 0u) << "already enabled";
    EXPECT_EQ(host->enablePlugin(plugin, false), 0u);
    EXPECT_FALSE(plugin->isEnabled());

    auto doc = host->loadPlugin(utils::path(copy("fixdoc").string()), true, false, error);
    ASSERT_EQ(error, 0u);
    EXPECT_EQ(QovDocMgr::instance()->supportDocFileTypes().size(), 2u);
    EXPECT_EQ(host->unloadPlugin(doc), 0u);
    EXPECT_FALSE(host->isPluginLoaded(doc));
    EXPECT_TRUE(QovDocMgr::instance()->supportDocFileTypes().empty()) << "unloading disables";
    EXPECT_EQ(host->enablePlugin(doc, true), err::kNotLoaded);
    EXPECT_EQ(host->unloadPlugin(doc), 0u) << "not listed: nothing to do";

    EXPECT_TRUE(QovPluginhost::isValidatePlugin(plugin->getPluginInterface().get()));
    PluginInterface wrongTag = *plugin->getPluginInterface();
    wrongTag.tag = 0;
    EXPECT_FALSE(QovPluginhost::isValidatePlugin(&wrongTag));
    EXPECT_FALSE(QovPluginhost::isValidatePlugin(nullptr));
}

TEST_F(QovPluginhostTest, TheInstallationFolderOfABuildTreeProgramIsTheBuildTreesPluginFolder) {
    EXPECT_EQ(fs::path(QovDirMgr::pluginPath().getPathA()), fs::path(SDK_PLUGIN_DIR).lexically_normal());
    // The importers the build put there load in the second pass.
    std::vector<QovPluginLoadError> errors;
    EXPECT_EQ(host->loadAllPlugin(nullptr, false, &errors), 0u);
    EXPECT_TRUE(errors.empty());
    const auto loaded = names(host->loadedPlugin());
    EXPECT_TRUE(loaded.count("svgload")) << loaded.size();
    EXPECT_TRUE(loaded.count("image importer"));
}
