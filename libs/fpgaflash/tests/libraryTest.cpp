// The exported functions: protocol selection, callbacks, the compatibility check, serialised
// updates, and complete updates of a network card and of a USB card that restarts on the bus.
#include "fpgaflash/Fpgaflash.h"
#include "fpgaflash/FpgaFileParse.h"

#include "directCard.h"
#include "testFiles.h"

#include "transfer/udpTransfer.h"
#include "transfer/usbBackend.h"
#include "transfer/usbTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/flashSim.h"

#include "utils/thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

namespace {

using boardsim::FlashSim;
using fpgatest::Bytes;
using fpgatest::DirectCard;
using fpgatest::ScratchDir;
using Clock = std::chrono::steady_clock;

// Drives the exported functions against simulated cards at three depths: DirectCard answers the
// callbacks themselves, NetworkLibrary runs a BoardSim on loopback addresses, and UsbLibrary puts
// FakeUsb and the global g_bus beneath the USB transfer. The fixtures build on Library, which
// clears the callbacks the library keeps and replaces its waits. Updates are judged by what the
// FlashSim holds afterwards, such as page addresses, bit-reversed image bytes and mode switches.
// makePackage matches the simulated card by default, so a test provokes a mismatch by changing the
// hardware number.
FlashSim::Config cardConfig(bool v7, bool boot = false) {
    FlashSim::Config c;
    c.v7 = v7;
    c.boot = boot;
    c.busyPolls = 1;
    return c;
}

// A package of the card's default information (3.14, platform 1, protocol 2, hardware 300).
std::wstring makePackage(const ScratchDir& dir, const Bytes& raw, uint16_t hardware = 300) {
    // The raw image stays beside the package as image.rbf, and one test later passes it to
    // UpgradeByRbf.
    fpgatest::writeBytes(dir.file("image.rbf"), raw);
    FPGAInfo info{};
    info.verMajor = 3;
    info.verMinor = 14;
    info.platform = 1;
    info.protocol = 2;
    info.hardware = hardware;
    FPGAXrbfInfo texts{};
    const std::wstring path = dir.wfile("image.xrbf");
    EXPECT_EQ(RbfToXrbf(dir.wfile("image.rbf").c_str(), path.c_str(), &info, &texts), 0);
    return path;
}

// The library keeps its callbacks between calls, while the card objects they point to end with
// their test, so each test starts with none installed. The selected protocol is not reset here;
// tests that depend on one select it themselves.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        InitWR(nullptr, nullptr, nullptr);
        InitLog(nullptr, nullptr);
        InitProc(nullptr, nullptr);
        // Waits return at once. UsbLibrary replaces this with shortened real ones.
        fpgaflash::setSleeper([](unsigned) {});
    }
    void TearDown() override { fpgaflash::setSleeper(nullptr); }
};

