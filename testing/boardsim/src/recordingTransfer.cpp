// In-process transport to a simulated card.
#include "boardsim/recordingTransfer.h"

namespace boardsim {

namespace {
// Data-block acknowledgements as the cards send them.
const std::vector<uint8_t> kAckV5(12, 0xFB);
const std::vector<uint8_t> kAckV7 = {0xFA, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

RecordingTransfer::RecordingTransfer(SimCard& card, CommType type, int usbSpeed) : m_card(card) {
    m_transferType = type;
    m_usbSpeedType = usbSpeed;
}

bool RecordingTransfer::openDev() {
    m_open = true;
    return true;
}

void RecordingTransfer::closeDev() { m_open = false; }

// The whole exchange happens inside the write: the card is called directly and its answer is
// queued per port for readPortCore. A silent card still makes the write succeed; only a framed
// packet that is too short fails.
bool RecordingTransfer::writePortCore(PortType port, TransferPackage* package) {
    const uint8_t* bytes = package->getDataPtr();
    const size_t len = package->getPackageLen();
    const bool framed = isHeadTail();
    std::vector<uint8_t> payload;
    if (framed) {
        if (len < TransferPackage::kFrameOverhead) return false;
        payload.assign(bytes + TransferPackage::kPayloadOffset, bytes + len - 2);
    } else {
        payload.assign(bytes, bytes + len);
    }
    std::vector<uint8_t> reply;
    bool answer = false;
    if (port == PORT_DATA) {
        // The acknowledgement is fixed by protocol. It is sent only if the card took the block, so
        // a dropped block leaves the reader without one.
        answer = m_card.onDataBlock(payload);
        reply = m_card.isV7() ? kAckV7 : kAckV5;
    } else {
        answer = framed ? m_card.onCommand(payload, reply) : m_card.onRaw(payload, reply);
    }
    std::vector<uint8_t> wire;
    if (answer) {
        if (framed) {
            TransferPackage out;
            out.init(reply.data(), int(reply.size()), isEnlarge());
            // The answer carries the sequence byte of its request. It is set before the checksum
            // is calculated.
            out.setSeqReCh(bytes[TransferPackage::kSeqOffset]);
            out.calcCheckSum();
            wire.assign(out.getDataPtr(), out.getDataPtr() + out.getPackageLen());
        } else {
            wire = reply;
        }
    }
    // The lock is taken only after the card has been called, so this mutex is never held while the
    // card takes its own.
    std::lock_guard<std::mutex> g(m_mutex);
    (port == PORT_DATA ? m_dataPackets : m_cmdPackets)++;
    // The log copies the answer, so this must come before the move into m_pending. A silent
    // exchange is logged with an empty answer.
    if (m_record) m_log.push_back(Exchange{port, std::vector<uint8_t>(bytes, bytes + len), wire});
    if (answer) m_pending[port].push_back(std::move(wire));
    return true;
}

// Hands out the oldest waiting answer of this port and does not wait for one to arrive.
bool RecordingTransfer::readPortCore(PortType port, TransferPackage* package) {
    std::vector<uint8_t> wire;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_pending[port].empty()) return false;  // a silent card: the read times out
        wire = std::move(m_pending[port].front());
        m_pending[port].pop_front();
    }
    return package->setData(wire.data(), wire.size());
}

void RecordingTransfer::setRecord(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_record = on;
}

std::vector<RecordingTransfer::Exchange> RecordingTransfer::exchanges() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_log;
}

// The frame is stripped according to the framing set now, not at the time of sending, so the
// setting must not change between the two.
std::vector<std::vector<uint8_t>> RecordingTransfer::dataPayloads() const {
    std::lock_guard<std::mutex> g(m_mutex);
    std::vector<std::vector<uint8_t>> out;
    for (const Exchange& e : m_log) {
        if (e.port != PORT_DATA) continue;
        if (isHeadTail() && e.sent.size() >= TransferPackage::kFrameOverhead)
            out.emplace_back(e.sent.begin() + TransferPackage::kPayloadOffset, e.sent.end() - 2);
        else
            out.push_back(e.sent);
    }
    return out;
}

size_t RecordingTransfer::dataPackets() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_dataPackets;
}

size_t RecordingTransfer::cmdPackets() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_cmdPackets;
}

// Unread answers are dropped too, so a later read cannot pick up an answer from before. Whether
// recording is on does not change.
void RecordingTransfer::clear() {
    std::lock_guard<std::mutex> g(m_mutex);
    m_log.clear();
    m_pending[0].clear();
    m_pending[1].clear();
    m_dataPackets = m_cmdPackets = 0;
}

}  // namespace boardsim
