// SDK start-up on the registry's first use (each test is a process of its own, so each sees
// its own first use) and the orderly shutdown: a missing or damaged parameter file, what
// start-up installs, and start-up, one device on the board simulator and shutdown, many times.
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDevMarkStateMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDocEvent.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovMsg.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/qovPluginhost.h"
#include "qovlink/qovStartup.h"
#include "qovlink/segmentData.h"

#include "fakeDevices.h"
#include "frontEndSupport.h"
#include "ownProcess.h"
#include "qovTestSupport.h"
#include "simDevice.h"

#include "datafeed/datafeedMgr.h"
#include "doc/document.h"
#include "shape/fontMgr.h"
#include "shape/imageEntity.h"
#include "testing/tempDir.h"
#include "transfer/udpTransfer.h"
#include "utils/errorHandle.h"
#include "utils/image.h"
#include "utils/logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string sdkLog() {
    utils::LogMgr::instance().flush();
    return qov_test::readFile(utils::LogMgr::instance().currentLogFile());
}

// The whole log line that holds `text`, empty when none does.
std::string lineWith(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return std::string();
    const size_t begin = log.rfind('\n', at);
    const size_t end = log.find('\n', at);
    return log.substr(begin == std::string::npos ? 0 : begin + 1,
                      end == std::string::npos ? std::string::npos : end - (begin == std::string::npos ? 0 : begin + 1));
}

// These cases check what the SDK's first use in a process does, so each needs a process of its
// own. ctest gives it one; among other tests (the whole program, shuffled or repeated) the case
// runs again alone in a new process of this program.
using qov_test::aloneInThisProcess;

std::string set0File() { return QovDirMgr::configPath().join(QovParamMgr::kSet0File).getPathA(); }

// Set 0 as it stands holds the built-in values: with the start values of a missing file, or
// as a manager makes them when a file does not read.
void expectBuiltInSet0(bool startValues) {
    QovParamMgr fresh;
    if (startValues) fresh.load(0, "/nonexistent/qovparam.cfg");
    EXPECT_EQ(record_text::saved(QovParamMgr::instance()->getQovParam(0)),
              record_text::saved(fresh.getQovParam(0)));
}

