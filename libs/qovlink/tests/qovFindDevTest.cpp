// The card finder against a scripted transport: the events of a USB card plugged, kept,
// swapped and unplugged, the search thread's passes, work mode and clears; binding and
// re-addressing only when asked, on the chosen interface; and, on loopback simulators, a bind
// that only the card itself can acknowledge.
#include "qovlink/qovFindDev.h"

#include "eventJournal.h"
#include "executor/executor.h"
#include "simDevice.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "transfer/udpTransfer.h"
#include "utils/ipv4Helper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace {

using qov_test::EventJournal;
using qov_test::waitFor;
using Events = std::vector<std::string>;

// The preset PROTOCOL_V7 differs from the PROTOCOL_V5 that the fake's learnProtocol gives, so a
// test can tell a learned value from a freshly listed one.
DevPar usbCard(const std::string& path, int16_t index) {
    DevPar card;
    card.commType = COMM_USB;
    card.usbPath = path;
    card.usbIndex = index;
    card.protocol = PROTOCOL_V7;  // as the USB listing presets it
    return card;
}

// linkIP is the host interface the card is found through. A bound card gets it as bindIP too; an
// unbound one carries 0.0.0.0.
DevPar netCard(const std::string& ip, const std::string& mac, const std::string& linkIP, bool bound) {
    DevPar card;
    card.commType = COMM_UDP;
    card.ip = ip;
    card.mac = mac;
    card.linkIP = linkIP;
    card.bindFlag = bound;
    card.bindIP = bound ? linkIP : "0.0.0.0";
    return card;
}

// The result is in network byte order, the form getSameNetwork and isSameNetwork are given here.
// Text that can't be parsed fails the test but does not end it.
uint32_t addressOf(const std::string& text) {
    uint32_t value = 0;
    EXPECT_TRUE(utils::IPv4Helper::strIP2NetworkInt(text, value)) << text;
    return value;
}

// The cards present now, what a bind or an address change does, and every call made.
class FakeTransport : public QovFindDev::Transport {
public:
    int getDeviceCount(CommType type, unsigned short) override {
        std::lock_guard<std::mutex> guard(mutex);
        return int(present(type).size());
    }
    // Entries are keyed by USB path or by IP. emplace leaves an existing key as it is, and the
    // result counts whatever the map already held as well as what was added.
    int getDeviceList(CommType type, DevMap& cards, unsigned short) override {
        std::lock_guard<std::mutex> guard(mutex);
        ++listings;
        for (const DevPar& card : present(type)) cards.emplace(type == COMM_USB ? card.usbPath : card.ip, card);
        return int(cards.size());
    }
    bool learnProtocol(DevPar& card) override {
        std::lock_guard<std::mutex> guard(mutex);
        ++protocolQueries;
        card.protocol = PROTOCOL_V5;
        return true;
    }
    // Looks up the first address and ignores others; an empty list makes at() throw. USB cards are
    // not considered.
    int getDeviceListByIP(const std::vector<std::string>& ips, DevMap& cards, unsigned short) override {
        std::lock_guard<std::mutex> guard(mutex);
        for (const DevPar& card : net) {
            if (card.ip == ips.at(0)) cards.emplace(card.ip, card);
        }
        return int(cards.size());
    }
    // The request is noted before bindWorks is looked at, so a refused bind is counted as sent. On
    // success the caller's copy changes and the card in net stays unbound, so the next listing
    // presents it unbound again.
    bool setBindByBroadcast(DevPar& card, bool bind, unsigned short) override {
        std::lock_guard<std::mutex> guard(mutex);
        binds.push_back(card.ip);
        if (!bindWorks) return false;
        card.bindFlag = bind;
        card.bindIP = card.linkIP;
        return true;
    }
    // Records the request and reports success without touching the card, so a new address seen in
    // a test's list was put there by the finder.
    bool setIPAddrByBroadcast(DevPar& card, const std::string& newIP, unsigned short) override {
        std::lock_guard<std::mutex> guard(mutex);
        addressChanges.push_back(card.ip + "->" + newIP);
        return true;
    }
    // taken holds dotted text, so the network-order number is converted back before the lookup.
    bool isIPAddressExist(uint32_t ip) override {
        std::lock_guard<std::mutex> guard(mutex);
        return taken.count(utils::IPv4Helper::networkInt2StrIP(ip)) != 0;
    }