TEST_F(Library, ProtocolSelectionAndMissingSetup) {
    EXPECT_STREQ(GetFpagUpdateVersion(), "1.0");
    FPGAVersionInfo v{};
    EXPECT_EQ(SetFpagUpdateProtocol(FPGAProtocolType(4), true), FPGA_NO_UPDATER);
    // A refused type leaves no updater selected, and that is reported ahead of the callbacks,
    // which are missing here too.
    EXPECT_EQ(GetFpgaVersion(&v, 0), FPGA_NO_UPDATER);
    EXPECT_EQ(SetFpagUpdateProtocol(FPGAProtocolType(0), true), FPGA_NO_UPDATER);

    ASSERT_EQ(SetFpagUpdateProtocol(FPGA_PROTOCOL_V5, true), FPGA_OK);
    ScratchDir dir;
    const std::wstring path = makePackage(dir, Bytes(100, 1));
    EXPECT_EQ(UpgradeByXrbf(path.c_str(), true), FPGA_NO_CALLBACK);  // before InitWR
    EXPECT_EQ(GetFpgaVersion(&v, 0), FPGA_NO_CALLBACK);
    FPGAInfo info{};
    EXPECT_EQ(GetFpgaInfo(&info), FPGA_NO_CALLBACK);

    // The callbacks are still missing, so these results show that null arguments are refused
    // first.
    EXPECT_EQ(GetFpgaVersion(nullptr, 0), FPGA_NO_ARGUMENT);
    EXPECT_EQ(GetFpgaInfo(nullptr), FPGA_NO_ARGUMENT);
    EXPECT_EQ(CheckFpgaInfo(nullptr), FPGA_NO_ARGUMENT);
    EXPECT_EQ(UpgradeByXrbf(nullptr, true), FPGA_NO_ARGUMENT);
    EXPECT_EQ(UpgradeByRbf(nullptr), FPGA_NO_ARGUMENT);

    // Each type talks its own command set.
    struct Case {
        FPGAProtocolType type;
        bool v7;
        uint8_t first[2];
    };
    // The two bytes are the opcode of the version query, the first command sent to each card: 01
    // 10 for V5, F0 F0 for both V7 types.
    const Case cases[] = {{FPGA_PROTOCOL_V5, false, {0x01, 0x10}},
                          {FPGA_PROTOCOL_V7, true, {0xF0, 0xF0}},
                          {FPGA_PROTOCOL_V7_LARGE, true, {0xF0, 0xF0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new card for each type, so command 0 is its version query and the first page written
        // belongs to its own update.
        DirectCard card(cardConfig(c.v7));
        InitWR(&card, &DirectCard::write, &DirectCard::read);
        ASSERT_EQ(SetFpagUpdateProtocol(c.type, true), FPGA_OK);
        ASSERT_EQ(GetFpgaVersion(&v, 0), FPGA_OK);
        const Bytes first = card.commands().at(0);
        EXPECT_EQ(Bytes(first.begin(), first.begin() + 2), Bytes(c.first, c.first + 2));
        fpgatest::writeBytes(dir.file("small.rbf"), Bytes(10, 3));
        ASSERT_EQ(UpgradeByRbf(dir.wfile("small.rbf").c_str()), FPGA_OK);
        // Ten bytes make a single page, so its address is the flash base of the type.
        EXPECT_EQ(card.card.written().front(), c.type == FPGA_PROTOCOL_V7_LARGE ? 0x810000u : 0x100000u);
    }
}

TEST_F(Library, CompatibilityCheck) {
    ScratchDir dir;
    DirectCard card(cardConfig(false));
    InitWR(&card, &DirectCard::write, &DirectCard::read);
    ASSERT_EQ(SetFpagUpdateProtocol(FPGA_PROTOCOL_V5, true), FPGA_OK);

    const Bytes raw = fpgatest::pattern(2000);
    const std::wstring same = makePackage(dir, raw);
    EXPECT_EQ(CheckFpgaInfo(same.c_str()), FPGA_OK);
    FPGAInfo info{};
    ASSERT_EQ(GetFpgaInfo(&info), FPGA_OK);
    EXPECT_EQ(info.hardware, 300);

    const std::wstring other = makePackage(dir, raw, 301);
    EXPECT_EQ(CheckFpgaInfo(other.c_str()), FPGA_INFO_MISMATCH);
    // false asks for the compatibility check, and a mismatch has to stop the update before the
    // first erase.
    EXPECT_EQ(UpgradeByXrbf(other.c_str(), false), FPGA_INFO_MISMATCH);
    EXPECT_TRUE(card.card.erased().empty());
    EXPECT_EQ(CheckFpgaInfo(dir.wfile("missing.xrbf").c_str()), FPGA_FILE_OPEN);

    // Checked, written, and the package's information stored on the card.
    const std::wstring mine = makePackage(dir, raw, 300);
    ASSERT_EQ(UpgradeByXrbf(mine.c_str(), false), FPGA_OK);
    EXPECT_EQ(card.card.flash(0x100000, 1)[0], fpgatest::reversedBits(raw[0]));
    // Version 3.14, platform 1, protocol 2, then hardware 300 as 0x012C with the high byte first.
    EXPECT_EQ(card.card.storedInfo(), (Bytes{3, 14, 1, 2, 0x01, 0x2C}));

    DirectCard v7(cardConfig(true));
    InitWR(&v7, &DirectCard::write, &DirectCard::read);
    ASSERT_EQ(SetFpagUpdateProtocol(FPGA_PROTOCOL_V7, true), FPGA_OK);
    // V7 cards report no information to compare, so the result is FPGA_NO_INFO and not a mismatch.
    EXPECT_EQ(CheckFpgaInfo(mine.c_str()), FPGA_NO_INFO);
}

// Two hosts' threads updating at once: the second waits for the first instead of mixing commands.
TEST_F(Library, UpdatesAreSerialised) {
    ScratchDir dir;
    DirectCard card(cardConfig(true));
    InitWR(&card, &DirectCard::write, &DirectCard::read);
    ASSERT_EQ(SetFpagUpdateProtocol(FPGA_PROTOCOL_V7, true), FPGA_OK);
    const Bytes raw = fpgatest::pattern(40000, 11);
    fpgatest::writeBytes(dir.file("a.rbf"), raw);
    const std::wstring path = dir.wfile("a.rbf");
    // Preset to a value other than FPGA_OK, so a result that was not stored cannot pass as
    // success.
    uint8_t rc[2] = {0xEE, 0xEE};
    std::thread a([&] { rc[0] = UpgradeByRbf(path.c_str()); });
    std::thread b([&] { rc[1] = UpgradeByRbf(path.c_str()); });
    a.join();
    b.join();
    EXPECT_EQ(rc[0], FPGA_OK);
    EXPECT_EQ(rc[1], FPGA_OK);
    // 40000 bytes make 156 + 1 = 157 pages, so two complete updates write 314.
    EXPECT_EQ(card.card.written().size(), 2 * (raw.size() / 256 + 1));
    const Bytes flash = card.card.flash(0x100000, raw.size());
    for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(flash[i], fpgatest::reversedBits(raw[i]));
}

// ---- A network card on its own loopback address, port 2000, and the host on port 8321.

std::string loopbackNet() {
    // The process id picks the network, so test programs running side by side seldom share an
    // address and can all use the fixed ports. Process 12345 gives 100 + 45 = 145 and 1 + 123 =
    // 124, hence 127.145.124.
    const int pid = int(::getpid());
    return "127." + std::to_string(100 + pid % 100) + "." + std::to_string(1 + (pid / 100) % 250) + ".";
}

// Places the simulated card at host number 2 of the loopback network and the updating host at
// number 1. The UdpTransfer environment is static and outlives the fixture, so SetUp saves it and
// TearDown puts it back.
class NetworkLibrary : public Library {
protected:
    void SetUp() override {
        Library::SetUp();
        net = loopbackNet();
        boardsim::BoardSim::Config config;
        config.ip = net + "2";
        config.port = UdpTransfer::kCardPort;
        config.broadcastIP = net + "255";
        config.v7 = true;
        // Starts unbound, so a complete update has to bind the card first.
        config.bound = false;
        sim = std::make_unique<boardsim::BoardSim>(config);
        // Attached before the simulator starts, so the first frame already finds the flash
        // commands handled.
        flash.attach(*sim);
        ASSERT_TRUE(sim->begin());
        UdpTransfer::NetworkEnv env;
        const std::string link = net + "1";
        env.interfaces = [link](std::vector<utils::NetworkInterface>& list) {
            list = {{link, "255.255.255.0", link.substr(0, link.size() - 1) + "255", "lo"}};
            return err::kOk;
        };
        env.broadcastIP = net + "255";
        env.cardPort = UdpTransfer::kCardPort;
        saved = UdpTransfer::getNetworkEnv();
        UdpTransfer::setNetworkEnv(env);
        UdpTransfer::setSearchCardTimeout(100);
    }
    void TearDown() override {
        if (sim) sim->stopAndJoin();
        UdpTransfer::setNetworkEnv(saved);
        Library::TearDown();
    }
    // The MAC address has to be the simulator's own: FailedBindOpensNothing changes its end and
    // gets no answer to the bind.
    DevPar cardRecord() const {
        DevPar card;
        card.commType = COMM_UDP;
        card.ip = net + "2";
        card.linkIP = net + "1";
        card.mac = "02-00-00-00-00-01";
        card.bindFlag = false;
        card.port = 4000;       // neither is used: the card listens on 2000, the host takes 8321
        card.localPort = 5000;
        return card;
    }

    std::string net;
    // Declared before sim and therefore destroyed after it, since members go in reverse order; the
    // simulator is attached to this object.
    FlashSim flash{cardConfig(true)};
    std::unique_ptr<boardsim::BoardSim> sim;
    UdpTransfer::NetworkEnv saved;
    fpgatest::LogSink sink;
};

TEST_F(NetworkLibrary, CompleteUpdateOfAnUnboundCard) {
    ScratchDir dir;
    const Bytes raw = fpgatest::pattern(5000, 4);
    const std::wstring path = makePackage(dir, raw);
    DevPar card = cardRecord();
    ASSERT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, path.c_str(), true, &fpgatest::LogSink::log,
                              &fpgatest::LogSink::onProgress, &sink),
              FPGA_OK);
    // Binding has to show on both sides, in the caller's record and in the simulated card.
    EXPECT_TRUE(card.bindFlag);
    EXPECT_TRUE(sim->state().bound);
    const Bytes flashed = flash.flash(0x100000, raw.size());
    for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(flashed[i], fpgatest::reversedBits(raw[i]));
    EXPECT_TRUE(sink.has("EnterApp"));
    // 5000 bytes make 20 pages, so the first report is (20, -1), sent before any page.
    EXPECT_EQ(sink.progress.front(), std::make_pair(int(raw.size() / 256 + 1), -1));

    int fromUpdatePort = 0;
    for (const auto& f : sim->frames()) {
        if (f.opcode() == 0xF822) {
            EXPECT_EQ(f.from.port(), fpgaflash::kUpdateHostPort);
            EXPECT_EQ(f.from.ipText(), net + "1");
            ++fromUpdatePort;
        }
    }
    // Without this count the loop would also pass if no such frame had arrived.
    EXPECT_GT(fromUpdatePort, 0);

    // The update's channel went with its transfer: nothing reaches it afterwards.
    EXPECT_EQ(UpgradeByRbf(dir.wfile("image.rbf").c_str()), FPGA_NO_CALLBACK);
}

