// The device monitor: its bind list (sorted adds, parallel removals that all complete), its
// settings file, unknown modes, and multi-mode searches on loopback simulators where one card
// answers and one does not, or where nothing needs asking.
#include "qovlink/qovDevMonitor.h"

#include "qovlink/qovDevMgr.h"

#include "eventJournal.h"
#include "executor/executor.h"
#include "simDevice.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/simCard.h"
#include "testing/tempDir.h"
#include "transfer/udpTransfer.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using Events = std::vector<std::string>;

DevPar cardAt(const std::string& ip) {
    DevPar card;
    card.commType = COMM_UDP;
    card.ip = ip;
    return card;
}

class DevMonitorTest : public ::testing::Test {
protected:
    // The monitor is one object for the whole process, so a search or a bind list left by an
    // earlier test would show up in this one's results.
    void SetUp() override {
        monitor->stopSearching();
        monitor->removeBindDevices(monitor->getBindDeviceIPList());
    }
    // The wait comes first so that no search is still opening cards while the list, the creator
    // and the registry are cleared. The creator pointer is dropped because the multi-mode test
    // passes an object on its own stack, which is gone once the test body returns.
    void TearDown() override {
        monitor->waitIdle();
        monitor->stopSearching();
        monitor->removeBindDevices(monitor->getBindDeviceIPList());
        monitor->setCreator(nullptr);
        QovDevMgr::instance()->reset();
    }
    QovDevMonitor* monitor = QovDevMonitor::instance();
};

}  // namespace

