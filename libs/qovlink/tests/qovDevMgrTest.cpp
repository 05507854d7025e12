// The device registry over a fake card factory: which device init makes, reuses or leaves out,
// the current-device rules, removal, and closing with no lock held while a closing device's
// thread looks itself up.
#include "qovlink/qovDevMgr.h"

#include "fakeDevices.h"

#include "mark/markErrors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using qov_test::FakeControl;
using qov_test::FakeCreator;
using qov_test::fakeControl;
using qov_test::netCard;

class DevMgrTest : public ::testing::Test {
protected:
    // Every case starts with no card and no current id, whatever ran before it in the process:
    // closing all keeps the current id.
    void SetUp() override {
        reg.reset();
        reg.setCurrentDev(nullptr);
    }
    void TearDown() override { reg.reset(); }

    // Opens the card through the registry with the factory's controllers.
    SdkError open(const DevPar& card, SdkError result = 0) {
        creator.initResult = result;
        return reg.init(card, BOARD_TYPE_V7, &creator);
    }
    std::shared_ptr<QovDev> opened(const std::string& mac) {
        EXPECT_EQ(open(netCard(mac)), 0u) << mac;
        return reg.getDev(netCard(mac));
    }

    QovDevMgr& reg = *QovDevMgr::instance();
    FakeCreator creator;
};

TEST_F(DevMgrTest, FirstOpenedCardIsCurrent) {
    EXPECT_EQ(reg.getCurrentDev(), nullptr);
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reg.getCurrentDev(), a);
    std::shared_ptr<QovDev> b = opened("02-00-00-00-00-0b");
    EXPECT_EQ(reg.getCurrentDev(), a) << "later cards become current only when a caller says so";
    EXPECT_EQ(reg.getValidDevList(), (std::vector<std::shared_ptr<QovDev>>{a, b}));
    EXPECT_EQ(reg.getDev(b->uuid()), b);
    EXPECT_EQ(reg.getDev(std::string("no such id")), nullptr);
    reg.setCurrentDev(b);
    EXPECT_EQ(reg.getCurrentDev(), b);
}

TEST_F(DevMgrTest, ReopeningTheSameCardAddsNothing) {
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    const std::shared_ptr<MarkControl> firstCtrl = a->getMarkCtrl();
    // Same MAC, another address: the same card, opened again in place.
    ASSERT_EQ(open(netCard("02-00-00-00-00-0a", "192.168.7.7")), 0u);
    EXPECT_EQ(reg.getValidDevList(), (std::vector<std::shared_ptr<QovDev>>{a}));
    EXPECT_NE(a->getMarkCtrl(), firstCtrl) << "re-initialised";
    EXPECT_EQ(a->getMarkCtrl()->getDevInfo().devPar.ip, "192.168.7.7");

    // A failed re-open leaves the entry registered (now invalid) and the current id alone.
    EXPECT_EQ(open(netCard("02-00-00-00-00-0a"), 0x300005), 0x300005u);
    EXPECT_EQ(reg.getDev(a->uuid()), a);
    EXPECT_FALSE(a->isValid());
    EXPECT_TRUE(reg.getValidDevList().empty());
    EXPECT_EQ(reg.getCurrentDev(), a);
}

// A card reports its link from inside the open: whoever looks the card up on that report finds
// it registered, valid and (being the only one) current.
TEST_F(DevMgrTest, ACardIsRegisteredWhenItReportsItsLink) {
    int reports = 0;
    creator.onLinked = [&](const DevPar& card) {
        ++reports;
        const std::shared_ptr<QovDev> dev = reg.getDev(card);
        ASSERT_NE(dev, nullptr) << "the link report came before the registry held the card";
        EXPECT_TRUE(dev->isValid());
        EXPECT_EQ(reg.getCurrentDev(), dev);
    };
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    EXPECT_EQ(reports, 1);
    // A new card that fails still leaves nothing behind, and the current card stays.
    creator.onLinked = nullptr;
    EXPECT_EQ(open(netCard("02-00-00-00-00-0b"), 0x300005), 0x300005u);
    EXPECT_EQ(reg.getDevList(), (std::vector<std::shared_ptr<QovDev>>{a}));
    EXPECT_EQ(reg.getCurrentDev(), a);
}

TEST_F(DevMgrTest, FailedOpenOfANewCardLeavesNoTrace) {
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    std::shared_ptr<QovDev> b = opened("02-00-00-00-00-0b");
    reg.setCurrentDev(b);
    EXPECT_EQ(open(netCard("02-00-00-00-00-0c"), 0x300005), 0x300005u);
    EXPECT_EQ(reg.getDev(netCard("02-00-00-00-00-0c")), nullptr);
    EXPECT_EQ(reg.getValidDevList(), (std::vector<std::shared_ptr<QovDev>>{a, b}));
    EXPECT_EQ(reg.getCurrentDev(), b);

    // On an empty registry a failed first card does not become current either.
    reg.reset();
    EXPECT_EQ(open(netCard("02-00-00-00-00-0c"), 0x300005), 0x300005u);
    EXPECT_EQ(reg.getCurrentDev(), nullptr);
}