TEST_F(NetworkLibrary, FailedBindOpensNothing) {
    ScratchDir dir;
    const std::wstring path = makePackage(dir, Bytes(100, 1));
    DevPar card = cardRecord();
    card.mac = "02-00-00-00-00-99";  // the card does not answer a bind meant for another
    EXPECT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, path.c_str(), true, nullptr, nullptr, nullptr), FPGA_BIND_FAIL);
    // Bind requests may reach the simulator, but no mode or flash command may follow them.
    for (const auto& f : sim->frames()) EXPECT_EQ(f.opcode(), boardsim::BoardSim::kOpBind);
    EXPECT_FALSE(card.bindFlag);
}

TEST_F(NetworkLibrary, CheckFailureEndsTheUpdateAndKeepsTheHostsChannel) {
    ScratchDir dir;
    const std::wstring path = makePackage(dir, Bytes(100, 1));
    // A V5 card serves as the host's own channel, so the version query at the end cannot be
    // answered by the V7 network card by mistake.
    DirectCard hosts(cardConfig(false));
    InitWR(&hosts, &DirectCard::write, &DirectCard::read);
    DevPar card = cardRecord();
    card.bindFlag = true;  // already bound: no broadcast
    // false asks for the check, which a V7 card cannot answer, so the update ends before anything
    // is erased.
    EXPECT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, path.c_str(), false, nullptr, nullptr, nullptr), FPGA_NO_INFO);
    EXPECT_TRUE(flash.erased().empty());
    // The channel installed with InitWR is in place again.
    ASSERT_EQ(SetFpagUpdateProtocol(FPGA_PROTOCOL_V5, true), FPGA_OK);
    FPGAVersionInfo v{};
    EXPECT_EQ(GetFpgaVersion(&v, 0), FPGA_OK);
    EXPECT_FALSE(hosts.commands().empty());
}

