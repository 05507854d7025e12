// The folder registry: the user's own folders from the environment, the folders that follow a
// project or user folder, the shared file-path holder and the creation of missing folders.
#include "qovlink/qovDirMgr.h"

#include "qovUserFolders.h"
#include "testing/tempDir.h"
#include "userHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give an empty string. The result is a copy, because a
// later change to the environment may invalidate what getenv points to.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Sets (or, with nullopt, unsets) environment variables and puts the old values back.
class EnvGuard {
public:
    // The old value is copied before the change, since setenv may invalidate the pointer. The name
    // is kept only as a pointer, so it must outlive the guard, as a string literal does.
    void set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    ~EnvGuard() {
        // Goes backwards because a variable may be set twice. With HOME first removed and then set
        // to relative/home, the saved values are the original and then "unset": undoing the last
        // one first ends at the original, while the other way round would leave HOME unset.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// Puts every folder back after a test that moves them, and makes the user's folders that are
// missing: the configuration and documents folders can only come back beneath the user folder,
// and the tests that run after these in the same process save there.
class DirMgrTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = all(); }
    // The order matters. Setting the project folder moves the folders derived from it and also
    // puts the plug-in folder back to its usual place, so it goes first and the single setters
    // then correct the rest. The user folder brings its configuration and documents folders along,
    // and init creates what is missing last.
    void TearDown() override {
        QovDirMgr::setProjectPath(m_saved.project);
        QovDirMgr::setPluginPath(m_saved.plugin);
        QovDirMgr::setLogPath(m_saved.log);
        QovDirMgr::setSystemPath(m_saved.system);
        QovDirMgr::setLangPath(m_saved.lang);
        QovDirMgr::setFontPath(m_saved.font);
        QovDirMgr::setUserPath(m_saved.user);
        QovDirMgr::init();
    }

    struct All {
        std::string project, plugin, log, system, lang, font, user, config, doc;
        bool operator==(const All& o) const {
            return project == o.project && plugin == o.plugin && log == o.log && system == o.system &&
                   lang == o.lang && font == o.font && user == o.user && config == o.config && doc == o.doc;
        }
    };
    // Copies every path into strings, so a snapshot does not change when the folders move. The
    // values are matched to the fields by position, so both lists must keep the same order.
    static All all() {
        return {QovDirMgr::projectPath().getPathA(), QovDirMgr::pluginPath().getPathA(),
                QovDirMgr::logPath().getPathA(),     QovDirMgr::systemPath().getPathA(),
                QovDirMgr::langPath().getPathA(),    QovDirMgr::fontPath().getPathA(),
                QovDirMgr::userPath().getPathA(),    QovDirMgr::configPath().getPathA(),
                QovDirMgr::docPath().getPathA()};
    }

    testing_fakes::TempDir m_temp{"qovDirMgrTest"};
    All m_saved;
};

}  // namespace

TEST(DirMgrFirstUseTest, TheUsersOwnFoldersNeverTheWorkingFolder) {
    // Without this check an empty variable would turn the expected folder into /qovlink and make
    // the later failures hard to read.
    ASSERT_FALSE(env("XDG_DATA_HOME").empty()) << "the test home sets the variables";
    const std::string data = env("XDG_DATA_HOME") + "/qovlink";
    // The comparison uses these values instead of asking QovDirMgr now, because its folders are
    // shared by the whole process and other tests move them.
    const qov_test::FirstUseFolders& got = qov_test::firstUseFolders();
    EXPECT_EQ(got.project, data);
    EXPECT_EQ(got.log, env("XDG_STATE_HOME") + "/qovlink/logs");
    EXPECT_EQ(got.config, env("XDG_CONFIG_HOME") + "/qovlink/config");
    EXPECT_EQ(got.system, data + "/system");
    EXPECT_EQ(got.lang, data + "/lang");
    EXPECT_EQ(got.font, data + "/fonts");
    EXPECT_EQ(got.user, data + "/user");
    EXPECT_EQ(got.doc, data + "/docs");
    // Both sides are normalised as text, so parts such as ".." do not matter and the folder need
    // not exist.
    EXPECT_EQ(fs::path(got.plugin).lexically_normal(), fs::path(SDK_PLUGIN_DIR).lexically_normal());

    const std::string cwd = fs::current_path().string();
    for (const std::string& folder : {got.project, got.log, got.config, got.user, got.doc})
        EXPECT_NE(folder.rfind(cwd, 0), 0u) << folder << " lies in the working folder";
}

