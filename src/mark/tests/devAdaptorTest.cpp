// Device wiring: the transport, executor and controller each comm type and board type gets, the
// transport parameters, and init on a virtual card, twice, and after a failure.
#include "markRig.h"

#include "mark/devAdaptor.h"
#include "mark/markErrors.h"
#include "mark/staticControl.h"

#include "executor/executor5.h"
#include "executor/executor7.h"
#include "transfer/udpTransfer.h"
#include "transfer/usbTransfer.h"

#include <gtest/gtest.h>

namespace {

using namespace marktest;

// Both addresses are loopback and the USB index is 0x0305, a value that is easy to tell from 0. A
// test that reads back index 0 therefore knows it came from the wiring and not from this record.
// The ports keep the defaults of DevPar.
DevPar card(CommType comm, BOARD_PROTOCOL protocol = PROTOCOL_V7) {
    DevPar p;
    p.commType = comm;
    p.protocol = protocol;
    p.ip = "127.0.0.1";
    p.linkIP = "127.0.0.1";
    p.usbIndex = 0x0305;
    return p;
}

TEST(DeviceWiring, WhatEachCardAndBoardGets) {
    enum Link { kNone, kUdp, kUsb, kVirtualUdp, kVirtualUsb };
    enum Exec { kNoExec, kV7, kV5 };
    struct Case {
        const char* name;
        DevPar dev;
        BOARD_TYPE board;
        Link link;
        Exec exec;
        bool control;
    };
    // The three results of a row are independent of each other. An unknown comm type still gets a
    // V7 executor and a controller, while a known board with an unknown protocol gets a transport
    // and a controller but no executor. Board 0 keeps the comm type of its record, so a UDP record
    // gives a virtual UDP link, while COMM_VIRTUAL gives a virtual USB link.
    const Case cases[] = {
        {"the virtual card, whatever its record and board", card(COMM_VIRTUAL), boardtype::kV7, kVirtualUsb, kV7, true},
        {"the virtual card on an unknown board", card(COMM_VIRTUAL), BOARD_TYPE(5), kVirtualUsb, kNoExec, false},
        {"board 0 on the network: a virtual card of a real board", card(COMM_UDP), boardtype::kVirtual, kVirtualUdp,
         kV7, true},
        {"board 0 speaking V5", card(COMM_UDP, PROTOCOL_V5), boardtype::kVirtual, kVirtualUdp, kV5, true},
        {"board 1000 on the network", card(COMM_UDP), boardtype::kV7, kUdp, kV7, true},
        {"board 2000 on USB", card(COMM_USB, PROTOCOL_V5), boardtype::kV5, kUsb, kV5, true},
        {"board 3000: no controller of ours", card(COMM_UDP), boardtype::k3000, kUdp, kV7, false},
        {"board 4000: no controller of ours", card(COMM_USB), boardtype::k4000, kUsb, kV7, false},
        {"an unknown board", card(COMM_UDP), BOARD_TYPE(5), kNone, kNoExec, false},
        {"an unknown comm type", card(CommType(7)), boardtype::kV7, kNone, kV7, true},
        {"an unknown protocol", card(COMM_UDP, BOARD_PROTOCOL(4)), boardtype::kV7, kUdp, kNoExec, true},
    };
    for (const Case& c : cases) {
        // The null third argument means no creator is passed, so the adaptor's own choice is
        // tested and not a substitute's.
        const std::unique_ptr<Transfer> t = DevAdaptor::createTransfer(c.dev, c.board, nullptr);
        const std::unique_ptr<Executor> e = DevAdaptor::createExecutor(c.dev, c.board, nullptr);
        const std::unique_ptr<MarkControl> m = DevAdaptor::createCtrl(c.dev, c.board, nullptr);
        EXPECT_EQ(t != nullptr, c.link != kNone) << c.name;
        // A row with kNone has no transport, and the calls below would go through a null pointer.
        if (t) {
            EXPECT_EQ(t->isVirtual(), c.link == kVirtualUdp || c.link == kVirtualUsb) << c.name;
            EXPECT_EQ(t->isTypeUDP(), c.link == kUdp || c.link == kVirtualUdp) << c.name;
            // The record says 0x0305, yet the virtual link must report 0. The cast is to a
            // reference, so a transport of another class throws std::bad_cast and fails the test
            // instead of yielding a null.
            if (c.link == kVirtualUsb) EXPECT_EQ(dynamic_cast<UsbTransfer&>(*t).getDevIndex(), 0) << c.name;
            if (c.link == kUsb) EXPECT_EQ(dynamic_cast<UsbTransfer&>(*t).getDevIndex(), 0x0305) << c.name;
        }
        // A dynamic_cast of a null pointer gives null, so a row without an executor needs no guard
        // here and expects false from both casts.
        EXPECT_EQ(dynamic_cast<Executor7*>(e.get()) != nullptr, c.exec == kV7) << c.name;
        EXPECT_EQ(dynamic_cast<Executor5*>(e.get()) != nullptr, c.exec == kV5) << c.name;
        EXPECT_EQ(dynamic_cast<StaticControl*>(m.get()) != nullptr, c.control) << c.name;
    }
}

TEST(DeviceWiring, TransportParameters) {
    DevPar net = card(COMM_UDP);
    net.ip = "192.168.3.7";
    net.linkIP = "192.168.3.1";
    net.port = 2001;
    net.localPort = 40000;
    const auto udp = createTransferParam(net);
    const auto* u = dynamic_cast<const UdpControlParam*>(udp.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->hostIP, 0xC0A80301u);
    EXPECT_EQ(u->hostPort, 40000);
    EXPECT_EQ(u->devIP, 0xC0A80307u);
    EXPECT_EQ(u->devPort, 2001);
    // The test sets no timeout in the record, so 200 is what the parameters carry without one.
    EXPECT_EQ(u->recvTimeout, 200u);
    const auto usb = createTransferParam(card(COMM_USB));
    ASSERT_NE(dynamic_cast<const UsbControlParam*>(usb.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const UsbControlParam&>(*usb).usbIndex, 0x0305);
    // A virtual card has no endpoint to describe, so null is the expected answer here and not an
    // error.
    EXPECT_EQ(createTransferParam(card(COMM_VIRTUAL)), nullptr);
}

// Board 0 on the network marks on a card that is not there: every layer as for a real board.
TEST(DeviceWiring, AVirtualCardMarks) {
    // Declared before the adaptor, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the log is still there when the adaptor goes.
    EventLog events;
    DevAdaptor dev(&events);
    ASSERT_EQ(dev.init(card(COMM_UDP), boardtype::kVirtual, nullptr), 0u);
    // This shared pointer keeps the controller alive past closeDev, so that its state after the
    // close can still be examined below.
    std::shared_ptr<MarkControl> ctrl = dev.getMarkCtrl();
    ASSERT_NE(dynamic_cast<StaticControl*>(ctrl.get()), nullptr);
    ASSERT_TRUE(ctrl->getExecutor()->isVirtual());
    MarkData item;
    PathData path;
    path.points = {{0, 0}, {1, 0}};
    item.units.resize(1);
    item.units[0].paths.push_back(path);
    EXPECT_EQ(ctrl->doMark(MarkDataList{item}, MarkRig::job(1)), 0u);
    EXPECT_EQ(events.matching("link"), (std::vector<std::string>{"link:1"}));
    EXPECT_TRUE(events.matching("error").empty());
    dev.closeDev();
    // The log is not cleared in between, so the list still holds the link:1 of the init and the
    // close adds its link:0.
    EXPECT_EQ(events.matching("link"), (std::vector<std::string>{"link:1", "link:0"}));
    // The controller lives on through the test's pointer, but closing has detached the executor
    // from it. A holder of an old controller must expect null here.
    EXPECT_EQ(ctrl->getExecutor(), nullptr);

    // Boards 3000 and 4000 are refused with a code; nothing throws.
    EXPECT_EQ(dev.init(card(COMM_UDP), boardtype::k3000, nullptr), markerr::kWiringFailed);
    EXPECT_EQ(dev.getMarkCtrl(), nullptr);
    EXPECT_EQ(dev.init(card(COMM_UDP), boardtype::k4000, nullptr), markerr::kWiringFailed);
}

// A second init closes the first card's objects before it makes new ones, and an init that
// fails leaves nothing behind that points at a transport already gone.
TEST(DeviceWiring, InitAgainAndAfterAFailure) {
    // The card, the creator and the event log are all declared before the adaptor, because the
    // adaptor's objects use them until it is destroyed.
    boardsim::SimCard simCard(true);
    RecordingCreator creator(simCard, RigOptions(), [] { return std::make_unique<StaticControl>(); });
    DevPar dev = card(COMM_USB);
    dev.bindFlag = true;
    dev.bindIP = "127.0.0.1";
    dev.mac = "02-00-00-00-00-01";
    EventLog events;
    auto adaptor = std::make_unique<DevAdaptor>();
    adaptor->setMsgEvent(&events);
    ASSERT_EQ(adaptor->init(dev, boardtype::kV7, &creator), 0u);
    const std::shared_ptr<MarkControl> first = adaptor->getMarkCtrl();
    ASSERT_EQ(adaptor->init(dev, boardtype::kV7, &creator), 0u);
    // Holding the first controller makes this comparison meaningful: its memory cannot be given to
    // the second one while the pointer is held.
    EXPECT_NE(adaptor->getMarkCtrl(), first);
    EXPECT_EQ(first->getExecutor(), nullptr) << "the first controller was closed and let go of its card";
    // The link:0 between the two link:1 entries proves the order: the first card is closed before
    // the second one is opened.
    EXPECT_EQ(events.matching("link"), (std::vector<std::string>{"link:1", "link:0", "link:1"}));

    // No transport for an unknown board: the card's old executor must not outlive its transport.
    EXPECT_EQ(adaptor->init(dev, BOARD_TYPE(5), nullptr), markerr::kWiringFailed);
    EXPECT_EQ(adaptor->getMarkCtrl(), nullptr);
    // Destroying the adaptor here, while the card, creator and log still exist, runs its closing
    // code straight after the failed init. A leftover pointer to the old transport would be used
    // at this point.
    adaptor.reset();  // closes what is left; nothing may touch a freed transport
}

}  // namespace