TEST_F(DevMonitorTest, BindListAddsSortedAndRemovesInParallel) {
    monitor->addBindDevices({cardAt("10.0.0.9"), cardAt("10.0.0.10"), cardAt("10.0.0.9"), cardAt("10.0.0.1")}, false);
    EXPECT_EQ(monitor->getBindDeviceIPList(), (std::vector<std::string>{"10.0.0.1", "10.0.0.10", "10.0.0.9"}));
    monitor->addBindDevice(cardAt("10.0.0.10"), false);
    monitor->addBindDevice(cardAt("10.0.0.5"), false);
    EXPECT_EQ(monitor->getBindDeviceIPList(),
              (std::vector<std::string>{"10.0.0.1", "10.0.0.10", "10.0.0.9", "10.0.0.5"}));

    // Many removals of different addresses at once must all complete.
    std::vector<DevPar> many;
    std::vector<std::string> drop;
    for (int i = 0; i < 200; ++i) {
        many.push_back(cardAt("10.1." + std::to_string(i / 100) + "." + std::to_string(i % 100)));
        if (i % 2 == 0) drop.push_back(many.back().ip);
    }
    monitor->addBindDevices(many, false);
    // The removal runs on its own thread so that the timed wait can tell a finished call from one
    // still going. The lambda refers to drop, which must therefore outlive the future.
    auto done = std::async(std::launch::async, [&] { monitor->removeBindDevices(drop); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::vector<std::string> left = monitor->getBindDeviceIPList();
    // Four entries from the first part plus the 100 odd ones. The exact count also shows that no
    // removal took a neighbour with it.
    EXPECT_EQ(left.size(), 4u + 100u);
    for (const std::string& ip : drop) EXPECT_EQ(std::count(left.begin(), left.end(), ip), 0) << ip;
}

TEST_F(DevMonitorTest, UnknownModeChangesNothing) {
    // Sets a known mode and wait first. The refused call below passes 1000, so a wait of 150
    // afterwards proves that nothing of it was taken over.
    ASSERT_EQ(monitor->startSearch(QOV_MONITOR_MULTI, 150), 0u);
    monitor->waitIdle();
    EXPECT_EQ(monitor->startSearch(QovDevMonitorMode(3), 1000), 0x230002u);
    EXPECT_EQ(monitor->getMode(), QOV_MONITOR_MULTI);
    EXPECT_EQ(monitor->getSearchTimeout(), 150u);
}

TEST_F(DevMonitorTest, SettingsFileRoundTripAndPartialLoad) {
    testing_fakes::TempDir dir("monitor");
    const std::string file = dir.path() + "/monitor.cfg";
    monitor->addBindDevices({cardAt("192.168.1.20"), cardAt("192.168.1.10")}, false);
    ASSERT_EQ(monitor->startSearch(QOV_MONITOR_MULTI, 321), 0u);
    monitor->stopSearching();
    ASSERT_EQ(monitor->saveConfigureFile(file), 0u);

    // Mode, wait and list are all made different from what was saved, so each match after the load
    // must come from the file and not from leftovers.
    ASSERT_EQ(monitor->startSearch(QOV_MONITOR_SINGLE, 999), 0u);
    monitor->stopSearching();
    monitor->removeBindDevice("192.168.1.10");
    ASSERT_EQ(monitor->loadConfigureFile(file), 0u);
    EXPECT_EQ(monitor->getMode(), QOV_MONITOR_MULTI);
    EXPECT_EQ(monitor->getSearchTimeout(), 321u);
    EXPECT_EQ(monitor->getBindDeviceIPList(), (std::vector<std::string>{"192.168.1.10", "192.168.1.20"}));

    // A record without the wait: the mode read before it stays, the error comes back.
    SeriObject partial(utils::JsonSave{});
    // The monitor is in multi mode with a wait of 321 here, so a change to single shows that the
    // mode was applied before the load failed.
    ASSERT_EQ(partial.set("mode", uint8_t(1)), 0u);
    EXPECT_NE(monitor->load(partial), 0u);
    EXPECT_EQ(monitor->getMode(), QOV_MONITOR_SINGLE);
    EXPECT_EQ(monitor->getSearchTimeout(), 321u);
    EXPECT_NE(monitor->loadConfigureFile(dir.path() + "/missing.cfg"), 0u);
}

// Card A on 127.0.0.2 answers; B on 127.0.0.3 is silent.
TEST_F(DevMonitorTest, MultiModeOpensTheCardThatAnswersAndReportsTheOther) {
    boardsim::BoardSim::Config config;
    config.ip = "127.0.0.2";
    config.record = false;
    config.mac = "02-00-00-00-0a-02";
    config.bound = true;
    config.bindIP = "127.0.0.1";
    config.broadcastIP = "127.255.255.255";
    config.netmask = "255.0.0.0";
    boardsim::BoardSim simA(config);
    boardsim::SimCard cardA(true);
    cardA.attach(simA);
    ASSERT_TRUE(simA.begin());
    boardsim::useLoopbackNetwork(simA.port());
    // Read before the search starts, whose own wait is 100, so that the comparison after it can
    // show the shared value back in place.
    const unsigned sharedWait = UdpTransfer::getSearchCardTimeout();

    qov_test::EventJournal journal;
    qov_test::FastControlCreator creator;
    monitor->setCreator(&creator);
    monitor->addBindDevices({cardAt("127.0.0.2"), cardAt("127.0.0.3")}, false);
    ASSERT_EQ(monitor->startSearch(QOV_MONITOR_MULTI, 100), 0u);
    monitor->waitIdle();
    EXPECT_EQ(journal.take(), Events{"notFound 127.0.0.3"});
    const auto open = QovDevMgr::instance()->getValidDevList();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->getMarkCtrl()->getDevInfo().devPar.ip, "127.0.0.2");
    // The monitor's wait went with its own search.
    EXPECT_EQ(UdpTransfer::getSearchCardTimeout(), sharedWait);

    // Every address served, or none listed: nothing is asked and nothing reported.
    for (bool emptyList : {false, true}) {
        if (emptyList) monitor->removeBindDevices(monitor->getBindDeviceIPList());
        else monitor->removeBindDevice("127.0.0.3");
        ASSERT_EQ(monitor->restartSearch(), 0u);
        monitor->waitIdle();
        EXPECT_EQ(journal.take(), Events{}) << emptyList;
    }
    // Single mode with a device open leaves things as they are.
    ASSERT_EQ(monitor->startSearch(QOV_MONITOR_SINGLE, 100), 0u);
    monitor->waitIdle();
    EXPECT_EQ(QovDevMgr::instance()->getValidDevList().size(), 1u);
    EXPECT_EQ(journal.take(), Events{});
    // With none open, the card found by broadcast is opened.
    QovDevMgr::instance()->reset();
    // Restarting keeps the single mode set above. The bind list is empty by now, so the card can
    // only be found by broadcast.
    ASSERT_EQ(monitor->restartSearch(), 0u);
    monitor->waitIdle();
    const auto reopened = QovDevMgr::instance()->getValidDevList();
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]->getMarkCtrl()->getDevInfo().devPar.ip, "127.0.0.2");
    // The device is closed while the simulator still runs, and only then is the simulator stopped.
    QovDevMgr::instance()->reset();
    simA.stopAndJoin();
}
