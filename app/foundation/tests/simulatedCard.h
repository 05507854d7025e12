// A V7 card on the board simulator over loopback, opened through the SDK's device registry as
// its only (so current) device, with the controller's waits shortened; and the marking lines
// the card received.
#pragma once

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/simCard.h"
#include "executor/executor.h"
#include "mark/markCreatorMgr.h"
#include "mark/staticControl.h"
#include "qovlink/qovDevMgr.h"
#include "transfer/transfer.h"

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace app_test {

// Every wait of the controller at 1/50 of its length.
class FastControlCreator : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override
    {
        auto ctrl = std::make_unique<StaticControl>();
        ctrl->setSleeper([](unsigned ms) { std::this_thread::sleep_for(std::chrono::microseconds(ms * 20)); });
        return ctrl;
    }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    // The simulator answers from a thread of a loaded, sanitised test machine, not from a card's
    // own hardware: its replies get the time such a machine may need, not a card's 200 ms.
    std::unique_ptr<Transfer> createTransfer(const DevPar& par, BOARD_TYPE) override
    {
        return boardsim::loopbackTransfer(par.port, PROTOCOL_V7, kSimulatorReplyWaitMs);
    }
    static constexpr uint32_t kSimulatorReplyWaitMs = 2000;
};

// A marking line as a V7 card receives it: absolute galvo point and duration.
struct CardLine {
    int x, y, time;
    bool operator==(const CardLine& o) const { return std::tie(x, y, time) == std::tie(o.x, o.y, o.time); }
};

// A V7 card answering on a free port of 127.0.0.1, the registry's only (so current) device. A
// second card at the same time needs a MAC of its own, or the registry takes it for the first.
class SimulatedCard {
public:
    explicit SimulatedCard(const std::string& mac = std::string())
        : m_card(true)
    {
        boardsim::BoardSim::Config config;
        config.record = true;
        if (!mac.empty())
            config.mac = mac;
        m_sim = std::make_unique<boardsim::BoardSim>(config);
        m_card.attach(*m_sim);
        if (!m_sim->begin())
            qFatal("the board simulator did not start");
        par.commType = COMM_UDP;
        par.protocol = PROTOCOL_V7;
        par.ip = par.linkIP = par.bindIP = "127.0.0.1";
        par.port = m_sim->port();
        par.localPort = 0;
        par.bindFlag = true;
        par.mac = config.mac;
        if (QovDevMgr::instance()->init(par, BOARD_TYPE_V7, &m_creator) != 0)
            qFatal("the simulated card did not open");
        dev = QovDevMgr::instance()->getDev(par);
    }
    ~SimulatedCard()
    {
        QovDevMgr::instance()->reset();
        m_sim->stopAndJoin();
    }

    boardsim::SimCard& card() { return m_card; }
    // The simulator's network face (reply delays and other transport behaviour).
    boardsim::BoardSim& sim() { return *m_sim; }

    // The absolute lines among the card's queued commands, in order.
    std::vector<CardLine> lines() const
    {
        constexpr unsigned kLineAbs7 = 0x0245;
        auto big = [](const std::vector<uint8_t>& c, size_t at, size_t n) {
            unsigned v = 0;
            for (size_t i = 0; i < n; ++i)
                v = v << 8 | c[at + i];
            return v;
        };
        auto signed24 = [](unsigned v) { return v & 0x800000 ? int(v) - 0x1000000 : int(v); };
        std::vector<CardLine> out;
        for (const auto& c : m_card.blockCommands()) {
            if (c.size() < 14 || big(c, 0, 2) != kLineAbs7)
                continue;
            out.push_back({signed24(big(c, 8, 3)), signed24(big(c, 11, 3)), int(big(c, 4, 2))});
        }
        return out;
    }

    DevPar par;
    std::shared_ptr<QovDev> dev;

private:
    FastControlCreator m_creator;
    boardsim::SimCard m_card;
    std::unique_ptr<boardsim::BoardSim> m_sim;
};

}  // namespace app_test
