// The update procedure against a simulated card: erased sectors, pages and their bits, size limits,
// mode switches and their waits, flash time-outs, the V7 wrapper and the network card's find and bind.
#include "fpgaflash/FpgaflashCmdV7.h"

#include "directCard.h"
#include "testFiles.h"

#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using boardsim::FlashSim;
using fpgatest::Bytes;
using fpgatest::DirectCard;

// The boot flag sets the mode the simulated card starts in. It starts in application mode by
// default, so an update has to switch it into boot and back.
FlashSim::Config cardConfig(bool v7, bool boot = false, int busyPolls = 2) {
    FlashSim::Config c;
    c.v7 = v7;
    c.boot = boot;
    c.busyPolls = busyPolls;
    return c;
}

// One updater wired to one directly answered card, waits recorded.
struct Rig {
    // The protocol type picks the updater class and the config picks the card's dialect. Nothing
    // here ties the two together, so a test has to pass v7 = false with FPGA_PROTOCOL_V5 and true
    // with the other types.
    Rig(FPGAProtocolType type, FlashSim::Config config) : direct(config) {
        if (type == FPGA_PROTOCOL_V5) updater = std::make_unique<FpgaflashCmdV5>(type);
        else updater = std::make_unique<FpgaflashCmdV7>(type);
        // The updater is handed addresses of this Rig's own members, so a Rig must stay where it
        // was built. Moving one would leave the updater pointing into the old object.
        updater->setWR(&direct, &DirectCard::write, &DirectCard::read);
        updater->setLog(&sink, &fpgatest::LogSink::log);
        updater->setProgress(&sink, &fpgatest::LogSink::onProgress);
        // Passed by reference so that the waits land in this Rig's recorder. A copy would take
        // them instead and leave sleeps empty for the tests that read it.
        updater->setSleeper(std::ref(sleeps));
    }
    DirectCard direct;
    fpgatest::Sleeps sleeps;
    fpgatest::LogSink sink;
    // Declared last, so it is destroyed first, while the card, recorder and log it points to still
    // exist.
    std::unique_ptr<FpgaflashCmdV5> updater;
};

// Checks the bit order twice: against pairs written out by hand, such as 0xB4 = 10110100 giving
// 00101101 = 0x2D, then for all 256 values against the test helper. The fixed pairs matter because
// the flash comparisons further down rely on that same helper.
TEST(Updater, DataReverse) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0x01, 0x80}, {0xB4, 0x2D}, {0x00, 0x00}, {0xFF, 0xFF}, {0x0F, 0xF0}, {0x12, 0x48}};
    for (const auto& c : cases) EXPECT_EQ(FpgaflashCmdV5::DataReverse(c.first), c.second) << int(c.first);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(FpgaflashCmdV5::DataReverse(uint8_t(b)), fpgatest::reversedBits(uint8_t(b)));
}