    // Hands out a reference to the live vector and takes no lock: the callers already hold the
    // mutex, which is not recursive.
    std::vector<DevPar>& present(CommType type) { return type == COMM_USB ? usb : net; }

    // Guards the fields below once init has started the search thread. Tests that search on their
    // own thread, or set the cards before init, write them directly.
    std::mutex mutex;
    std::vector<DevPar> usb, net;
    bool bindWorks = true;
    std::set<std::string> taken;
    int listings = 0, protocolQueries = 0;
    std::vector<std::string> binds, addressChanges;
};

// The finder is one instance for the whole process, so SetUp and TearDown both put its settings
// back; otherwise a chosen interface or a short pass period would carry over into the next test.
class FindDevTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakeTransport>();
        finder->setTransport(fake);
        finder->setSearchEndCB(&FindDevTest::onSearchEnd, this);
        finder->setBindInterface("");
        finder->setWorkMode(false);
        finder->setNeedClear(false);
        // Drops anything noted before the test body starts, since the tests compare the complete
        // list of events.
        journal.take();
    }
    void TearDown() override {
        // The search ends before the callback and the transport are taken away: the callback's
        // context is this fixture, which is destroyed after TearDown.
        finder->unInit();
        finder->setSearchEndCB(nullptr, nullptr);
        finder->setTransport(nullptr);
        finder->setBindInterface("");
        finder->setPassPeriod(1000);
        finder->setAutoBind(false);
    }

    // Runs on the search thread or, for a direct searchCard, on the test's thread. The list is
    // stored before the count goes up, so a test that has seen the count rise gets that list or a
    // later one from reported().
    static void onSearchEnd(void* context, DevMap& cards) {
        auto* self = static_cast<FindDevTest*>(context);
        std::lock_guard<std::mutex> guard(self->mutex);
        self->lastList = cards;
        ++self->searches;
    }
    DevMap reported() {
        std::lock_guard<std::mutex> guard(mutex);
        return lastList;
    }
    // Waits for n more searches of the thread.
    bool passes(int n) {
        // A search already under way counts as the first of the n, so a test that has just changed
        // the cards must wait for 2: the second is sure to have begun after the change.
        const int target = searches + n;
        return waitFor([&] { return searches >= target; });
    }

    QovFindDev* finder = QovFindDev::instance();
    std::shared_ptr<FakeTransport> fake;
    EventJournal journal;
    std::mutex mutex;
    DevMap lastList;
    // Atomic because passes() and the tests read it without taking the mutex that onSearchEnd
    // holds.
    std::atomic<int> searches{0};
};

}  // namespace

