// The parameter manager on a temporary configuration folder: the sets' files, start values of a
// missing file, damaged files kept aside, the controller entry of a device, and readers on other
// threads while a set is replaced.
#include "param/seriDocument.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovParamMgr.h"

#include "fakeDevices.h"
#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"
#include "testing/tempDir.h"
#include "utils/logger.h"

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

using qov_test::readFile;
using qov_test::validDev;
using qov_test::saved;
using qov_test::writeFile;

namespace {

// Each test points the user folder into a temporary folder of its own. The process's user folder
// comes back at the end, with configuration and documents folders beneath it that exist, so the
// tests that run after these in the same process still save (the folder registry sets those two
// only together with the user folder).
class ParamMgrTest : public ::testing::Test {
protected:
    // The manager m_mgr is built with the fixture, before this runs, yet its files are expected in
    // this folder, so it has to look up the user folder at each load or save. The config folder is
    // made here because a save into a folder that does not exist fails.
    void SetUp() override {
        m_user = QovDirMgr::userPath();
        QovDirMgr::setUserPath(m_folder.path());
        std::filesystem::create_directory(config());
    }
    // The association registry is one object for the whole process, so entries set by a test must
    // be cleared here. The user path moves back before m_folder is destroyed, which happens after
    // this method.
    void TearDown() override {
        QovDevAssoMgr::instance()->reset();
        QovDirMgr::setUserPath(m_user);
        QovDirMgr::init();
    }

    std::string config() const { return m_folder.file("config"); }
    std::string file(const std::string& name) const { return config() + "/" + name; }
    std::set<std::string> files() const {
        std::set<std::string> names;
        // Bare file names go into a sorted set, so tests compare folder contents without caring
        // about directory order. The iterator throws if the config folder is missing.
        for (const auto& e : std::filesystem::directory_iterator(config())) names.insert(e.path().filename());
        return names;
    }

    utils::path m_user;
    testing_fakes::TempDir m_folder{"qovlinkTest"};
    testing_fakes::ScriptedErrorHandler m_handler;  // the SDK's: go on at every key
    QovParamMgr m_mgr;
};

// Both pen tables get the same length, but only penPars gets the frequency. Equal lengths let a
// reader notice a set put together from two versions.
QovParam setWithPens(int pens, float frequency) {
    QovParam set;
    set.penPars = QovPenArray(pens);
    set.defalutPenPars = QovPenArray(pens);
    for (QovPenParam& p : set.penPars) p.laserFreq = frequency;
    return set;
}

}  // namespace

TEST_F(ParamMgrTest, MissingFileGivesStartValuesAndWritesNothing) {
    const std::string untouched = saved(QovParam());
    for (int index : {0, 1}) {
        // A new manager for each index keeps the start values given to one set out of the check on
        // the other.
        QovParamMgr mgr;
        // The code reports the missing file, but the set is still filled and usable, as the checks
        // below show.
        EXPECT_EQ(mgr.load(index), qovlink::kParamFileMissing) << index;
        EXPECT_TRUE(files().empty());

        const QovParam set = mgr.getQovParam(index);
        const QovTolmParam& entry = set.tolmPars[0];
        EXPECT_EQ(entry.parName, "default");
        EXPECT_EQ(entry.galvoParam.galvoSize, 100.0);
        EXPECT_EQ(entry.markParam.afterMarkPosMode, kAmCenter);
        const ExtAxisPar& axis = entry.axParArray[0];
        EXPECT_EQ(axis.setting.pitchPulse, 12800);
        EXPECT_FALSE(axis.setting.zeroEnable);
        EXPECT_EQ(axis.setting.zeroStartSpeed, 1.0f);
        EXPECT_EQ(axis.setting.zeroRunSpeed, 10.0f);
        EXPECT_EQ(axis.setting.zeroAcc, 2.0f);
        EXPECT_EQ(axis.runData.startSpeed, 1.0f);
        EXPECT_EQ(axis.runData.accSpeed, 2.0f);
        EXPECT_FALSE(axis.runData.bPreciseZero);
        EXPECT_EQ(entry.axParArray[1].setting.pitchPulse, 10000) << "the second axis keeps its values";
        // 1 - index picks the other set: 1 for index 0, 0 for index 1. Comparing the saved text
        // covers every stored value at once.
        EXPECT_EQ(saved(mgr.getQovParam(1 - index)), untouched) << "the other set stays";
    }
}

TEST_F(ParamMgrTest, SetQovParamWritesTheSetsFile) {
    // Forty pens instead of the default 32, so a set that stayed at its defaults cannot pass for
    // this one.
    const QovParam red = setWithPens(40, 55.0f);
    EXPECT_EQ(m_mgr.setQovParam(red, 1), 0u);
    EXPECT_EQ(files(), std::set<std::string>{"qovparam_red.cfg"});
    EXPECT_EQ(saved(m_mgr.getQovParam(1)), saved(red));
    EXPECT_EQ(saved(m_mgr.getQovParam(5)), saved(red)) << "any index but 0 is set 1";
    EXPECT_EQ(saved(m_mgr.getQovParam(0)), saved(QovParam()));

    // A second manager has nothing but the file to go by, so this equality covers writing and
    // reading back, not just memory.
    QovParamMgr other;
    EXPECT_EQ(other.load(1), 0u);
    EXPECT_EQ(saved(other.getQovParam(1)), saved(red));
}