TEST(SdkStartup, MissingParameterFileGoesOnWithDefaultsAndSaysSo) {
    if (!aloneInThisProcess()) return;
    ASSERT_FALSE(fs::exists(set0File()));
    QovClientMgr::instance();
    const std::string log = sdkLog();
    EXPECT_NE(log.find("parameter set 0 was not read from its file (0x10000001): built-in defaults in use"),
              std::string::npos)
        << log;
    // Every installation starts without the file: information, not a warning.
    EXPECT_NE(lineWith(log, "parameter set 0 was not read").find("[info]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_NE(log.find("==========Information=========="), std::string::npos) << "the banner ends start-up";
    EXPECT_NE(log.find("App Path : " + QovDirMgr::projectPath().getPathA()), std::string::npos);
    expectBuiltInSet0(true);
    EXPECT_FALSE(fs::exists(set0File())) << "start-up writes no parameter file";
}

TEST(SdkStartup, DamagedParameterFileIsSetAsideAndDefaultsUsed) {
    if (!aloneInThisProcess()) return;
    ASSERT_EQ(QovDirMgr::configPath().mkdir(), 0u);
    qov_test::writeFile(set0File(), "{ \"tolmPars\": [ not json");
    QovClientMgr::instance();
    const std::string log = sdkLog();
    EXPECT_NE(log.find("parameter set 0 was not read from its file"), std::string::npos) << log;
    EXPECT_NE(lineWith(log, "parameter set 0 was not read").find("[warning]"), std::string::npos) << log;
    expectBuiltInSet0(false);
    EXPECT_FALSE(fs::exists(set0File())) << "moved aside, so that no save overwrites it";
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(QovDirMgr::configPath().getPathA()))
        if (qov_test::readFile(entry.path().string()) == "{ \"tolmPars\": [ not json") ++backups;
    EXPECT_EQ(backups, 1);
}

TEST(SdkStartup, WhatStartupInstalls) {
    if (!aloneInThisProcess()) return;
    QovClientMgr::instance();
    EXPECT_EQ(utils::ErrorHandle::instance().raiseError(0x210001, utils::kAbortOrContinue), utils::kErrorContinue);
    EXPECT_NE(std::dynamic_pointer_cast<QovDocEvent>(DocEntity::getEventHandler()), nullptr);
    // Every folder the SDK uses exists.
    for (const utils::path& folder : {QovDirMgr::logPath(), QovDirMgr::configPath(), QovDirMgr::docPath()})
        EXPECT_TRUE(folder.isFolder()) << folder.getPathA();

    struct Case {
        const char* name;
        DatafeedType type;
        bool made;
        bool segment;
        SdkError error;
    };
    const Case cases[] = {
        {"segment source: the SDK's own", kDatafeedSegment, true, true, 0x55},
        {"a library kind passes to the library", kDatafeedFixed, true, false, 0x55},
        {"an unknown kind: the library's refusal", DatafeedType(200), false, false, 0x230002},
    };
    for (const Case& c : cases) {
        SdkError error = 0x55;
        const std::shared_ptr<DatafeedEntity> made = DatafeedMgr::create(c.type, error);
        EXPECT_EQ(made != nullptr, c.made) << c.name;
        EXPECT_EQ(std::dynamic_pointer_cast<SegmentDataEntity>(made) != nullptr, c.segment) << c.name;
        if (made) {
            EXPECT_EQ(made->type(), c.type) << c.name;
        }
        if (!c.made) {
            EXPECT_EQ(error, c.error) << c.name;
        }
    }

    // The default picture resolution of set 0 is the one new pictures take.
    const uint16_t dpi = QovParamMgr::instance()->getQovParam(0).sysPar.defaultImageDPI;
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(utils::Image::defaultDPI(), dpi);
    EXPECT_EQ(ImageEntity().dpiX(), dpi);
    EXPECT_EQ(ImageEntity().dpiY(), dpi);
}

// A font the user put into the SDK's font folder is listed once the SDK has started.
TEST(SdkStartup, FontsOfTheFontFolderAreListed) {
    if (!aloneInThisProcess()) return;
    const std::string shipped = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(fs::is_regular_file(shipped));
    fs::create_directories(QovDirMgr::fontPath().getPathA());
    fs::copy_file(shipped, QovDirMgr::fontPath().join("MyOwnFont.ttf").getPathA());
    ASSERT_EQ(FontMgr::instance()->findFontByFileName("MyOwnFont.ttf"), nullptr);
    QovClientMgr::instance();
    const std::shared_ptr<FontEntity> font = FontMgr::instance()->findFontByFileName("MyOwnFont.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasGlyph('A'));
}

// Documents, data sources and imports made before anything else start the SDK: the data-source
// creator, the document handler and the importer plug-ins are there for them.
TEST(SdkFirstUse, ADocumentStartsTheSdk) {
    if (!aloneInThisProcess()) return;
    ASSERT_EQ(std::dynamic_pointer_cast<QovDocEvent>(DocEntity::getEventHandler()), nullptr) << "not started yet";
    ASSERT_NE(QovDocMgr::instance()->createDoc(L"first"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<QovDocEvent>(DocEntity::getEventHandler()), nullptr);
    QovDocMgr::instance()->reset();
}

TEST(SdkFirstUse, ADataSourceStartsTheSdk) {
    if (!aloneInThisProcess()) return;
    SdkError error = 1;
    const std::shared_ptr<DatafeedEntity> source = QovDoc::createDatafeed(kDatafeedSequence, error);
    EXPECT_EQ(error, 0u);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->type(), kDatafeedSequence);
}

TEST(SdkFirstUse, AnImportStartsTheSdk) {
    if (!aloneInThisProcess()) return;
    testing_fakes::TempDir dir("firstImport");
    const std::string file = dir.file("line.svg");
    qov_test::writeFile(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"5mm\" "
                              "viewBox=\"0 0 10 5\"><path d=\"M 0 0 L 10 5\"/></svg>");
    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(L"first");
    ASSERT_NE(doc, nullptr);
    const std::wstring path(file.begin(), file.end());
    EXPECT_NE(doc->createVectorGraph(path.c_str(), nullptr, L"", nullptr), nullptr) << "the importers were loaded";
    QovDocMgr::instance()->reset();
}

// A document made directly, not through the document manager, starts the SDK too when it
// imports: the importers are there.
TEST(SdkFirstUse, AnImportIntoADocumentMadeDirectlyStartsTheSdk) {
    if (!aloneInThisProcess()) return;
    testing_fakes::TempDir dir("directImport");
    const std::string file = dir.file("line.svg");
    qov_test::writeFile(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"5mm\" "
                              "viewBox=\"0 0 10 5\"><path d=\"M 0 0 L 10 5\"/></svg>");
    auto doc = std::make_shared<QovDoc>();
    const std::wstring path(file.begin(), file.end());
    EXPECT_NE(doc->createVectorGraph(path.c_str(), nullptr, L"", nullptr), nullptr) << "the importers were loaded";
}

TEST(SdkShutdown, EmptiesEverythingInOrder) {
    qov_test::SimDevice sim;
    qov_test::LinkClient client;
    std::shared_ptr<QovClientProcess> handle = QovClientProcess::createClient(&client, {});
    ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
    ASSERT_NE(dev, nullptr);
    std::shared_ptr<QovDev> other = qov_test::validDev("card-1");
    ASSERT_EQ(QovDevAssoMgr::instance()->setAssoData(other, {"card-1", "", {}}), 0u);
    QovDevMarkStateMgr::instance()->setEnabled(true);
    QovDevDocMarkState state;
    state.dev = dev;
    QovDevMarkStateMgr::instance()->setDevMarkState(dev->uuid(), state);
    ASSERT_NE(QovDocMgr::instance()->createDoc(L"shutdown"), nullptr);

    QovClientProcess::destroyAll();
    EXPECT_TRUE(QovPluginhost::instance()->loadedPlugin().empty());
    EXPECT_FALSE(dev->isValid());
    EXPECT_EQ(client.down.load(), 1) << "the device closed while its client was still registered";
    EXPECT_EQ(QovDevMgr::instance()->getCurrentDev(), nullptr);
    QovDevAsso asso;
    EXPECT_EQ(QovDevAssoMgr::instance()->getAssoData(other, asso), 0x10000023u);
    EXPECT_TRUE(QovClientMgr::instance()->getClientList().empty());
    EXPECT_EQ(QovDevMarkStateMgr::instance()->getDevMarkState(dev->uuid()).dev, nullptr);
    EXPECT_TRUE(QovDocMgr::instance()->getDocList().empty());
}

// The application's life, many times in one process: a client, one device on the simulator,
// its events, shutdown. The sanitizers watch for leaks; a hang ends in the time limit.
// Nothing in a cycle waits as long as one reply wait of the link (the card answers every request
// at once, and a stop wakes the device's threads), so a start or shutdown that waited out a
// reply, or a thread's period, would make every cycle at least that long. A busy machine
// lengthens cycles at random, not all of them: the fastest quarter of the cycles must each be
// shorter than one reply wait. (A bound on the whole loop measured the machine's speed.)
TEST(SdkShutdown, ManyCyclesWithOneDevice) {
    qov_test::SimDevice sim;
    constexpr int kCycles = 100;
    std::vector<std::chrono::steady_clock::duration> took;
    for (int i = 0; i < kCycles; ++i) {
        const auto start = std::chrono::steady_clock::now();
        qov_test::LinkClient client;
        QovClientProcess::createClient(&client, {});
        ASSERT_EQ(QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u) << "cycle " << i;
        std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
        ASSERT_TRUE(dev && dev->isValid()) << "cycle " << i;
        QovClientProcess::destroyAll();
        ASSERT_EQ(client.up.load(), 1) << "cycle " << i;
        ASSERT_EQ(client.down.load(), 1) << "cycle " << i;
        ASSERT_FALSE(dev->isValid()) << "cycle " << i;
        took.push_back(std::chrono::steady_clock::now() - start);
    }
    std::sort(took.begin(), took.end());
    const std::chrono::milliseconds replyWait(UdpControlParam{}.recvTimeout);
    EXPECT_LT(took[kCycles / 4 - 1], replyWait)
        << "a quarter of the cycles took no less than "
        << std::chrono::duration_cast<std::chrono::milliseconds>(took[kCycles / 4 - 1]).count() << " ms";
}

// A program that leaves by exit (as a return from main does) with a device open and without
// destroyAll, idle or marking: the SDK's threads stop before its managers are destroyed, and
// the process ends with its own status, also from an error path's exit(1).
TEST(SdkShutdown, ExitWithADeviceOpenEndsWithTheProgramsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool marking : {false, true}) {
        for (int status : {0, 1}) {
            SCOPED_TRACE(std::string(marking ? "marking" : "idle") + ", exit(" + std::to_string(status) + ")");
            auto leave = [marking, status] {
                qov_test::SimDevice sim;
                if (QovDevMgr::instance()->init(sim.card, BOARD_TYPE_V7, &sim.creator) != 0) std::_Exit(90);
                std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(sim.card);
                auto client = QovClientProcess::createClient(nullptr, ExtInfo{});
                if (marking) {
                    QovMarkCtrlData ctrl;
                    ctrl.bAsyn = true;
                    ctrl.bContinuousMark = true;
                    if (client->doMark(dev, ctrl, qov_test::docOf({qov_test::box(-10, -10, 4, 4, 1)})) != 0) std::_Exit(91);
                    if (!qov_test::waitFor([&] { return dev->getMarkCtrl()->getMarkStateData().pieceCount > 0; }))
                        std::_Exit(92);
                }
                // Let the heartbeat and the input supervision poll a few times.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                std::exit(status);
            };
            EXPECT_EXIT(leave(), ::testing::ExitedWithCode(status), "");
        }
    }
}

}  // namespace
