// A simulated card on a loopback socket and a network transfer to it: the executor's traffic goes
// through the real transport, framing and socket.
#pragma once

#include "executor/executor.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/simCard.h"
#include "transfer/udpTransfer.h"

#include <memory>
#include <vector>

struct NetRig {
    using Bytes = std::vector<uint8_t>;
    static constexpr const char* kCardMac = "02-00-00-00-00-01";

    explicit NetRig(bool v7) : v7(v7), card(v7) {
        boardsim::BoardSim::Config config;
        config.v7 = v7;
        config.mac = kCardMac;
        sim = std::make_unique<boardsim::BoardSim>(config);
        card.attach(*sim);
        if (!sim->begin()) return;
        boardsim::useLoopbackNetwork(sim->port());
        UdpTransfer::setSearchCardTimeout(5);
        // The transport's own reply wait: a shorter one made a busy machine's late simulator
        // look like a card that does not answer.
        transfer = boardsim::loopbackTransfer(sim->port(), v7 ? PROTOCOL_V7 : PROTOCOL_V5);
    }
    // A new executor of the card's generation on the rig's transfer, not yet initialised.
    std::unique_ptr<Executor> executor() const {
        auto exec = Executor::create(BOARD_TYPE_NONE, v7 ? PROTOCOL_V7 : PROTOCOL_V5);
        exec->setTransfer(transfer.get());
        return exec;
    }
    DevPar record(bool bound) const {
        DevPar p;
        p.commType = COMM_UDP;
        p.ip = "127.0.0.1";
        p.mac = kCardMac;
        p.linkIP = "127.0.0.1";
        p.bindFlag = bound;
        p.bindIP = bound ? "127.0.0.1" : "0.0.0.0";
        return p;
    }
    // Frames the card received on the command channel with this opcode.
    std::vector<Bytes> sent(uint16_t opcode) const {
        std::vector<Bytes> out;
        for (const auto& f : sim->frames())
            if (f.cmdChannel && f.opcode() == opcode) out.push_back(f.payload);
        return out;
    }

    // The exchanges with this opcode that the card received: each first send, without the
    // resends of a reply wait that ran out (a busy machine may delay the simulator's reply).
    std::vector<Bytes> exchanged(uint16_t opcode) const {
        std::vector<Bytes> out;
        for (const auto& f : sim->frames())
            if (f.cmdChannel && f.opcode() == opcode && f.retry == 0) out.push_back(f.payload);
        return out;
    }

    bool v7;
    boardsim::SimCard card;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::unique_ptr<Transfer> transfer;
};
