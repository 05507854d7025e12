// The device object: opening with the card search held idle, the marking events' real-job rule,
// the firmware update's paths (with the board check always on), and a device opened on the
// board simulator whose messages reach the clients.
#include "qovlink/qovDev.h"
#include "qovlink/qovDevEvent.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovMsg.h"
#include "qovlink/qovClientMgr.h"

#include "fakeDevices.h"
#include "simDevice.h"

#include "fpgaflash/Fpgaflash.h"
#include "testing/logCapture.h"
#include "testing/tempDir.h"
#include "transfer/udpTransfer.h"

#include "boardsim/flashSim.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using qov_test::FakeControl;
using qov_test::FakeCreator;
using qov_test::fakeControl;
using qov_test::netCard;

TEST(QovDev, OpenKeepsTheCardSearchIdleAndRestoresIt) {
    class WatchingCreator : public FakeCreator {
    public:
        // Notes the work mode at the moment the controller is made, in the middle of init. Looking
        // after init would be too late, since the earlier value is back by then.
        std::unique_ptr<MarkControl> createCtrl(const DevPar& p, BOARD_TYPE b) override {
            workModeSeen = QovFindDev::instance()->isWorkMode();
            return FakeCreator::createCtrl(p, b);
        }
        bool workModeSeen = false;
    };
    // Starting from both values shows that init restores what it found instead of simply clearing
    // the flag, and it must do so for a failed open too.
    for (bool before : {false, true}) {
        for (SdkError result : {SdkError(0), SdkError(0x300005)}) {
            QovFindDev::instance()->setWorkMode(before);
            WatchingCreator creator;
            creator.initResult = result;
            QovDev dev;
            EXPECT_EQ(dev.init(netCard("02-00-00-00-00-01"), BOARD_TYPE_V7, &creator), result);
            EXPECT_TRUE(creator.workModeSeen);
            EXPECT_EQ(QovFindDev::instance()->isWorkMode(), before);
            EXPECT_EQ(dev.isValid(), result == 0);
            // The marking events reach the device's adapter only after a successful open.
            auto* adapter = dynamic_cast<QovMarkCtrlEvent*>(dev.getMarkCtrl()->ctrlEvent());
            // The cast gives null both for no handler and for a handler of another type, so either
            // one counts as not connected after a failed open.
            EXPECT_EQ(adapter != nullptr, result == 0);
            if (adapter) {
                EXPECT_EQ(adapter->devId(), dev.uuid());
            }
        }
    }
    QovFindDev::instance()->setWorkMode(false);
    // Two devices that were never opened already have different ids, so the id does not depend on
    // a card.
    EXPECT_NE(QovDev().uuid(), QovDev().uuid());
}

TEST(QovDev, RealMarkJobRule) {
    FakeCreator creator;
    QovDev dev;
    ASSERT_EQ(dev.init(netCard("02-00-00-00-00-01"), BOARD_TYPE_V7, &creator), 0u);
    // The device hands out the base type. The cast reaches the fake's own fields, which the cases
    // below change in place on the one open controller.
    auto* ctrl = dynamic_cast<FakeControl*>(dev.getMarkCtrl().get());
    ASSERT_NE(ctrl, nullptr);
    struct Case {
        const char* name;
        bool enabled;
        bool red;
        bool simulate;
        int32_t markType;
        bool real;
    };
    // The first six rows vary only the mark type. The last three keep type 1, which counts as real
    // in the first row, so each false there comes from the one flag that differs.
    const Case cases[] = {
        {"plain marking", true, false, false, 1, true},
        {"mark type 0", true, false, false, 0, true},
        {"focus trace (type 4)", true, false, false, 4, true},
        {"rotary split marking", true, false, false, 11, true},
        {"mark type 2", true, false, false, 2, false},
        {"laser test (type 3)", true, false, false, 3, false},
        {"red-light preview", true, true, false, 1, false},
        {"simulated marking", true, false, true, 1, false},
        {"controller not enabled", false, false, false, 1, false},
    };
    for (const Case& c : cases) {
        ctrl->setEnabled(c.enabled);
        ctrl->red = c.red;
        ctrl->simulate = c.simulate;
        ctrl->job.markType = c.markType;
        EXPECT_EQ(QovMarkCtrlEvent::isRealMarkJob(ctrl), c.real) << c.name;
    }
    EXPECT_FALSE(QovMarkCtrlEvent::isRealMarkJob(nullptr));
}

class Firmware : public ::testing::Test {
protected:
    // The flag is cleared because a failed update sets it in the process-wide search object, and
    // the package test expects to find it unset. The card is opened through the registry, so
    // TearDown closes it by resetting the registry.
    void SetUp() override {
        QovFindDev::instance()->setNeedClear(false);
        ASSERT_EQ(QovDevMgr::instance()->init(card, BOARD_TYPE_V7, &creator), 0u);
        dev = QovDevMgr::instance()->getDev(card);
        ASSERT_NE(dev, nullptr);
    }
    void TearDown() override { QovDevMgr::instance()->reset(); }