TEST_F(ParamMgrTest, FileNames) {
    EXPECT_EQ(m_mgr.getDefaultFile(), "qovparam.cfg");
    // The new name applies to set 0 alone; set 1 still saves under qovparam_red.cfg.
    m_mgr.setDefaultFile("site.cfg");
    EXPECT_EQ(m_mgr.getDefaultFile(), "site.cfg");
    EXPECT_EQ(m_mgr.save(0), 0u);
    EXPECT_EQ(m_mgr.save(1), 0u);
    EXPECT_EQ(files(), (std::set<std::string>{"site.cfg", "qovparam_red.cfg"}));

    // A path given by the caller is used as it is, outside the config folder, and is not tied to
    // an index: the three pens saved from set 0 load into set 1.
    const std::string elsewhere = m_folder.file("export.cfg");
    ASSERT_EQ(m_mgr.setQovParam(setWithPens(3, 20.0f), 0), 0u);
    EXPECT_EQ(m_mgr.save(0, elsewhere), 0u);
    QovParamMgr other;
    EXPECT_EQ(other.load(1, elsewhere), 0u);
    EXPECT_EQ(other.getQovParam(1).penPars.size(), 3u);
}

TEST_F(ParamMgrTest, SaveIntoAMissingFolderFailsAndChangesNothing) {
    QovDirMgr::setUserPath(m_folder.file("absent"));
    const QovParam set = setWithPens(2, 10.0f);
    // A failed write does not roll the set back, so after an error the memory can be ahead of the
    // file.
    EXPECT_NE(m_mgr.setQovParam(set, 0), 0u);
    EXPECT_EQ(saved(m_mgr.getQovParam(0)), saved(set)) << "the set in memory is the new one";
}

// A file that does not read is reported and moved aside, never overwritten by the next save.
TEST_F(ParamMgrTest, DamagedFileIsKeptAndReported) {
    QovParamMgr writer;
    ASSERT_EQ(writer.setQovParam(setWithPens(5, 42.0f), 0), 0u);
    // A file known to read, taken as raw bytes, from which two of the cases below are made by
    // changing one thing each.
    const std::string good = readFile(file("qovparam.cfg"));
    struct Case {
        const char* name;
        // Bytes holding zeros are built with an explicit length, since a plain literal would end
        // at the first zero. The unknown encoding case swaps only the first 8 bytes and keeps the
        // rest of the good file, so the option word alone makes it fail.
        std::string bytes;
    } cases[] = {
        {"shorter than the option word", std::string(3, '\0')},
        {"unknown encoding", std::string("\x0f\x00\x00\x00\x00\x00\x00\x00", 8) + good.substr(8)},
        {"payload cut short", good.substr(0, good.size() / 2)},
        {"not JSON", std::string(8, '\0') + "bm90IGpzb24="},  // Base64 of "not json"
    };
    utils::LogMgr::instance().setLogFolder(m_folder.file("log"), 1);
    for (const Case& c : cases) {
        // Each case leaves a backup and a newly saved file behind; both must go, or the count of
        // one file below would fail. files() returns a finished set, so removing while looping is
        // fine.
        for (const std::string& f : files()) std::filesystem::remove(file(f));
        writeFile(file("qovparam.cfg"), c.bytes);

        QovParamMgr mgr;
        QovParam before = mgr.getQovParam(0);
        EXPECT_NE(mgr.load(0), 0u) << c.name;
        // A failed load must leave the set in memory exactly as it was.
        EXPECT_EQ(saved(mgr.getQovParam(0)), saved(before)) << c.name;

        std::set<std::string> names = files();
        // One file means the damaged one was renamed, not copied: nothing is left under the
        // original name.
        ASSERT_EQ(names.size(), 1u) << c.name;
        const std::string backup = *names.begin();
        // rfind with position 0 matches only at the start, so this is a prefix test; what follows
        // the prefix is left open.
        EXPECT_EQ(backup.rfind("qovparam.cfg.damaged-", 0), 0u) << backup;
        EXPECT_EQ(readFile(file(backup)), c.bytes) << c.name;

        EXPECT_EQ(mgr.save(0), 0u);
        EXPECT_EQ(readFile(file(backup)), c.bytes) << "the save leaves the damaged file alone";
        EXPECT_EQ(files().size(), 2u);
    }
    // Flushed first, so that messages still waiting are in the file when it is read.
    utils::LogMgr::instance().flush();
    const std::string log = readFile(utils::LogMgr::instance().currentLogFile());
    utils::LogMgr::instance().setLogFolder("", 0);
    EXPECT_NE(log.find("qovparam.cfg does not read"), std::string::npos) << log;
}

