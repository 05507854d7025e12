// A transport that keeps the framing of a real one but hands every packet to a simulated card in
// process and records each exchange: tests see the bytes on the wire without a socket, and
// benchmarks measure the host without the network.
#pragma once

#include "boardsim/simCard.h"

#include "transfer/transfer.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace boardsim {

class RecordingTransfer : public Transfer {
public:
    struct Exchange {
        PortType port = PORT_CMD;
        std::vector<uint8_t> sent;   // the packet as framed (or raw, without framing)
        std::vector<uint8_t> reply;  // empty when the card stayed silent
    };

    // type: the link the transfer claims to be (COMM_USB or COMM_UDP); usbSpeed 1 = high speed.
    RecordingTransfer(SimCard& card, CommType type, int usbSpeed = 0);

    bool isOpen() const override { return m_open; }
    bool openDev() override;
    void closeDev() override;
    bool readPortCore(PortType port, TransferPackage* package) override;
    bool writePortCore(PortType port, TransferPackage* package) override;

    void setRecord(bool on);  // keep every exchange (on by default); counts are always kept
    std::vector<Exchange> exchanges() const;
    std::vector<std::vector<uint8_t>> dataPayloads() const;  // payloads of the data packets sent
    size_t dataPackets() const;
    size_t cmdPackets() const;
    void clear();

private:
    SimCard& m_card;
    std::atomic<bool> m_open{false};  // closed by a heartbeat that lost the link while a job sends
    mutable std::mutex m_mutex;
    std::deque<std::vector<uint8_t>> m_pending[2];
    std::vector<Exchange> m_log;
    bool m_record = true;
    size_t m_dataPackets = 0;
    size_t m_cmdPackets = 0;
};

}  // namespace boardsim