TEST(UserFoldersTest, XdgVariablesWhenAbsoluteElseTheUsualPlacesUnderHome) {
    struct Case {
        const char* what;
        std::optional<std::string> data, config, state;
        const char *wantData, *wantConfig, *wantState;
    };
    // Each variable is judged on its own: in the last row only the configuration folder follows
    // its variable, while the other two fall back to places under the /h set as HOME below.
    const Case cases[] = {
        {"all set", "/x/data", "/x/config", "/x/state", "/x/data/qovlink", "/x/config/qovlink", "/x/state/qovlink"},
        {"none set", std::nullopt, std::nullopt, std::nullopt, "/h/.local/share/qovlink", "/h/.config/qovlink",
         "/h/.local/state/qovlink"},
        {"empty counts as unset", "", "", "", "/h/.local/share/qovlink", "/h/.config/qovlink",
         "/h/.local/state/qovlink"},
        {"relative is ignored", "data", "./config", "state/x", "/h/.local/share/qovlink", "/h/.config/qovlink",
         "/h/.local/state/qovlink"},
        {"each on its own", std::nullopt, "/x/config", std::nullopt, "/h/.local/share/qovlink",
         "/x/config/qovlink", "/h/.local/state/qovlink"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so the real environment is back before the next case begins.
        // This works because userFolders() reads the variables anew on each call.
        EnvGuard guard;
        guard.set("HOME", "/h");
        guard.set("XDG_DATA_HOME", c.data);
        guard.set("XDG_CONFIG_HOME", c.config);
        guard.set("XDG_STATE_HOME", c.state);
        const qovlink::UserFolders got = qovlink::userFolders();
        EXPECT_EQ(got.data.getPathA(), c.wantData) << c.what;
        EXPECT_EQ(got.config.getPathA(), c.wantConfig) << c.what;
        EXPECT_EQ(got.state.getPathA(), c.wantState) << c.what;
    }
}

TEST(UserFoldersTest, WithoutAUsableHomeTheUserDatabaseGivesIt) {
    EnvGuard guard;
    guard.set("HOME", std::nullopt);
    guard.set("XDG_CONFIG_HOME", std::nullopt);
    // With both variables gone, the home folder depends on the account running the test, so only
    // the shape is checked: an absolute path ending in qovlink.
    const std::string config = qovlink::userFolders().config.getPathA();
    EXPECT_EQ(config.front(), '/') << config;
    EXPECT_EQ(fs::path(config).filename(), "qovlink");
    // A relative HOME is passed over like a missing one, so the answer must be the same as before.
    guard.set("HOME", "relative/home");
    EXPECT_EQ(qovlink::userFolders().config.getPathA(), config);
}

TEST_F(DirMgrTest, AProjectFolderMovesEveryDerivedFolderButThePlugins) {
    // A copy, not a reference, so it keeps the path from before the next line. The expected set
    // below uses it: setting the project folder undoes the move to "elsewhere" instead of putting
    // the plug-ins under /A/B.
    const utils::path plugins = QovDirMgr::pluginPath();
    QovDirMgr::setPluginPath(m_temp.file("elsewhere"));
    QovDirMgr::setProjectPath("/A/B");
    const All want{"/A/B", plugins.getPathA(), "/A/B/logs", "/A/B/system", "/A/B/lang", "/A/B/fonts",
                   "/A/B/user", "/A/B/config", "/A/B/docs"};
    EXPECT_TRUE(all() == want) << all().plugin << " " << all().config;

    // Moves the derived folders to /P but leaves the project path alone, so afterwards the two no
    // longer belong together.
    EXPECT_EQ(initProjectAllPath("/P").getPathA(), "/P");
    EXPECT_EQ(QovDirMgr::projectPath().getPathA(), "/A/B") << "the project folder itself stays";
    EXPECT_EQ(QovDirMgr::logPath().getPathA(), "/P/logs");
    EXPECT_EQ(QovDirMgr::docPath().getPathA(), "/P/docs");
}

TEST_F(DirMgrTest, SettersMoveOnlyTheirOwnFolder) {
    QovDirMgr::setProjectPath("/A/B");
    // The expected set starts as a snapshot and is changed only where a setter should act, so
    // comparing it whole also catches a folder that moved by mistake.
    All want = all();
    QovDirMgr::setUserPath("/U");
    want.user = "/U";
    want.config = "/U/config";
    want.doc = "/U/docs";
    EXPECT_TRUE(all() == want);

    QovDirMgr::setLogPath("/L");
    QovDirMgr::setSystemPath("/S");
    QovDirMgr::setLangPath("/G");
    QovDirMgr::setFontPath("/F");
    QovDirMgr::setPluginPath("/X");
    want.log = "/L";
    want.system = "/S";
    want.lang = "/G";
    want.font = "/F";
    want.plugin = "/X";
    EXPECT_TRUE(all() == want);
}

TEST_F(DirMgrTest, FilePathSharesOneHolderThatTheNextCallOverwrites) {
    const utils::path folder("/A/B");
    // A null name gives the folder itself. The result refers to the shared holder, so a caller
    // that needs it beyond the next call must copy it.
    const utils::path& first = QovDirMgr::filePath(folder, nullptr);
    EXPECT_EQ(first.getPathA(), "/A/B");
    const utils::path& second = QovDirMgr::filePath(folder, L"\u4e2d.cfg");
    EXPECT_EQ(&first, &second);
    // U+4E2D takes three bytes in UTF-8, E4 B8 AD, and the separator is added between folder and
    // name.
    EXPECT_EQ(second.getPathA(), "/A/B/\xE4\xB8\xAD.cfg");
    EXPECT_EQ(first.getPathA(), "/A/B/\xE4\xB8\xAD.cfg") << "the first result is gone";
}

// The plug-in folder is the installation's: start-up only reads it, so a missing one stays missing.
TEST_F(DirMgrTest, InitCreatesEveryMissingFolderButThePluginsAndPassesOverOneItCannotMake) {
    const fs::path project = m_temp.fsPath() / "A" / "B";
    QovDirMgr::setProjectPath(project.string());
    // Set after the project folder, which would otherwise put the plug-in path back. The ".."
    // makes it A/Frameworks/libs/plugs in the temporary folder, beside the project.
    QovDirMgr::setPluginPath((project / ".." / "Frameworks" / "libs" / "plugs").string());
    fs::create_directories(project);
    // A regular file takes the place of the language folder, so that one cannot be made. init must
    // leave the file as it is and still create the others.
    std::ofstream(project / "lang") << "a file in the way";

    QovDirMgr::init();
    for (const char* name : {"logs", "system", "fonts", "user", "config", "docs"})
        EXPECT_TRUE(fs::is_directory(project / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(project / "lang"));
    EXPECT_FALSE(fs::exists(project / ".." / "Frameworks")) << "nothing made inside the installation";

    QovDirMgr::init();  // a second run finds everything in place
    EXPECT_TRUE(fs::is_directory(project / "docs"));
}

TEST_F(DirMgrTest, InitMakesTheUsersFoldersWithTheFoldersAboveThem) {
    QovDirMgr::setPluginPath(m_temp.file("plugs"));
    // Neither home nor state exists yet, so init has to create several levels at once, for example
    // home, home/user and home/user/config for the configuration folder.
    QovDirMgr::setUserPath(m_temp.file("home/user"));
    QovDirMgr::setLogPath(m_temp.file("state/qovlink/logs"));
    QovDirMgr::init();
    EXPECT_TRUE(fs::is_directory(QovDirMgr::configPath().getPathA()));
    EXPECT_TRUE(fs::is_directory(QovDirMgr::logPath().getPathA()));
    EXPECT_TRUE(fs::is_directory(QovDirMgr::docPath().getPathA()));
}
