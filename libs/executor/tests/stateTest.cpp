// Replies of the card decoded into the executor's caches: identification, mode, state,
// heartbeat, counters, axes and run control, and what short or refused replies leave behind.
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "param/axisParam.h"
#include "simRig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

using boardsim::SimCard;

TEST(ExecutorReplies, IdentificationV7) {
    for (uint16_t code : {uint16_t(0x1700), uint16_t(0x1579)}) {
        SimRig rig(true);
        rig.card.setBoardCode(code);
        ASSERT_TRUE(rig.init());
        DevInfo info;
        rig.exec->getDevInfo(info);
        EXPECT_EQ(info.boardCode, code);
        EXPECT_EQ(info.boardType, BOARD_TYPE_V7);
        EXPECT_EQ(info.boardSubType, BOARD_TYPE_SUB_NONE);
    }
    SimRig rig(true);
    auto f = rig.card.faults();
    f.status = 1;
    rig.card.setFaults(f);
    BOARD_TYPE type = BOARD_TYPE_NONE;
    BOARD_TYPE_SUB sub = BOARD_TYPE_SUB_NONE;
    DevSysInfo info;
    EXPECT_FALSE(rig.exec->getDevType(type, sub, info));
    EXPECT_EQ(type, BOARD_TYPE_NONE);
    EXPECT_EQ(info.code(), 0);
}

TEST(ExecutorReplies, IdentificationV5SubTypes) {
    struct Case {
        uint8_t r[4];
        int sub;
        bool standAlone, longCmd, reMark;
    };
    const Case cases[] = {
        {{5, 5, 64, 12}, 4, true, false, false},
        {{5, 5, 120, 13}, 5, false, true, false},
        {{7, 5, 10, 0}, -1, false, false, false},
        {{5, 9, 1, 2}, 12, false, false, true},
        {{5, 3, 0, 0}, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.r[0]) << "." << int(c.r[1]) << "." << int(c.r[2]) << "." << int(c.r[3]));
        SimRig rig(false);
        rig.card.setV5Version(c.r[0], c.r[1], c.r[2], c.r[3]);
        BOARD_TYPE type = BOARD_TYPE_NONE;
        BOARD_TYPE_SUB sub = BOARD_TYPE_SUB_NONE;
        DevSysInfo info;
        ASSERT_TRUE(rig.exec->getDevType(type, sub, info));
        EXPECT_EQ(type, BOARD_TYPE_V5);
        EXPECT_EQ(int(sub), c.sub);
        EXPECT_EQ(info.bStandAloneCap, c.standAlone);
        EXPECT_EQ(info.bLongCmd, c.longCmd);
        EXPECT_EQ(info.bReMarkCap, c.reMark);
        EXPECT_EQ(info.version[6], c.r[2]);
    }
}