    // The virtual card: the updater finds no transport for it and writes nothing.
    DevPar card = [] {
        DevPar p;
        p.commType = COMM_VIRTUAL;
        p.usbIndex = 0;
        return p;
    }();
    FakeCreator creator;
    std::shared_ptr<QovDev> dev;
};

TEST_F(Firmware, OnlyXrbfPackages) {
    testing_fakes::LogCapture log;
    // The ending must be exactly .xrbf in lower case and must come last: fw.XRBF fails on case,
    // fw.xrbf.bak on position. The value 0x55 is planted in out so that any write to it would
    // show.
    for (const char* name : {"fw.XRBF", "fw.rbf", "fw", "fw.xrbf.bak", "fw.Xrbf"}) {
        auto out = FpgaflashError(0x55);
        EXPECT_EQ(dev->UpgradeFpga(FPGA_PROTOCOL_V7, name, false, out), 0x210001u) << name;
        EXPECT_EQ(out, FpgaflashError(0x55)) << name << ": out untouched";
        EXPECT_TRUE(dev->isValid()) << name << ": the device stays open";
        EXPECT_FALSE(QovFindDev::instance()->isNeedClear()) << name;
    }
    EXPECT_NE(log.text().find("invalid file format"), std::string::npos);
}

TEST_F(Firmware, InvalidDevice) {
    FakeCreator failing;
    failing.initResult = 0x300005;
    QovDev closed;
    ASSERT_NE(closed.init(netCard("02-00-00-00-00-09"), BOARD_TYPE_V7, &failing), 0u);
    ASSERT_FALSE(closed.isValid());
    auto out = FpgaflashError(0x55);
    // The name has the accepted ending, so the refusal comes from the closed device and not from
    // the package check.
    EXPECT_EQ(closed.UpgradeFpga(FPGA_PROTOCOL_V7, "fw.xrbf", false, out), 0x10000021u);
    EXPECT_EQ(out, FpgaflashError(0x55));
}

TEST_F(Firmware, FailedUpdateClosesTheDeviceAndAsksForAFreshSearch) {
    // Set to true so that finding it false at the end shows the update cleared it. In the same
    // way, out starts as FPGA_OK so that the failure has to overwrite it.
    QovFindDev::instance()->setWorkMode(true);
    auto out = FPGA_OK;
    EXPECT_EQ(dev->UpgradeFpga(FPGA_PROTOCOL_V7, "fw.xrbf", false, out), qovlink::kUpgradeFailed);
    EXPECT_NE(int(out), int(FPGA_OK));
    EXPECT_FALSE(dev->isValid()) << "closed for the updater and not reopened";
    EXPECT_TRUE(QovFindDev::instance()->isNeedClear());
    EXPECT_FALSE(QovFindDev::instance()->isWorkMode());
}

// A network card with its configuration flash on a loopback address of its own. The
// application asks for the update without the board check; the check runs all the same, so a
// package made for other hardware is refused before anything is erased.
class FirmwareOnCard {
public:
    // The updater's pauses are replaced by a function that returns at once. This setting is
    // global, so the destructor puts the default back for later tests.
    explicit FirmwareOnCard(bool v7) : m_flash(flashConfig(v7)) {
        fpgaflash::setSleeper([](unsigned) {});
        const int pid = int(::getpid());
        // The card's port is fixed, so processes running side by side need addresses of their own.
        // The process id picks the two middle numbers, within 100 to 199 and 1 to 250: id 12345
        // gives 127.145.124., with the card at .2 and the host at .1. Two ids share a network only
        // if they differ by a multiple of 25000.
        m_net = "127." + std::to_string(100 + pid % 100) + "." + std::to_string(1 + (pid / 100) % 250) + ".";
        boardsim::BoardSim::Config config;
        config.ip = m_net + "2";
        config.port = UdpTransfer::kCardPort;
        config.bound = true;
        config.v7 = v7;
        m_sim = std::make_unique<boardsim::BoardSim>(config);
        // The flash is attached before the simulator begins, so the card has it from its first
        // request on.
        m_flash.attach(*m_sim);
        EXPECT_TRUE(m_sim->begin());
    }
    ~FirmwareOnCard() {
        m_sim->stopAndJoin();
        fpgaflash::setSleeper(nullptr);
    }

