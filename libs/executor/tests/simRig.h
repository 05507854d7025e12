// A card simulated in process behind a recording transport, and an executor initialised on it.
#pragma once

#include "executor/executor.h"

#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"

#include <memory>
#include <vector>

struct SimRig {
    using Bytes = std::vector<uint8_t>;

    explicit SimRig(bool v7, CommType type = COMM_USB, int usbSpeed = 0)
        : card(v7), transfer(card, type, usbSpeed) {
        transfer.openDev();
        transfer.setHeadTail(type == COMM_UDP || v7, v7);
        exec = Executor::create(BOARD_TYPE_NONE, v7 ? PROTOCOL_V7 : PROTOCOL_V5);
        exec->setTransfer(&transfer);
    }

    // A card record that counts as bound by this host.
    static DevPar boundRecord() {
        DevPar p;
        p.commType = COMM_UDP;
        p.bindFlag = true;
        p.bindIP = p.linkIP = "127.0.0.1";
        p.mac = "02-00-00-00-00-01";
        return p;
    }

    bool init() { return exec->init(boundRecord(), false, false) == 0; }
    // Initialised and running, with an empty log.
    bool start() {
        if (!init() || !exec->setStartMark()) return false;
        card.clearLog();
        transfer.clear();
        return true;
    }
    std::vector<Bytes> flushed() {
        exec->exeCurCmd(false);
        return card.blockCommands();
    }

    boardsim::SimCard card;
    boardsim::RecordingTransfer transfer;
    std::unique_ptr<Executor> exec;
};