TEST_F(FindDevTest, UsbCardPluggedKeptSwappedAndUnplugged) {
    const DevPar a = usbCard("04b4:1004 (bus 1, device 4)", 0x104);
    const DevPar b = usbCard("04b4:1004 (bus 1, device 9)", 0x109);
    struct Step {
        const char* what;
        std::vector<DevPar> present;
        Events events;
        std::vector<std::string> listed;  // USB paths the callback received
        int protocolQueries;              // in this step
    };
    // The numbers in a count line are the connection kind, the cards before and the cards now:
    // "count 1 0 1" is USB going from 0 to 1. The last step detaches card a although b was the one
    // present, because the swap left a in the list.
    const std::vector<Step> steps = {
        {"plugged", {a}, {"count 1 0 1", "attach " + a.usbPath}, {a.usbPath}, 1},
        {"kept", {a}, {}, {a.usbPath}, 0},
        // Same number of cards: nothing is asked and the old list stays.
        {"swapped", {b}, {}, {a.usbPath}, 0},
        {"unplugged", {}, {"count 1 1 0", "detach " + a.usbPath}, {}, 0},
    };
    DevMap cards;
    for (const Step& step : steps) {
        fake->usb = step.present;
        // The fake's counter runs on through all steps, so the step's own queries are the
        // difference.
        const int queriesBefore = fake->protocolQueries;
        finder->searchCard(COMM_USB, cards, false, false, true, 0);
        EXPECT_EQ(journal.take(), step.events) << step.what;
        EXPECT_EQ(fake->protocolQueries - queriesBefore, step.protocolQueries) << step.what;
        std::vector<std::string> listed;
        for (const auto& entry : reported()) {
            listed.push_back(entry.first);
            // The generation learned when the card appeared stays with it.
            EXPECT_EQ(entry.second.protocol, PROTOCOL_V5) << step.what;
        }
        EXPECT_EQ(listed, step.listed) << step.what;
    }
}

TEST_F(FindDevTest, CallbackNeedsBothCallbackAndContext) {
    DevMap cards;
    finder->setSearchEndCB(&FindDevTest::onSearchEnd, nullptr);
    finder->searchCard(COMM_USB, cards, false, false, true, 0);
    EXPECT_EQ(searches, 0);
    // The second search also passes false as its fifth argument, which shows that the callback
    // does not depend on it.
    finder->setSearchEndCB(&FindDevTest::onSearchEnd, this);
    finder->searchCard(COMM_USB, cards, false, false, false, 0);
    EXPECT_EQ(searches, 1);
}

TEST_F(FindDevTest, ThreadReportsAttachSteadyAndDetach) {
    const DevPar a = usbCard("04b4:1004 (bus 2, device 3)", 0x203);
    fake->usb = {a};
    finder->setPassPeriod(2);
    finder->init(COMM_USB, true, false);
    // Three searches, so that at least one follows the pass that attached the card; the exact
    // comparison below then proves that a steady card raises nothing more.
    ASSERT_TRUE(passes(3));
    EXPECT_EQ(journal.take(), (Events{"count 1 0 1", "attach " + a.usbPath}));
    {
        // The search thread is running now, so the list is changed under the fake's lock.
        std::lock_guard<std::mutex> guard(fake->mutex);
        fake->usb.clear();
    }
    // The first of the two may have read the list before it was emptied; the second can't have.
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(journal.take(), (Events{"count 1 1 0", "detach " + a.usbPath}));
    EXPECT_TRUE(reported().empty());
}

TEST_F(FindDevTest, WorkModeHoldsThePassesAndAClearReportsNetworkCardsAgain) {
    fake->net = {netCard("192.168.5.20", "02-00-00-00-00-20", "192.168.5.1", true)};
    finder->setPassPeriod(2);
    finder->init(COMM_UDP, true, false);
    ASSERT_TRUE(passes(2));
    EXPECT_EQ(journal.take(), (Events{"count 0 0 1", "attach 192.168.5.20"}));

    const auto listings = [this] {
        std::lock_guard<std::mutex> guard(fake->mutex);
        return fake->listings;
    };
    finder->setWorkMode(true);
    // A pass under way when work mode began may still search; every pass after it begins in
    // work mode.
    const unsigned ended = finder->passesEnded();
    // Lets a pass that began before work mode finish, so that the counts taken next are final.
    ASSERT_TRUE(waitFor([&] { return finder->passesEnded() > ended; }));
    const int listingsBefore = listings();
    const int searchesBefore = searches;
    const unsigned held = finder->passesEnded();
    // Passes still end in work mode, they just don't search; waiting for two of them proves that
    // the unchanged counts come from holding back and not from a stalled thread.
    ASSERT_TRUE(waitFor([&] { return finder->passesEnded() >= held + 2; })) << "two passes in work mode";
    EXPECT_EQ(listings(), listingsBefore);
    EXPECT_EQ(searches, searchesBefore);

    // Network cards are forgotten without a detach and found again as new.
    finder->setNeedClear(true);
    finder->setWorkMode(false);
    ASSERT_TRUE(passes(2));
    EXPECT_FALSE(finder->isNeedClear());
    EXPECT_EQ(journal.take(), (Events{"count 0 0 1", "attach 192.168.5.20"}));
}