    // A package of the simulated card's information (3.14, platform 1, protocol 2) for the
    // hardware given (the card's is 300).
    std::string package(uint16_t hardware) const {
        const std::string rbf = m_dir.path() + "/image.rbf";
        // The stream is a temporary and closes at the end of the statement, so all 600 bytes are
        // in the file before RbfToXrbf reads it.
        std::ofstream(rbf, std::ios::binary) << std::string(600, '\x5a');
        FPGAInfo info{};
        info.verMajor = 3;
        info.verMinor = 14;
        info.platform = 1;
        info.protocol = 2;
        info.hardware = hardware;
        FPGAXrbfInfo texts{};
        const std::string xrbf = m_dir.path() + "/image" + std::to_string(hardware) + ".xrbf";
        // Each byte becomes one wide character, which gives the right path only as long as it is
        // plain ASCII.
        const std::wstring wrbf(rbf.begin(), rbf.end()), wxrbf(xrbf.begin(), xrbf.end());
        EXPECT_EQ(RbfToXrbf(wrbf.c_str(), wxrbf.c_str(), &info, &texts), 0);
        return xrbf;
    }
    // Describes the simulated card as a search would have found it. The addresses must agree with
    // the constructor's, and the MAC is the one the client's log lines are checked for.
    DevPar record() const {
        DevPar card;
        card.commType = COMM_UDP;
        card.ip = m_net + "2";
        card.linkIP = m_net + "1";
        card.mac = "02-00-00-00-00-01";
        card.bindFlag = true;
        return card;
    }
    // The flash has to be erased before it is written, so an empty erase list means that the
    // update never touched it.
    bool written() const { return !m_flash.erased().empty(); }

private:
    static boardsim::FlashSim::Config flashConfig(bool v7) {
        boardsim::FlashSim::Config c;
        c.v7 = v7;
        c.busyPolls = 1;
        return c;
    }

    std::string m_net;
    testing_fakes::TempDir m_dir{"qovFirmware"};
    // Declared before the simulator it is attached to, so it is destroyed after it.
    boardsim::FlashSim m_flash;
    std::unique_ptr<boardsim::BoardSim> m_sim;
};

TEST(QovDevFirmware, BoardCheckStaysOn) {
    class LogClient : public QovMsg {
    public:
        // Takes the lock because a message may come from a thread other than the test's. A line
        // reads like 02-00-00-00-00-01:0:text.
        void devUpgradeFpgaMsg(const DevPar& dev, int code, const char* text) override {
            std::lock_guard<std::mutex> g(mutex);
            lines.push_back(dev.mac + ":" + std::to_string(code) + ":" + text);
        }
        std::mutex mutex;
        std::vector<std::string> lines;
    } client;
    QovClientMgr::instance()->createClient(&client, {});

    struct Case {
        const char* name;
        bool v7;
        uint16_t hardware;
        FpgaflashError out;
    };
    const Case cases[] = {
        {"V5 card, package for other hardware: refused", false, 301, FPGA_INFO_MISMATCH},
        {"V5 card, package for its hardware: written", false, 300, FPGA_OK},
        // V7 cards report no FPGA information, so a checked update cannot go ahead on them.
        {"V7 card: no information to check against", true, 300, FPGA_NO_INFO},
    };
    for (const Case& c : cases) {
        // A new card for each case, so the erase list starts empty and written() speaks of this
        // update alone.
        FirmwareOnCard card(c.v7);
        auto out = FpgaflashError(0x55);
        const FPGAProtocolType type = c.v7 ? FPGA_PROTOCOL_V7 : FPGA_PROTOCOL_V5;
        // This static overload works from a card record, so no device has to be opened or
        // registered first. Any updater result other than FPGA_OK becomes kUpgradeFailed, while
        // out keeps the exact reason.
        EXPECT_EQ(QovDev::UpgradeFpga(type, card.record(), card.package(c.hardware), false, out),
                  c.out == FPGA_OK ? 0u : qovlink::kUpgradeFailed)
            << c.name;
        EXPECT_EQ(int(out), int(c.out)) << c.name;
        EXPECT_EQ(card.written(), c.out == FPGA_OK) << c.name;
    }
    {
        // The inner block releases the lock before the client manager is reset, so the reset never
        // runs with the client's mutex held.
        std::lock_guard<std::mutex> g(client.mutex);
        ASSERT_FALSE(client.lines.empty()) << "the updater's log reaches the clients";
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix: the card's MAC, then code 0.
        EXPECT_EQ(client.lines.front().rfind("02-00-00-00-00-01:0:", 0), 0u) << client.lines.front();
    }
    QovClientMgr::instance()->reset();
}

TEST(QovDevOnBoardSim, OpenMarkStateAndClose) {
    qov_test::SimDevice sim;
    qov_test::LinkClient client;
    QovClientMgr::instance()->createClient(&client, {});
    QovDevMgr& reg = *QovDevMgr::instance();
    ASSERT_EQ(reg.init(sim.card, BOARD_TYPE_V7, &sim.creator), 0u);
    std::shared_ptr<QovDev> dev = reg.getCurrentDev();
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(dev->isValid());
    // Checked without any wait, so the event must have been delivered by the time init returns.
    EXPECT_EQ(client.up.load(), 1) << "the link event reached the client";

    // Found again under another address with the same MAC.
    DevPar moved = sim.card;
    moved.ip = "127.0.0.9";
    EXPECT_EQ(reg.getDev(moved), dev);

    // The registry lets go of the device and closes it, but the pointer held here keeps the object
    // alive, so it can still be asked.
    reg.reset();
    EXPECT_FALSE(dev->isValid());
    EXPECT_EQ(client.down.load(), 1);
    QovClientMgr::instance()->reset();
}

}  // namespace