// Uses the plain fixture without a simulated network: the null path has to be refused before any
// search or bind is tried.
TEST_F(Library, NullPathOpensNothing) {
    DevPar card;
    card.commType = COMM_UDP;
    card.bindFlag = false;
    EXPECT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, nullptr, true, nullptr, nullptr, nullptr), FPGA_NO_ARGUMENT);
    EXPECT_FALSE(card.bindFlag);
}

// ---- USB cards on a fake bus: a card that restarts drops off and comes back under a new address.

struct UsbCard {
    uint8_t bus;
    uint8_t address;
    FlashSim* sim;
    int generation = 0;            // a restart makes handles taken before it stale
    // The default is the clock's epoch, so a card is present from the start.
    Clock::time_point backAt{};    // absent from the bus until then
};

// Shared by the FakeUsb objects and the restart callback. present() takes no lock, so its callers
// hold the mutex while they look at a card.
struct FakeBus {
    std::mutex mutex;
    std::vector<UsbCard> cards;
    // Counts init() calls, which lets a test prove that no transport was created.
    int backends = 0;
    std::vector<int> opened;  // addresses, in order
    static bool present(const UsbCard& c) { return Clock::now() >= c.backAt; }
};
FakeBus g_bus;

// Plays the USB library's part for one handle, which is an index into g_bus.cards plus the
// generation seen at open. An outgoing transfer runs its command at once and queues the reply,
// which a later incoming transfer on the same handle collects.
class FakeUsb : public UsbBackend {
public:
    static constexpr int kNoDevice = -4;
    static constexpr int kTimeout = -7;