// The search is switched from USB to the network while a USB pass is under way (a search
// dialog opens): that pass's end is not reported, so the listener's first report is the
// network pass's, with the network card.
TEST_F(FindDevTest, APassOfTheKindSwitchedAwayFromIsNotReported) {
    class HeldUsbListing : public FakeTransport {
    public:
        // Blocks a USB pass inside the transport until released is set. The wait uses its own gate
        // and comes before the base class locks its mutex, so the other calls of the fake stay
        // usable meanwhile. Once released, later USB calls pass straight through.
        int getDeviceCount(CommType type, unsigned short port) override {
            if (type == COMM_USB) {
                std::unique_lock<std::mutex> lock(gate);
                inUsbPass = true;
                opened.wait(lock, [this] { return released; });
            }
            return FakeTransport::getDeviceCount(type, port);
        }
        std::mutex gate;
        std::condition_variable opened;
        std::atomic<bool> inUsbPass{false};
        bool released = false;
    };
    auto held = std::make_shared<HeldUsbListing>();
    held->net = {netCard("192.168.5.30", "02-00-00-00-00-30", "192.168.5.1", true)};
    finder->setTransport(held);
    finder->setPassPeriod(2);
    finder->init(COMM_USB, true, false);
    // The switch below has to fall inside a USB pass, so the test goes on only when the thread is
    // known to be held there.
    ASSERT_TRUE(waitFor([&] { return held->inUsbPass.load(); }));
    // As the application's listener does: the first report after the switch ends the network
    // search, and it is the one shown.
    struct FirstReport {
        std::mutex mutex;
        bool taken = false;
        DevMap cards;
        // Keeps the first report and ignores later ones. A report from the held USB pass would be
        // taken first, with no network card in it, and the check at the end would fail. Clearing
        // the need to find stops the search from within the callback.
        static void take(void* context, DevMap& cards) {
            auto* self = static_cast<FirstReport*>(context);
            std::lock_guard<std::mutex> guard(self->mutex);
            if (self->taken) return;
            self->taken = true;
            self->cards = cards;
            QovFindDev::instance()->setNeedFind(false);
        }
    } first;
    finder->setSearchEndCB(&FirstReport::take, &first);
    // init must return while the USB pass is still blocked, because the release comes after it.
    finder->init(COMM_UDP, true, false);
    {
        // Set under the gate, so the waiting thread can't miss the notification between testing
        // released and going to sleep.
        std::lock_guard<std::mutex> lock(held->gate);
        held->released = true;
    }
    held->opened.notify_all();
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> guard(first.mutex);
        return first.taken;
    }));
    // Not left to TearDown: the callback's context is the local variable first, which is gone by
    // then. The next line undoes what the callback changed in the shared finder.
    finder->unInit();
    finder->setNeedFind(true);
    EXPECT_EQ(first.cards.count("192.168.5.30"), 1u);
}

