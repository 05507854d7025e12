// Protocol probe, binding, address changes and init against a card on a loopback socket.
#include "executor/executor.h"

#include "netRig.h"
#include "simRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

}  // namespace

TEST(ExecutorConnect, ProtocolProbe) {
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        NetRig rig(v7);
        ASSERT_TRUE(rig.transfer);
        BOARD_PROTOCOL protocol = PROTOCOL_V7;
        ASSERT_TRUE(Executor::getProtocol(rig.transfer.get(), protocol));
        EXPECT_EQ(protocol, v7 ? PROTOCOL_V7 : PROTOCOL_V5);
        EXPECT_TRUE(rig.transfer->isHeadTail());  // network cards always frame
        EXPECT_EQ(rig.transfer->isEnlarge(), v7);
        EXPECT_GE(rig.sim->rejectedCount(), 1);    // the probe went out unframed
    }
    // On USB a V5 card is spoken to without framing.
    SimRig usb(false, COMM_USB);
    usb.transfer.setHeadTail(true, true);
    BOARD_PROTOCOL protocol = PROTOCOL_V7;
    ASSERT_TRUE(Executor::getProtocol(&usb.transfer, protocol));
    EXPECT_EQ(protocol, PROTOCOL_V5);
    EXPECT_FALSE(usb.transfer.isHeadTail());
    const auto ex = usb.transfer.exchanges();
    ASSERT_FALSE(ex.empty());
    EXPECT_EQ(ex.front().sent, (Bytes{0x01, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ExecutorConnect, InitBindsAndIdentifies) {
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        NetRig rig(v7);
        ASSERT_TRUE(rig.transfer);
        auto exec = rig.executor();
        ASSERT_EQ(exec->init(rig.record(false), false, false), 0);
        const auto binds = rig.exchanged(0xF0FA);
        ASSERT_EQ(binds.size(), 1u);
        Bytes expected = {0xF0, 0xFA, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0x01, 127, 0, 0, 1};
        if (!v7) expected.insert(expected.end(), {127, 0, 0, 1});
        EXPECT_EQ(binds[0], expected);
        EXPECT_TRUE(rig.sim->state().bound);
        EXPECT_TRUE(exec->isBindByMe());
        EXPECT_EQ(exec->packetSize(), 1464u);
        EXPECT_EQ(rig.card.count(v7 ? 0xF0F0 : 0x0110), 1);
        EXPECT_TRUE(exec->isStopRun());
        EXPECT_TRUE(exec->unInit());
        EXPECT_FALSE(rig.sim->state().bound);
    }
}

TEST(ExecutorConnect, CardBoundElsewhereOrStuckInBootMode) {
    NetRig rig(true);
    ASSERT_TRUE(rig.transfer);
    auto exec = rig.executor();
    DevPar other = rig.record(true);
    other.bindIP = "10.1.1.1";
    EXPECT_EQ(exec->init(other, false, false), execerr::kBoundElsewhere);
    EXPECT_FALSE(exec->setBind(false));
    EXPECT_TRUE(rig.sent(0xF0FA).empty());

    // A card that never leaves boot mode leaves the executor unusable. The card is asked six
    // times with a pause between; the simulated card needs none of the half second a real one
    // is given.
    rig.card.setBootMode(true);
    auto stuck = rig.executor();
    EXPECT_EQ(stuck->modePollMs(), 500u);
    stuck->setModePollMs(1);
    EXPECT_EQ(stuck->init(rig.record(true), false, false), 1);
    EXPECT_FALSE(stuck->isValid());
    EXPECT_FALSE(stuck->isEnable());
    EXPECT_GE(rig.card.count(0xFFF1), 6);
}

TEST(ExecutorConnect, AddressTextsAreCheckedBeforeAnythingIsSent) {
    NetRig rig(true);
    ASSERT_TRUE(rig.transfer);
    auto exec = rig.executor();
    ASSERT_EQ(exec->init(rig.record(true), false, false), 0);
    for (const char* mac : {"02-00-00-00-00-0g", "2-0-0-0-0-1", "02-00-00-00-00-01-", "00-00-00-00-00-00",
                            "ff-ff-ff-ff-ff-ff", "01-00-5e-00-00-01", "02:00:00:00:00:02", ""}) {
        EXPECT_FALSE(exec->setMacAddr(mac)) << mac;
    }
    for (const char* ip : {"300.1.1.1", "1.2.3", "1.2.3.4 ", "0.0.0.0", "255.255.255.255", "224.0.0.1", "a.b.c.d"}) {
        EXPECT_FALSE(exec->setIPAddr(ip)) << ip;
    }
    EXPECT_TRUE(rig.sent(0xF011).empty());
    EXPECT_TRUE(rig.sent(0xF010).empty());

    EXPECT_TRUE(exec->setMacAddr("02-00-00-00-00-2a"));
    const auto macs = rig.sent(0xF011);
    ASSERT_EQ(macs.size(), 1u);
    EXPECT_EQ(macs[0], (Bytes{0xF0, 0x11, 0, 0, 0x02, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0x2A}));
    EXPECT_EQ(exec->devPar().mac, "02-00-00-00-00-2a");
}

TEST(ExecutorConnect, InitLeavesStandAloneModeAndCentres) {
    SimRig rig(false);
    rig.card.setV5Version(5, 5, 64, 12);  // a board with a stand-alone mode
    rig.card.setOffline(true);
    ASSERT_EQ(rig.exec->init(SimRig::boundRecord(), true, true), 0);
    const auto online = rig.card.commands(0x0118);
    ASSERT_EQ(online.size(), 1u);
    EXPECT_EQ(online[0][2], 0);  // to online mode
    EXPECT_FALSE(rig.exec->getDevOfflineState(true));
    // Centring: one jump to the middle of the field, sent, then the card reset again.
    const auto cmds = rig.card.blockCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0], (Bytes{0x02, 0x41, 0x27, 0x10, 0x80, 0x00, 0x80, 0x00, 0, 0, 0x01, 0xF4}));
    EXPECT_TRUE(rig.exec->isStopRun());
    EXPECT_FALSE(rig.card.running());
}