// The FPGA version reaches the device record the application shows: on V7 the last four of the
// eight version bytes (the simulator sends 1..8), on V5 the four identification bytes; a card
// on the virtual transport answers nothing, so its record keeps 0.0.0.0.
TEST(ExecutorReplies, DevInfoCarriesTheFpgaVersion) {
    struct Case {
        const char* name;
        bool v7;
        bool virtualCard;
        std::array<uint16_t, 4> version;
    };
    const Case cases[] = {
        {"V7 card", true, false, {5, 6, 7, 8}},
        {"V5 card", false, false, {5, 5, 64, 12}},
        {"virtual V7 card", true, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig(c.v7);
        rig.transfer.setVirtual(c.virtualCard);
        ASSERT_TRUE(rig.init());
        DevInfo info;
        ASSERT_TRUE(rig.exec->getDevInfo(info));
        EXPECT_EQ((std::array<uint16_t, 4>{info.version[0], info.version[1], info.version[2], info.version[3]}), c.version);
    }
}

TEST(ExecutorReplies, StateDecoding) {
    // V7 output word: board 0x1700 sends it least significant byte first; the value must come out the same.
    for (uint16_t code : {uint16_t(0x1234), uint16_t(0x1700)}) {
        SimRig rig(true);
        rig.card.setBoardCode(code);
        ASSERT_TRUE(rig.init());
        rig.card.setPorts(0x0000A5A5, 0x11223344);
        rig.card.setCounter(77);
        rig.card.setOffline(true);
        DevBaseState s;
        ASSERT_TRUE(rig.exec->getDevState(s, true));
        EXPECT_EQ(s.outPorts, 0x11223344u) << std::hex << code;
        EXPECT_EQ(s.inPorts, 0xA5A5u);
        EXPECT_EQ(s.markCount, 77u);
        EXPECT_TRUE(s.offlineMode);
        EXPECT_TRUE(s.online);
        EXPECT_TRUE(rig.exec->getDevOfflineState(false));
    }

    // V5 counter: 16 bits on the card, a running total in the executor.
    SimRig v5(false);
    ASSERT_TRUE(v5.init());
    unsigned long count = 0;
    v5.card.setCounter(65530);
    ASSERT_TRUE(v5.exec->getMarkCount(true, count));
    EXPECT_EQ(count, 65530u);
    v5.card.setCounter(4);
    ASSERT_TRUE(v5.exec->getMarkCount(true, count));
    EXPECT_EQ(count, 65540u);

    // V5 mode word: 55 AA is boot mode whatever bit 0 says.
    EXPECT_EQ(v5.exec->getBoardMode(), 2u);
    v5.card.setBootMode(true);
    EXPECT_EQ(v5.exec->getBoardMode(), 1u);
}

TEST(ExecutorReplies, Heartbeat) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    uint16_t counter = 7;
    bool ok = false;
    ASSERT_TRUE(rig.exec->getDevHeartState(counter, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(counter, 8);
    auto f = rig.card.faults();
    f.heartSkew = 1;
    rig.card.setFaults(f);
    counter = 7;
    ASSERT_TRUE(rig.exec->getDevHeartState(counter, ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(counter, 9);
    counter = 0xFFFF;  // the counter wraps on the card too
    f.heartSkew = 0;
    rig.card.setFaults(f);
    ASSERT_TRUE(rig.exec->getDevHeartState(counter, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(counter, 0);
}

TEST(ExecutorReplies, AxesAndReversedDirection) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    rig.card.setAxis(0, 0x05, 0x40000010);
    std::vector<AxisSetting> settings(3);
    settings[0].axisId = 0;
    settings[1].axisId = 0;
    settings[1].bRevRot = true;
    settings[2].axisId = 5;  // not on this board
    std::vector<AxisState> out;
    ASSERT_TRUE(rig.exec->getAxisStates(settings, out, true));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].pos, -16);
    EXPECT_EQ(out[1].pos, 16);
    EXPECT_FALSE(out[0].state0);
    EXPECT_TRUE(out[0].state1);
    EXPECT_FALSE(out[0].limitA);

    SimRig v5(false);
    ASSERT_TRUE(v5.init());
    v5.card.setAxis(1, 0x01, 0x3FFFFFF0);
    settings.assign(1, AxisSetting());
    settings[0].axisId = 1;
    ASSERT_TRUE(v5.exec->getAxisStates(settings, out, true));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pos, 16);
    EXPECT_FALSE(out[0].state0);
}

// A reply shorter than the fields it must carry is an error and leaves the caches as they were.
TEST(ExecutorReplies, ShortRefusedAndWrongRepliesLeaveCachesAlone) {
    struct Case {
        const char* name;
        bool v7;
        std::function<void(SimCard::Faults&)> fault;
    };
    const Case cases[] = {
        {"V7 short", true, [](SimCard::Faults& f) { f.shortReply = 12; }},
        {"V7 refused", true, [](SimCard::Faults& f) { f.status = 1; }},
        {"V7 wrong echo", true, [](SimCard::Faults& f) { f.wrongEcho = true; }},
        {"V7 silent", true, [](SimCard::Faults& f) { f.silent = true; }},
        {"V5 short", false, [](SimCard::Faults& f) { f.shortReply = 6; }},
        {"V5 wrong echo", false, [](SimCard::Faults& f) { f.wrongEcho = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig(c.v7);
        ASSERT_TRUE(rig.init());
        rig.card.setPorts(0x5A, 0x3C);
        rig.card.setCounter(9);
        rig.card.setLaserState(0x0A);
        DevBaseState good;
        ASSERT_TRUE(rig.exec->getDevState(good, true));
        DevExtState goodExt;
        ASSERT_TRUE(rig.exec->getDevExtState(goodExt, true));
        auto f = rig.card.faults();
        c.fault(f);
        rig.card.setFaults(f);

        DevBaseState after;
        EXPECT_FALSE(rig.exec->getDevState(after, true));
        EXPECT_FALSE(after.online);
        after.online = good.online;
        EXPECT_EQ(std::memcmp(&after, &good, sizeof good), 0);
        DevExtState afterExt;
        EXPECT_FALSE(rig.exec->getDevExtState(afterExt, true));
        EXPECT_EQ(std::memcmp(&afterExt, &goodExt, sizeof goodExt), 0);
        // V7 frames pad every reply to 12 bytes, which holds a whole heartbeat and mode answer.
        const bool padded = c.v7 && f.shortReply != 0;
        uint16_t counter = 3;
        bool ok = true;
        if (c.v7 && !padded) {
            EXPECT_FALSE(rig.exec->getDevHeartState(counter, ok));
            EXPECT_EQ(counter, 3);
        }
        if (!padded) {
            EXPECT_NE(rig.exec->getBoardMode(), 2u) << "a bad reply is no mode";
        }
        unsigned bits = 0;
        EXPECT_FALSE(rig.exec->getInPortState(bits, true));
        EXPECT_EQ(bits, 0xFFFFu);
    }
}

TEST(ExecutorReplies, RunControl) {
    SimRig v7(true);
    ASSERT_TRUE(v7.init());
    auto f = v7.card.faults();
    f.status = 2;
    v7.card.setFaults(f);
    EXPECT_FALSE(v7.exec->setRun());
    EXPECT_TRUE(v7.exec->isStopRun());
    f.status = 0;
    v7.card.setFaults(f);
    EXPECT_TRUE(v7.exec->setRun());
    EXPECT_FALSE(v7.exec->isStopRun());
    EXPECT_TRUE(v7.card.running());
    EXPECT_TRUE(v7.exec->setReset());
    EXPECT_TRUE(v7.exec->isStopRun());

    // V5: a reset the card refuses (FF FF) is no reset, and the count reset says whether it took.
    SimRig v5(false);
    ASSERT_TRUE(v5.init());
    ASSERT_TRUE(v5.exec->setRun());
    v5.card.setCounter(120);
    unsigned long count = 0;
    ASSERT_TRUE(v5.exec->getMarkCount(true, count));
    ASSERT_EQ(count, 120u);
    f = v5.card.faults();
    f.refuseReset = true;
    v5.card.setFaults(f);
    EXPECT_FALSE(v5.exec->setReset());
    EXPECT_FALSE(v5.exec->isStopRun());
    EXPECT_FALSE(v5.exec->setResetCount());
    ASSERT_TRUE(v5.exec->getMarkCount(false, count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(v5.exec->getMarkCount(true, count));  // the card still says 120: nothing new counted
    EXPECT_EQ(count, 0u);
    f.refuseReset = false;
    v5.card.setFaults(f);
    EXPECT_TRUE(v5.exec->setResetCount());
    EXPECT_TRUE(v5.exec->setReset());
    EXPECT_TRUE(v5.exec->isStopRun());

    // Clearing the cache is suppressed while a stand-alone job is built.
    v5.exec->setOfflineMode(true);
    v5.card.clearLog();
    EXPECT_TRUE(v5.exec->setClearCache());
    EXPECT_EQ(v5.card.count(0x0106), 0);
    // Re-mark brackets only on boards that can re-mark.
    v5.exec->setOfflineMode(false);
    EXPECT_TRUE(v5.exec->sendReMarkStart());
    EXPECT_EQ(v5.exec->queuedBytes(), 0u);
}

TEST(ExecutorReplies, VirtualCardAndOfflineList) {
    SimRig rig(true);
    rig.transfer.setVirtual(true);
    EXPECT_EQ(rig.exec->getBoardMode(), 2u);
    DevBaseState s;
    ASSERT_TRUE(rig.exec->getDevState(s, true));
    EXPECT_TRUE(s.online);
    EXPECT_EQ(s.cacheFreeKB, DevBaseState().cacheFreeKB);
    EXPECT_EQ(rig.transfer.cmdPackets(), 0u);

    // A stand-alone job may not grow past the card's memory; what it already holds stays.
    SimRig off(true);
    ASSERT_TRUE(off.init());
    off.exec->setOfflineMode(true);
    off.exec->setSRamMaxSize(40);
    EXPECT_EQ(off.exec->sendLineToAbs({1, 1}, 1, 0), 1);
    EXPECT_EQ(off.exec->sendLineToAbs({2, 2}, 1, 0), 1);
    auto* third = new QovCmd(0x0245, false);
    third->setDataMaxLen(14, true);
    EXPECT_FALSE(off.exec->addCmd(third));
    EXPECT_EQ(off.exec->queuedBytes(), 0u);
    EXPECT_EQ(off.transfer.dataPackets(), 0u);
}