TEST_F(FindDevTest, BindsOnlyWhenAskedAndOnTheChosenInterface) {
    struct Case {
        const char* what;
        bool autoBind;
        std::string chosen;
        DevPar card;
        bool bindWorks;
        bool bindSent;
        bool boundAfter;
    };
    const DevPar unbound = netCard("192.168.5.20", "02-00-00-00-00-20", "192.168.5.1", false);
    const DevPar elsewhere = netCard("10.0.0.20", "02-00-00-00-00-21", "10.0.0.1", false);
    const DevPar bound = netCard("192.168.5.21", "02-00-00-00-00-22", "192.168.5.1", true);
    const std::vector<Case> cases = {
        {"setting off", false, "192.168.5.1", unbound, true, false, false},
        {"no interface chosen", true, "", unbound, true, false, false},
        {"on the chosen interface", true, "192.168.5.1", unbound, true, true, true},
        {"found through another interface", true, "192.168.5.1", elsewhere, true, false, false},
        {"already bound", true, "192.168.5.1", bound, true, false, true},
        {"bind refused", true, "192.168.5.1", unbound, false, true, false},
    };
    for (const Case& c : cases) {
        fake->net = {c.card};
        fake->bindWorks = c.bindWorks;
        fake->binds.clear();
        finder->setBindInterface(c.chosen);
        // Both ways of finding a card, the search and the lookup by address, must follow the same
        // binding rule. The fake presents the card afresh each time, so a case that binds sends
        // one request per way, hence the 2 expected below.
        for (bool direct : {false, true}) {
            DevMap cards;
            if (direct) finder->getDeviceListByIP(c.card.ip, cards, c.autoBind, false, 0);
            else finder->searchCard(COMM_UDP, cards, c.autoBind, false, false, 0);
            ASSERT_EQ(cards.size(), 1u) << c.what;
            EXPECT_EQ(cards.begin()->second.bindFlag, c.boundAfter) << c.what << " direct " << direct;
        }
        EXPECT_EQ(fake->binds.size(), c.bindSent ? 2u : 0u) << c.what;
    }
}

TEST_F(FindDevTest, ReaddressesOnlyWhenAskedAndOnlyIntoAFreeAddress) {
    // Bound to this host through 192.168.5.1 but sitting in another network.
    const DevPar stray = netCard("10.1.1.7", "02-00-00-00-00-30", "192.168.5.1", true);
    struct Case {
        const char* what;
        bool fixAddress;
        std::string chosen;
        std::set<std::string> taken;
        std::string ipAfter;
        std::vector<std::string> changes;
    };
    std::set<std::string> all;
    // Takes all 253 addresses from 2 to 254, which leaves the finder no candidate.
    for (int i = 2; i <= 254; ++i) all.insert("192.168.5." + std::to_string(i));
    const std::vector<Case> cases = {
        {"not asked", false, "192.168.5.1", {}, "10.1.1.7", {}},
        {"other interface chosen", true, "10.9.9.1", {}, "10.1.1.7", {}},
        {"first free address", true, "192.168.5.1", {"192.168.5.2"}, "192.168.5.3", {"10.1.1.7->192.168.5.3"}},
        {"network full", true, "192.168.5.1", all, "10.1.1.7", {}},
    };
    for (const Case& c : cases) {
        fake->net = {stray};
        fake->taken = c.taken;
        fake->addressChanges.clear();
        finder->setBindInterface(c.chosen);
        DevMap cards;
        // This first search does not ask for a new address. It makes the card known and its events
        // are dropped, so the second search shows what the address change alone raises.
        finder->searchCard(COMM_UDP, cards, false, false, true, 0);  // the card is known
        journal.take();
        finder->searchCard(COMM_UDP, cards, false, c.fixAddress, true, 0);
        // A card that only moved is neither attached nor detached, but the list carries the move.
        EXPECT_EQ(journal.take(), Events{}) << c.what;
        ASSERT_EQ(cards.size(), 1u) << c.what;
        EXPECT_EQ(cards.begin()->second.ip, c.ipAfter) << c.what;
        EXPECT_EQ(fake->addressChanges, c.changes) << c.what;
    }
}