    int init() override {
        std::lock_guard<std::mutex> g(g_bus.mutex);
        ++g_bus.backends;
        return 0;
    }
    int listDevices(std::vector<UsbDeviceDesc>& devices) override {
        std::lock_guard<std::mutex> g(g_bus.mutex);
        devices.clear();
        for (const UsbCard& c : g_bus.cards)
            if (FakeBus::present(c)) devices.push_back({c.bus, c.address, UsbTransfer::kVendorId, UsbTransfer::kProductId, 0});
        return 0;
    }
    int open(uint8_t bus, uint8_t address) override {
        std::lock_guard<std::mutex> g(g_bus.mutex);
        for (size_t i = 0; i < g_bus.cards.size(); ++i) {
            const UsbCard& c = g_bus.cards[i];
            // Only the card's current address matches, so opening the one it had before a restart
            // finds no device.
            if (c.bus == bus && c.address == address && FakeBus::present(c)) {
                m_card = int(i);
                m_generation = c.generation;
                m_open = true;
                g_bus.opened.push_back(address);
                return 0;
            }
        }
        return kNoDevice;
    }
    bool isOpen() const override { return m_open; }
    UsbLinkSpeed speed() override { return USB_SPEED_HIGH; }
    void claimInterface(int) override {}
    void close() override {
        m_open = false;
        m_pending.clear();
    }
    int bulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned) override {
        // Looked up under the lock but used after its release: handle() can trigger the switch
        // callback, which locks g_bus.mutex itself and would deadlock if it were still held.
        FlashSim* sim = nullptr;
        {
            std::lock_guard<std::mutex> g(g_bus.mutex);
            if (!m_open) return kNoDevice;
            const UsbCard& c = g_bus.cards[size_t(m_card)];
            // A stale handle stays dead even when the card is back, so the transfer has to open it
            // again.
            if (c.generation != m_generation || !FakeBus::present(c)) return kNoDevice;
            sim = c.sim;
        }
        // Bit 7 of a USB endpoint address marks the direction towards the host.
        if (endpoint & 0x80) {
            if (m_pending.empty()) return kTimeout;
            const Bytes r = m_pending.front();
            m_pending.pop_front();
            // A buffer shorter than the reply gets only its beginning; the rest went with the
            // queue entry.
            const int n = std::min(length, int(r.size()));
            std::memcpy(data, r.data(), size_t(n));
            transferred = n;
            return 0;
        }
        transferred = length;
        if (!boardsim::BoardSim::isWellFormed(data, size_t(length))) return 0;  // V7 cards take frames only
        // Six bytes before the payload and two after it belong to the frame, so a 20-byte frame
        // carries 12.
        const Bytes payload(data + 6, data + length - 2);
        Bytes reply;
        if (sim->handle(payload, reply)) {
            // Replies are padded with zeros to an even length of at least 12: 5 bytes become 12,
            // and 47 become 48.
            reply.resize(std::max<size_t>(12, reply.size() + (reply.size() & 1)), 0);
            m_pending.push_back(boardsim::BoardSim::buildFrame(data[4], 0, reply));
        }
        return 0;
    }
    std::string errorName(int code) const override { return "LIBUSB_ERROR_" + std::to_string(code); }