TEST_F(DevMgrTest, CurrentDeviceAfterRemovals) {
    struct Case {
        const char* name;
        int devices;
        bool removeCurrent;
        bool clearChoice;
        int expected;  // index of the device getCurrentDev gives, -1 for none
    };
    const Case cases[] = {
        {"one device, choice cleared: still that device", 1, false, true, 0},
        {"two devices, current removed: the remaining one", 2, true, false, 1},
        {"three devices, current removed: none until chosen", 3, true, false, -1},
        {"three devices, choice cleared: none", 3, false, true, -1},
        {"one device, removed: none", 1, true, false, -1},
    };
    for (const Case& c : cases) {
        reg.reset();
        reg.setCurrentDev(nullptr);
        std::vector<std::shared_ptr<QovDev>> devs;
        for (int i = 0; i < c.devices; ++i) devs.push_back(opened("02-00-00-00-00-0" + std::to_string(i)));
        if (c.removeCurrent) reg.removeDev(devs[0]);
        if (c.clearChoice) reg.setCurrentDev(nullptr);
        EXPECT_EQ(reg.getCurrentDev(), c.expected < 0 ? nullptr : devs[size_t(c.expected)]) << c.name;
    }
    // Choosing a registered device again makes it current.
    reg.reset();
    std::vector<std::shared_ptr<QovDev>> devs;
    for (int i = 0; i < 3; ++i) devs.push_back(opened("02-00-00-00-00-1" + std::to_string(i)));
    reg.removeDev(devs[0]);
    reg.setCurrentDev(devs[2]);
    EXPECT_EQ(reg.getCurrentDev(), devs[2]);
}

TEST_F(DevMgrTest, RemovalRules) {
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    std::shared_ptr<QovDev> b = opened("02-00-00-00-00-0b");
    std::shared_ptr<QovDev> c = opened("02-00-00-00-00-0c");
    reg.removeDev(nullptr);
    reg.removeDev(b);
    EXPECT_FALSE(b->isValid()) << "closed";
    EXPECT_EQ(reg.getValidDevList(), (std::vector<std::shared_ptr<QovDev>>{a, c})) << "order kept";
    EXPECT_EQ(reg.getDev(b->uuid()), nullptr);
    EXPECT_NE(b->getMarkCtrl(), nullptr) << "a caller that holds it keeps the device";

    // A device never registered is closed and nothing else happens.
    std::shared_ptr<QovDev> stray = qov_test::validDev("stray-1");
    reg.removeDev(stray);
    EXPECT_FALSE(stray->isValid());
    EXPECT_EQ(reg.getValidDevList().size(), 2u);

    reg.reset();
    EXPECT_FALSE(a->isValid());
    EXPECT_FALSE(c->isValid());
    EXPECT_TRUE(reg.getValidDevList().empty());
    EXPECT_EQ(reg.getCurrentDev(), nullptr);
}

// A device that lost its controller (re-opened for a board with none) stays registered but is
// never found by card nor listed as valid.
TEST_F(DevMgrTest, DeviceWithoutController) {
    std::shared_ptr<QovDev> a = opened("02-00-00-00-00-0a");
    EXPECT_EQ(reg.init(netCard("02-00-00-00-00-0a"), BOARD_TYPE(5), nullptr), markerr::kWiringFailed);
    EXPECT_EQ(a->getMarkCtrl(), nullptr);
    EXPECT_EQ(reg.getDev(a->uuid()), a);
    EXPECT_EQ(reg.getDev(netCard("02-00-00-00-00-0a")), nullptr);
    EXPECT_TRUE(reg.getValidDevList().empty());
    // Opening the card again therefore makes a second device.
    ASSERT_EQ(open(netCard("02-00-00-00-00-0a")), 0u);
    EXPECT_NE(reg.getDev(netCard("02-00-00-00-00-0a")), a);
}

// Closing a device waits for its threads, and those look their device up in the registry:
// no registry lock may be held while a device closes. The closing controller asks the
// registry from another thread and waits for the answer.
TEST_F(DevMgrTest, ClosingHoldsNoRegistryLock) {
    class LookupOnClose : public FakeCreator {
    public:
        std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
            class Ctrl : public FakeControl {
            public:
                Ctrl(LookupOnClose& owner) : FakeControl(0, "ident"), m_owner(owner) {}
                void closeDev() override {
                    FakeControl::closeDev();
                    auto lookup = std::async(std::launch::async, [] { QovDevMgr::instance()->getValidDevList(); });
                    if (lookup.wait_for(std::chrono::seconds(2)) == std::future_status::ready) ++m_owner.answered;
                    else ++m_owner.blocked;
                }

            private:
                LookupOnClose& m_owner;
            };
            return std::make_unique<Ctrl>(*this);
        }
        std::atomic<int> answered{0};
        std::atomic<int> blocked{0};
    };
    LookupOnClose closing;
    struct Case {
        const char* name;
        std::function<void(const DevPar&)> close;
    };
    const Case cases[] = {
        {"re-opening a registered card", [&](const DevPar& card) { reg.init(card, BOARD_TYPE_V7, &closing); }},
        {"removing a device", [&](const DevPar& card) { reg.removeDev(reg.getDev(card)); }},
        {"closing all", [&](const DevPar&) { reg.reset(); }},
    };
    for (const Case& c : cases) {
        const DevPar card = netCard("02-00-00-00-00-0d");
        ASSERT_EQ(reg.init(card, BOARD_TYPE_V7, &closing), 0u) << c.name;
        closing.answered = 0;
        closing.blocked = 0;
        c.close(card);
        EXPECT_GT(closing.answered.load(), 0) << c.name;
        EXPECT_EQ(closing.blocked.load(), 0) << c.name;
        reg.reset();
    }
}

}  // namespace