TEST_F(FindDevTest, FreeAddressSearchAndNetworkTest) {
    std::string out = "untouched";
    for (int i = 2; i <= 254; ++i) fake->taken.insert("10.4.4." + std::to_string(i));
    // With no free address the call returns false and leaves the output string as it was.
    EXPECT_FALSE(finder->getSameNetwork(addressOf("10.4.4.99"), out));
    EXPECT_EQ(out, "untouched");
    // Frees the last address of the range, which shows that the search goes up to and includes
    // 254.
    fake->taken.erase("10.4.4.254");
    ASSERT_TRUE(finder->getSameNetwork(addressOf("10.4.4.99"), out));
    EXPECT_EQ(out, "10.4.4.254");

    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    // The pairs differ in the last, third, first and second number in turn: a difference in the
    // last one alone keeps two addresses in the same network.
    for (const Pair& p : {Pair{"192.168.1.5", "192.168.1.200", true}, Pair{"192.168.1.5", "192.168.2.5", false},
                          Pair{"10.0.0.1", "11.0.0.1", false}, Pair{"172.16.9.1", "172.17.9.1", false}}) {
        EXPECT_EQ(QovFindDev::isSameNetwork(addressOf(p.a), addressOf(p.b)), p.same) << p.a << " " << p.b;
    }
}

// Real transport on loopback: an impostor carrying the card's MAC acknowledges the bind that
// the card itself leaves unanswered; the card must stay unbound.
TEST(FindDevLoopback, BindTakesOnlyTheCardsOwnAcknowledgement) {
    boardsim::BoardSim::Config config;
    config.ip = "127.0.0.2";
    config.broadcastIP = "127.255.255.255";
    config.netmask = "255.0.0.0";
    config.mac = "02-aa-bb-cc-dd-01";
    boardsim::BoardSim card(config);
    ASSERT_TRUE(card.begin());
    // The impostor reuses the card's settings, MAC included, and differs in its address. Its port
    // is read from the card, so the card has to be started first.
    config.ip = "127.0.0.3";
    config.port = card.port();
    boardsim::BoardSim impostor(config);
    ASSERT_TRUE(impostor.begin());
    boardsim::useLoopbackNetwork(card.port());
    // Long enough for both simulated cards to answer on a loaded machine: a search that ends
    // before the card's answer finds no card at all.
    UdpTransfer::setSearchCardTimeout(1000);

    QovFindDev* finder = QovFindDev::instance();
    finder->setBindInterface("127.0.0.1");
    // Kept so that the simulator's normal answer can be put back for the second half of the test.
    const boardsim::BoardSim::Handler answerBind = card.handler(boardsim::BoardSim::kOpBind);
    card.setHandler(boardsim::BoardSim::kOpBind, [](const boardsim::SimFrame&, std::vector<uint8_t>&) { return false; });
    DevMap cards;
    finder->searchCard(COMM_UDP, cards, true, false, false, 0);
    ASSERT_EQ(cards.count("127.0.0.2"), 1u);
    // Checked on both sides: the finder's list must not claim a bind, and the simulated card must
    // not have become bound.
    EXPECT_FALSE(cards.at("127.0.0.2").bindFlag);
    EXPECT_FALSE(card.state().bound);

    // Once the card answers for itself it is bound to the chosen interface.
    card.setHandler(boardsim::BoardSim::kOpBind, answerBind);
    // Emptied so that the entry from the first search can't stand in for a result of the second.
    cards.clear();
    finder->searchCard(COMM_UDP, cards, true, false, false, 0);
    ASSERT_EQ(cards.count("127.0.0.2"), 1u);
    EXPECT_TRUE(cards.at("127.0.0.2").bindFlag);
    EXPECT_EQ(cards.at("127.0.0.2").bindIP, "127.0.0.1");
    // This test has no fixture, so the chosen interface and the search timeout, which outlast it,
    // are put back by hand.
    finder->setBindInterface("");
    UdpTransfer::setSearchCardTimeout(200);
    card.stopAndJoin();
    impostor.stopAndJoin();
}