private:
    bool m_open = false;
    int m_card = -1;
    int m_generation = 0;
    std::deque<Bytes> m_pending;
};

// Puts two cards on g_bus and makes a mode switch of ours act like a restart. The callback reaches
// ours through index 1, so the order of the card list must stay as it is.
class UsbLibrary : public Library {
protected:
    void SetUp() override {
        Library::SetUp();
        // Waits scaled down, but real: the card needs time to come back and the monitor to see it.
        fpgaflash::setSleeper([](unsigned ms) { utils::Thread::sleep(ms / 20); });
        UsbBackend::setFactory([] { return std::unique_ptr<UsbBackend>(new FakeUsb); });
        std::lock_guard<std::mutex> g(g_bus.mutex);
        // Another card, listed first, that must never be taken for the one being updated.
        g_bus.cards = {{1, 2, &other}, {1, 5, &ours}};
        // g_bus is global and still holds the records of the previous test.
        g_bus.opened.clear();
        g_bus.backends = 0;
        ours.setOnSwitch([](bool) {
            std::lock_guard<std::mutex> g(g_bus.mutex);
            UsbCard& c = g_bus.cards[1];
            // All three changes are made under one lock, so no transfer sees the card half
            // restarted: old handles die, the address moves up by 4 and the card is absent for 40
            // ms.
            ++c.generation;
            c.address = uint8_t(c.address + 4);
            c.backAt = Clock::now() + std::chrono::milliseconds(40);
        });
    }
    void TearDown() override {
        UsbBackend::setFactory(nullptr);
        Library::TearDown();
    }

    FlashSim ours{cardConfig(true)};
    FlashSim other{cardConfig(true)};
};

TEST_F(UsbLibrary, UpdateFollowsTheCardThroughItsRestarts) {
    ScratchDir dir;
    const Bytes raw = fpgatest::pattern(3000, 8);
    const std::wstring path = makePackage(dir, raw);
    DevPar card;
    card.commType = COMM_USB;
    // Names the card by the address it has now. The first restart makes that address useless, so
    // the transport has to find the card again itself.
    card.usbIndex = UsbTransfer::indexOf(1, 5);
    fpgatest::LogSink sink;
    ASSERT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, path.c_str(), true, &fpgatest::LogSink::log, nullptr, &sink),
              FPGA_OK);
    const Bytes flashed = ours.flash(0x100000, raw.size());
    for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(flashed[i], fpgatest::reversedBits(raw[i]));
    // One switch into boot mode and one back to the application.
    EXPECT_EQ(ours.switches(), 2);
    EXPECT_FALSE(ours.inBoot());
    EXPECT_EQ(other.switches(), 0);
    EXPECT_TRUE(other.erased().empty());
    std::lock_guard<std::mutex> g(g_bus.mutex);
    // Opened at 5, at 5 + 4 = 9 after the switch to boot, and at 13 after the return. Address 2 is
    // missing, so the other card was not even opened.
    EXPECT_EQ(g_bus.opened, (std::vector<int>{5, 9, 13}));
}

TEST_F(UsbLibrary, NullPathCreatesNoTransport) {
    DevPar card;
    card.commType = COMM_USB;
    card.usbIndex = UsbTransfer::indexOf(1, 5);
    EXPECT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, nullptr, true, nullptr, nullptr, nullptr), FPGA_NO_ARGUMENT);
    std::lock_guard<std::mutex> g(g_bus.mutex);
    // No init() call means that the path was checked before a backend was set up.
    EXPECT_EQ(g_bus.backends, 0);
}

TEST_F(UsbLibrary, CardThatCannotBeOpenedGives6) {
    ScratchDir dir;
    const std::wstring path = makePackage(dir, Bytes(100, 1));
    DevPar card;
    card.commType = COMM_USB;
    card.usbIndex = UsbTransfer::indexOf(3, 3);  // not on the bus
    // A card that cannot be opened gives the same code as one that stays silent.
    EXPECT_EQ(UpgradeByXrbfEx(FPGA_PROTOCOL_V7, card, path.c_str(), true, nullptr, nullptr, nullptr), FPGA_NO_REPLY);
}

}  // namespace