// 300,000 bytes: sectors 0-4 at 0x100000-0x140000, 1172 pages, the last 224 bytes of data and 32 of FF.
TEST(Updater, WritesTheReversedImageIntoTheErasedSectors) {
    for (FPGAProtocolType type : {FPGA_PROTOCOL_V5, FPGA_PROTOCOL_V7}) {
        SCOPED_TRACE(type);
        Rig rig(type, cardConfig(type != FPGA_PROTOCOL_V5));
        const Bytes data = fpgatest::pattern(300000, 3);
        ASSERT_EQ(rig.updater->Upgrade(data), FPGA_OK);

        const FlashSim& card = rig.direct.card;
        // 300000 / 65536 is 4.6, so five sectors of 0x10000 bytes are erased, in ascending order
        // from the base.
        EXPECT_EQ(card.erased(), (std::vector<uint32_t>{0x100000, 0x110000, 0x120000, 0x130000, 0x140000}));
        const std::vector<uint32_t> pages = card.written();
        ASSERT_EQ(pages.size(), 1172u);
        for (size_t p = 0; p < pages.size(); ++p) ASSERT_EQ(pages[p], 0x100000 + p * 256) << p;
        // The last page is sent at full length too. This is what shows the padding is really
        // transmitted, since erased flash also reads FF.
        for (size_t n : card.writeLengths()) ASSERT_EQ(n, 256u);

        // Reads 16 bytes beyond the last page: 1172 * 256 = 300032, where the data ends at 300000.
        const Bytes flash = card.flash(0x100000, 1172 * 256 + 16);
        for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(flash[i], fpgatest::reversedBits(data[i])) << i;
        EXPECT_EQ(Bytes(flash.begin() + 300000, flash.begin() + 1172 * 256), Bytes(32, 0xFF));
        EXPECT_EQ(Bytes(flash.begin() + 1172 * 256, flash.end()), Bytes(16, 0xFF));  // untouched
        // The 16 bytes just below the base address, to catch a write that starts too low.
        EXPECT_EQ(card.flash(0xFFFF0, 16), Bytes(16, 0xFF));

        EXPECT_FALSE(card.inBoot());
        EXPECT_EQ(card.switches(), 2);
        EXPECT_EQ(card.outOfBoot(), 0);
        // One report comes before the first page, with index -1, then one for each of the pages 0
        // to 1171: 1 + 1172 = 1173.
        ASSERT_EQ(rig.sink.progress.size(), 1173u);
        EXPECT_EQ(rig.sink.progress.front(), std::make_pair(1172, -1));
        EXPECT_EQ(rig.sink.progress.back(), std::make_pair(1172, 1171));
        for (const char* line : {"EnterBoot", "擦除Flash", "下发数据", "EnterApp"}) EXPECT_TRUE(rig.sink.has(line)) << line;
    }
}

TEST(Updater, ProgramsByAndSoStaleBitsWouldShow) {
    // A second update over the first only comes out right when every sector was erased first.
    Rig rig(FPGA_PROTOCOL_V7, cardConfig(true));
    // Both images go to the same card, and the two seeds make them differ. Programming can only
    // clear bits, so 0x0F written over an unerased 0xF0 would read back as 0x00.
    ASSERT_EQ(rig.updater->Upgrade(fpgatest::pattern(70000, 5)), FPGA_OK);
    const Bytes second = fpgatest::pattern(70000, 6);
    ASSERT_EQ(rig.updater->Upgrade(second), FPGA_OK);
    const Bytes flash = rig.direct.card.flash(0x100000, second.size());
    for (size_t i = 0; i < second.size(); ++i) ASSERT_EQ(flash[i], fpgatest::reversedBits(second[i])) << i;
}