TEST_F(ParamMgrTest, DamagedFileGivenByPathStaysWhereItIs) {
    const std::string path = m_folder.file("import.cfg");
    // Sixteen bytes, long enough for the 8-byte option word, so this is not the too-short case.
    // Unlike the manager's own file, one named by the caller is not renamed when it fails to read.
    writeFile(path, "garbage!garbage!");
    EXPECT_NE(m_mgr.load(0, path), 0u);
    EXPECT_EQ(readFile(path), "garbage!garbage!");
}

TEST_F(ParamMgrTest, KeysMissingFromTheFileKeepTheirValues) {
    QovParam set;
    // 30 differs from the default of 7, so a load that fell back to defaults for absent keys would
    // be noticed. This set must be stored first, because the short document then replaces the same
    // file.
    set.sysPar.logFileMaxNum = 30;
    ASSERT_EQ(m_mgr.setQovParam(set, 0), 0u);
    SeriDocument doc(utils::JsonSave{}, "cfg");
    ASSERT_EQ(doc.parser(R"({"sysPar":{"logLevel":2}})"), 0u);
    ASSERT_EQ(doc.writeToFile(file("qovparam.cfg")), 0u);
    EXPECT_EQ(m_mgr.load(0), 0u);
    EXPECT_EQ(m_mgr.getQovParam(0).sysPar.logLevel, 2);
    EXPECT_EQ(m_mgr.getQovParam(0).sysPar.logFileMaxNum, 30) << "a key the file lacks keeps its value";
}

TEST_F(ParamMgrTest, ControllerEntryOfADevice) {
    QovParam set;
    QovTolmParam a;
    a.parName = "laser A";
    a.galvoParam.galvoSize = 150;
    // The set now holds "default" and "laser A", so the cases below can tell an associated entry
    // from the fallback.
    set.tolmPars.setParam(a);
    ASSERT_EQ(m_mgr.setQovParam(set, 0), 0u);

    auto card = validDev("card-7");
    auto other = validDev("card-8");
    ASSERT_EQ(QovDevAssoMgr::instance()->setAssoData(card, {"card-7", "laser A", {}}), 0u);
    ASSERT_EQ(QovDevAssoMgr::instance()->setAssoData(other, {"card-8", "gone", {}}), 0u);
    struct Case {
        const char* name;
        std::shared_ptr<QovDev> dev;
        const char* entry;
    } cases[] = {
        {"associated entry", card, "laser A"},
        {"association names an entry the set does not hold", other, "default"},
        {"no device", nullptr, "default"},
        {"a device without a controller is not valid", std::make_shared<QovDev>(), "default"},
    };
    // The lookup goes from device to association to entry name to the entry in set 0. It ends at
    // "default" when the device is null or not valid, or when the name, such as "gone", is not in
    // the set.
    for (const Case& c : cases) EXPECT_EQ(m_mgr.getTolmParam(c.dev).parName, c.entry) << c.name;

    // Without an association the empty name is looked up: a nameless entry comes first.
    QovTolmParam nameless;
    // A size of 60 identifies the entry, since it has no name to compare.
    nameless.galvoParam.galvoSize = 60;
    set.tolmPars.setParam(nameless);
    ASSERT_EQ(m_mgr.setQovParam(set, 0), 0u);
    EXPECT_EQ(m_mgr.getTolmParam(nullptr).galvoParam.galvoSize, 60);
}

// Readers take copies while another thread replaces the set (meaningful under the sanitizers):
// each copy is one whole set, never a mix of the two being swapped.
TEST_F(ParamMgrTest, ReadersWhileAnotherThreadSetsParameters) {
    // The sets differ in both pen count and frequency, 32 with 30 and 64 with 60, so 64 pens at 30
    // would expose a mix.
    const QovParam small = setWithPens(32, 30.0f);
    const QovParam large = setWithPens(64, 60.0f);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    auto reader = [&] {
        while (!done) {
            // The checks below work on this copy, so a replacement in the middle of them cannot
            // affect the result.
            const QovParam set = m_mgr.getQovParam(0);
            const size_t pens = set.penPars.size();
            EXPECT_EQ(set.defalutPenPars.size(), pens);
            EXPECT_EQ(set.penPars.back().laserFreq, pens == 64 ? 60.0f : 30.0f);
            EXPECT_EQ(m_mgr.getTolmParam(nullptr).parName, "default");
            ++reads;
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
    // Even rounds store the large set and odd rounds the small one. Rounds 0, 5 and 10 also load
    // the file just written, so readers meet replacement through load as well.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m_mgr.setQovParam(i % 2 ? small : large, 0), 0u);
        if (i % 5 == 0) {
            EXPECT_EQ(m_mgr.load(0), 0u);
        }
    }
    done = true;
    // The readers use locals of this test by reference, so they must have ended before it returns.
    for (std::thread& t : readers) t.join();
    // Without at least one read, the test would pass having checked nothing.
    EXPECT_GT(reads.load(), 0);
}