// Everything that refuses the data does so before the card hears a single command.
TEST(Updater, SizeLimits) {
    struct Case {
        const char* name;
        FPGAProtocolType type;
        size_t size;
        uint8_t rc;
        size_t sectors;       // erases when accepted
        // Start of the last erased sector: base + (sectors - 1) * 0x10000. For the largest type 3
        // image that is 0x810000 + 126 * 0x10000 = 0xFF0000.
        uint32_t lastErase;
    };
    // The figures follow a sector count of size / 65536 + 1 in whole numbers. 1048575 bytes give
    // 15 + 1 = 16, which is accepted, while 1048576 give 16 + 1 = 17, which is refused. An exact
    // multiple of 65536 therefore counts one sector more than its data fills.
    const Case cases[] = {
        {"type 1, 1 MiB", FPGA_PROTOCOL_V5, 1048576, FPGA_BAD_DATA, 0, 0},
        {"type 1, 1 MiB less one byte", FPGA_PROTOCOL_V5, 1048575, FPGA_OK, 16, 0x1F0000},
        {"type 2, 1 MiB", FPGA_PROTOCOL_V7, 1048576, FPGA_BAD_DATA, 0, 0},
        {"empty", FPGA_PROTOCOL_V7, 0, FPGA_BAD_DATA, 0, 0},
        {"type 3 at its base", FPGA_PROTOCOL_V7_LARGE, 70000, FPGA_OK, 2, 0x820000},
        // The address field is 24 bits: one more sector would be erased at 0x1000000, that is at 0.
        {"type 3, largest that fits", FPGA_PROTOCOL_V7_LARGE, 127 * 65536 - 1, FPGA_OK, 127, 0xFF0000},
        {"type 3, past the address field", FPGA_PROTOCOL_V7_LARGE, 127 * 65536, FPGA_BAD_DATA, 0, 0},
        {"type 3, 8 MiB", FPGA_PROTOCOL_V7_LARGE, 8 << 20, FPGA_BAD_DATA, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The largest accepted case runs through 127 sectors and 127 * 256 = 32512 pages, so any
        // cost added per page is paid that many times here.
        Rig rig(c.type, cardConfig(c.type != FPGA_PROTOCOL_V5, false, 0));
        const Bytes data(c.size, 0x5A);
        ASSERT_EQ(rig.updater->Upgrade(data), c.rc);
        const std::vector<uint32_t> erased = rig.direct.card.erased();
        if (c.rc != FPGA_OK) {
            // Not even the mode query may go out, so a refused image leaves the card in the mode
            // it was in.
            EXPECT_TRUE(rig.direct.commands().empty());
            continue;
        }
        ASSERT_EQ(erased.size(), c.sectors);
        EXPECT_EQ(erased.back(), c.lastErase);
        // Type 3 images start at 0x810000, those of the other two types at 0x100000.
        EXPECT_EQ(rig.direct.card.written().front(), c.type == FPGA_PROTOCOL_V7_LARGE ? 0x810000u : 0x100000u);
    }
    Rig rig(FPGA_PROTOCOL_V5, cardConfig(false));
    EXPECT_EQ(rig.updater->Upgrade(Bytes(1048576, 1)), FPGA_BAD_DATA);
    EXPECT_TRUE(rig.sink.has("sector count too large, data size=1048576, sectorCnt=17"));
}

TEST(Updater, CardAlreadyInBootIsNotSwitched) {
    Rig rig(FPGA_PROTOCOL_V5, cardConfig(false, true));
    ASSERT_EQ(rig.updater->Upgrade(Bytes(1000, 0x33)), FPGA_OK);
    const std::vector<Bytes> sent = rig.direct.commands();
    // Guards the two indexed reads below; with fewer commands they would run past the end of the
    // vector.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0][1], 0x40);  // the mode query
    EXPECT_EQ(sent[1][1], 0x31);  // then straight to erasing
    EXPECT_EQ(rig.direct.card.switches(), 1);  // back to application mode only
}

TEST(Updater, ModeSwitchWaits) {
    struct Case {
        FPGAProtocolType type;
        std::vector<unsigned> waits;  // those over the 50 ms pauses, in order
    };
    // Each list is one sequence given twice, because an update switches modes twice: into boot
    // before erasing and back to the application after the last page.
    const Case cases[] = {
        {FPGA_PROTOCOL_V5, {2000, 5000, 2000, 5000}},
        {FPGA_PROTOCOL_V7, {5000, 5000}},
        {FPGA_PROTOCOL_V7_LARGE, {20000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Rig rig(c.type, cardConfig(c.type != FPGA_PROTOCOL_V5));
        ASSERT_EQ(rig.updater->Upgrade(Bytes(600, 1)), FPGA_OK);
        EXPECT_EQ(rig.sleeps.over(50), c.waits);
    }
}

// Each block builds its own Rig, since an ignored switch or a silenced card would otherwise carry
// over into the next case.
TEST(Updater, ModeSwitchFailures) {
    for (FPGAProtocolType type : {FPGA_PROTOCOL_V5, FPGA_PROTOCOL_V7}) {
        SCOPED_TRACE(type);
        {
            Rig rig(type, cardConfig(type != FPGA_PROTOCOL_V5));
            // The card answers but stays in application mode. The update has to stop there, before
            // any sector is erased.
            rig.direct.card.setIgnoreSwitch(true);
            EXPECT_EQ(rig.updater->Upgrade(Bytes(600, 1)), FPGA_NOT_BOOT);
            EXPECT_TRUE(rig.direct.card.erased().empty());
            EXPECT_TRUE(rig.sink.has("切换到Boot模式失败"));
        }
        {
            Rig rig(type, cardConfig(type != FPGA_PROTOCOL_V5));
            FlashSim& card = rig.direct.card;
            // The hook runs on the first switch, which still takes effect, and makes the card
            // ignore the second one. The error is then FPGA_NOT_APP, which tells a caller that the
            // way back failed and not the way in.
            card.setOnSwitch([&card](bool boot) {
                if (boot) card.setIgnoreSwitch(true);  // stays in boot mode
            });
            EXPECT_EQ(rig.updater->Upgrade(Bytes(600, 1)), FPGA_NOT_APP);
            EXPECT_TRUE(rig.sink.has("切换到APP模式失败"));
        }
        {
            Rig rig(type, cardConfig(type != FPGA_PROTOCOL_V5));
            rig.direct.silent = true;
            EXPECT_EQ(rig.updater->Upgrade(Bytes(600, 1)), FPGA_NO_REPLY);
        }
    }
}

TEST(Updater, FlashWaitsAreBounded) {
    // The card starts in boot mode, so the update below goes straight to the flash and meets the
    // busy state there.
    Rig rig(FPGA_PROTOCOL_V7, cardConfig(true, true));
    rig.direct.card.setStuckBusy(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.updater->WaitFlashIdle(100), FPGA_FLASH_BUSY);
    // Measured on the real clock, not on the recorded waits, so this test takes at least half a
    // second. It is a lower bound only.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    // A flash that never turns idle ends the update instead of holding it for ever.
    rig.updater->setIdleLimitMs(50);
    EXPECT_EQ(rig.updater->Upgrade(Bytes(600, 1)), FPGA_FLASH_BUSY);
    // 600 bytes need just one sector, so this count alone doesn't prove an early stop; the absence
    // of written pages does.
    EXPECT_EQ(rig.direct.card.erased().size(), 1u);
    EXPECT_TRUE(rig.direct.card.written().empty());

    rig.direct.card.setStuckBusy(false);
    // A limit of zero must still report an idle flash as FPGA_OK and not as a time-out.
    EXPECT_EQ(rig.updater->WaitFlashIdle(0), FPGA_OK);
}

TEST(Updater, VersionAndInformation) {
    {
        Rig rig(FPGA_PROTOCOL_V5, cardConfig(false));
        FPGAVersionInfo v{};
        ASSERT_EQ(rig.updater->GetFpgaVersion(v, 0), FPGA_OK);
        EXPECT_EQ(v.major, 1);
        EXPECT_EQ(v.minor, 2);
        EXPECT_EQ(v.patch, 3);
        EXPECT_EQ(v.mode, FPGAVersionInfo::kModeApp);
        // With 1 as the second argument this card's fields carry 16-bit values: 0x0102 is 258, too
        // large for a byte.
        ASSERT_EQ(rig.updater->GetFpgaVersion(v, 1), FPGA_OK);
        EXPECT_EQ(v.major, 0x0102);
        EXPECT_EQ(v.minor, 0x0304);
        EXPECT_EQ(v.patch, 0x0506);

        FPGAInfo info{};
        // A marker: reading the information fills the numeric fields and must leave md5 as the
        // caller had it.
        std::strcpy(info.md5, "keep");
        ASSERT_EQ(rig.updater->GetFpgaInfo(info), FPGA_OK);
        EXPECT_EQ(info.verMajor, 3);
        EXPECT_EQ(info.verMinor, 14);
        EXPECT_EQ(info.platform, 1);
        EXPECT_EQ(info.protocol, 2);
        EXPECT_EQ(info.hardware, 300);
        EXPECT_STREQ(info.md5, "keep");

        info.hardware = 0x1234;
        ASSERT_EQ(rig.updater->SetFpgaInfo(info), FPGA_OK);
        // The stored record is six bytes: the four values read above, then hardware with its high
        // byte first, 0x1234 as 12 34. The md5 text is not part of it.
        EXPECT_EQ(rig.direct.card.storedInfo(), (Bytes{3, 14, 1, 2, 0x12, 0x34}));
    }
    {
        // A V7 card has no information to read, so the get reports FPGA_NO_INFO and logs it, while
        // the set returns FPGA_OK. Its version answer also splits differently: small major and
        // minor, and a 16-bit patch.
        Rig rig(FPGA_PROTOCOL_V7, cardConfig(true, true));
        FPGAVersionInfo v{};
        ASSERT_EQ(rig.updater->GetFpgaVersion(v, 1), FPGA_OK);
        EXPECT_EQ(v.major, 1);
        EXPECT_EQ(v.minor, 2);
        EXPECT_EQ(v.patch, 0x0304);
        EXPECT_EQ(v.mode, FPGAVersionInfo::kModeBoot);
        FPGAInfo info{};
        EXPECT_EQ(rig.updater->GetFpgaInfo(info), FPGA_NO_INFO);
        EXPECT_TRUE(rig.sink.has("GetFpgaInfo, fpga information is not supported"));
        EXPECT_EQ(rig.updater->SetFpgaInfo(info), FPGA_OK);
    }
}

// Network side: the V7 card behind the loopback simulator, reached through a network transfer.
class NetworkUpdate : public ::testing::Test {
protected:
    // The order matters: the flash is attached before the simulator starts, and the port is asked
    // for only after begin() has succeeded. The card starts unbound, so an update has to bind it
    // first.
    void SetUp() override {
        boardsim::BoardSim::Config config;
        config.ip = "127.0.0.1";
        config.v7 = true;
        config.bound = false;
        sim = std::make_unique<boardsim::BoardSim>(config);
        flash.attach(*sim);
        ASSERT_TRUE(sim->begin());
        transfer = boardsim::loopbackTransfer(sim->port(), PROTOCOL_V7);
        ASSERT_TRUE(transfer && transfer->openDev());
        updater = std::make_unique<FpgaflashCmdV7>(FPGA_PROTOCOL_V7);
        updater->setUsbLink(false);
        updater->setWR(transfer.get(), &write, &read);
        updater->setLog(&sink, &fpgatest::LogSink::log);
        updater->setSleeper(std::ref(sleeps));
    }
    // Runs even when an ASSERT in SetUp stopped half way, hence the null checks. The transfer is
    // closed before the simulator it talks to is stopped.
    void TearDown() override {
        if (transfer) transfer->closeDev();
        if (sim) sim->stopAndJoin();
    }
    // The void pointer is the transfer given to setWR. The result is all or nothing: n when the
    // command was sent, 0 when it was not.
    static uint32_t write(void* t, const uint8_t* d, uint32_t n) {
        return static_cast<Transfer*>(t)->writeCmd(d, int(n), 0) ? n : 0;
    }
    // A failed read and a reply with ok unset both come back as 0, so the updater sees no
    // difference between them.
    static int32_t read(void* t, uint8_t* b, uint32_t n) {
        int received = 0;
        uint8_t seq = 0;
        bool ok = false;
        return static_cast<Transfer*>(t)->readPort(Transfer::PORT_CMD, b, int(n), received, seq, ok, false) && ok ? received : 0;
    }
    // The wrapped command's own opcode sits in payload bytes 4 and 5, high byte first: F8 22 00 00
    // 01 31 gives 0x0131. Frames too short to hold it never match a given inner opcode, and an
    // inner of 0 turns that filter off.
    std::vector<boardsim::SimFrame> framesOf(uint16_t opcode, uint16_t inner = 0) {
        std::vector<boardsim::SimFrame> out;
        for (const auto& f : sim->frames())
            if (f.opcode() == opcode && (inner == 0 || (f.payload.size() > 5 && (f.payload[4] << 8 | f.payload[5]) == inner)))
                out.push_back(f);
        return out;
    }

    // Declared before the simulator it is attached to, so it outlives it. In the same way the
    // updater is destroyed before the transfer it points to.
    FlashSim flash{cardConfig(true)};
    std::unique_ptr<boardsim::BoardSim> sim;
    std::unique_ptr<Transfer> transfer;
    std::unique_ptr<FpgaflashCmdV7> updater;
    fpgatest::Sleeps sleeps;
    fpgatest::LogSink sink;
};

TEST_F(NetworkUpdate, WrappedFlashCommandsFindAndBind) {
    const Bytes data = fpgatest::pattern(1000, 9);
    ASSERT_EQ(updater->Upgrade(data), FPGA_OK);

    // The erase goes out as F8 22 00 00 01 31 00 and the address.
    const auto erases = framesOf(0xF822, 0x0131);
    ASSERT_EQ(erases.size(), 1u);
    EXPECT_EQ(Bytes(erases[0].payload.begin(), erases[0].payload.begin() + 10),
              (Bytes{0xF8, 0x22, 0x00, 0x00, 0x01, 0x31, 0x00, 0x10, 0x00, 0x00}));
    const Bytes flashed = flash.flash(0x100000, data.size());
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(flashed[i], fpgatest::reversedBits(data[i]));

    // The unbound card was found and bound to this host with the updater's own request.
    EXPECT_TRUE(sink.has("绑定板卡"));
    EXPECT_TRUE(sim->state().bound);
    EXPECT_EQ(sim->state().bindIP, "127.0.0.1");
    EXPECT_EQ(updater->netInfo().ip[0], 127);
    EXPECT_FALSE(framesOf(0xF0FA).empty());
    // Back to application mode: the first pass looks the card up again before asking its mode.
    EXPECT_EQ(sleeps.over(50), (std::vector<unsigned>{2000, 2000, 100}));
    EXPECT_EQ(framesOf(0xF013).size(), 2u);
}

TEST_F(NetworkUpdate, WrappedReplyMustEchoTheWrapper) {
    // A card that answers the erase with the bare opcode is not heard.
    sim->setHandler(0xF822, [this](const boardsim::SimFrame& f, Bytes& reply) {
        if (!flash.handle(f.payload, reply)) return false;
        // Only the erase reply loses its F8 22 opening; the comma puts both assignments under the
        // if. The flash has already carried out the erase by then, so the missing echo is all that
        // goes wrong.
        if (f.payload[5] == 0x31) reply[0] = 0x01, reply[1] = 0x31;
        return true;
    });
    EXPECT_EQ(updater->Upgrade(Bytes(1000, 1)), FPGA_NO_REPLY);
    // Exactly one erase frame: the command is not repeated when its reply goes unheard.
    EXPECT_EQ(framesOf(0xF822, 0x0131).size(), 1u);
    EXPECT_TRUE(flash.written().empty());
}

TEST_F(NetworkUpdate, BoundCardIsNotBoundAgain) {
    // Replaces the unbound state from SetUp with a binding to this host's own address. A card
    // bound to another address is not covered here.
    sim->setBinding(true, "127.0.0.1");
    ASSERT_EQ(updater->Upgrade(Bytes(300, 2)), FPGA_OK);
    EXPECT_FALSE(sink.has("绑定板卡"));
    EXPECT_TRUE(framesOf(0xF0FA).empty());
}

}  // namespace
