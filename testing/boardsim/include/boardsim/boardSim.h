// A controller card on a loopback UDP port, for tests: checks every frame as a card would, answers
// commands through per-opcode handlers and data blocks with acknowledgements, answers discovery,
// bind and set-IP requests, and can drop, delay, duplicate or misdirect its replies on demand.
// It frames and checks packets with its own code so that it does not share the host's faults.
#pragma once

#include "utils/socketAddr.h"
#include "utils/thread.h"
#include "utils/udpSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace boardsim {

// One well-formed frame as the card received it.
struct SimFrame {
    std::vector<uint8_t> raw;      // the whole datagram
    std::vector<uint8_t> payload;  // bytes 6 to L-3
    bool cmdChannel = false;       // byte 4 bit 7
    int retry = 0;                 // byte 4 bits 6-4
    int seq = 0;                   // byte 4 bits 3-0
    bool broadcast = false;        // byte 5 bit 4
    utils::SocketAddr from;
    uint16_t opcode() const { return payload.size() >= 2 ? uint16_t(payload[0] << 8 | payload[1]) : 0; }
};

class BoardSim : public utils::Thread {
public:
    struct Config {
        std::string ip = "127.0.0.1";  // the card's address, also its socket's
        uint16_t port = 0;             // 0: a free port (see port())
        bool v7 = true;                // protocol V7 (padding, FA 0x codes) or V5
        std::string broadcastIP;       // non-empty: also hears requests sent to (broadcastIP, port)
        std::string netmask = "255.255.255.0";
        std::string gateway = "0.0.0.0";
        std::string mac = "02-00-00-00-00-01";
        bool bound = false;
        std::string bindIP = "0.0.0.0";
        // Keeps a copy of every accepted frame and new data block for frames() and dataBlocks().
        // Off for long runs: the counts stay, the copies (and the memory they take) go.
        bool record = true;
    };
    // Fills the reply payload for a command; false sends no reply.
    using Handler = std::function<bool(const SimFrame& request, std::vector<uint8_t>& reply)>;
    // Datagrams that are no frame (an unframed probe); false sends nothing.
    using RawHandler = std::function<bool(const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)>;

    // Frame layout constants, kept apart from the host's on purpose.
    static constexpr size_t kOverhead = 8;
    static constexpr uint16_t kOpDiscover = 0xF013;  // as the first two payload bytes read big-endian
    static constexpr uint16_t kOpBind = 0xF0FA;
    static constexpr uint16_t kOpSetIp = 0xF010;
    static constexpr size_t kDecoyFrameLen = 1536;  // the host transport's receive buffer
    static constexpr size_t kDecoyExcess = 64;
    static constexpr uint8_t kDecoyFill = 0xEE;

    explicit BoardSim(Config config);
    ~BoardSim() override;

    // Binds the sockets and starts the thread; false when a socket cannot be bound. The host's
    // card search is kept on loopback (useLoopbackNetwork) unless the program has set a network.
    bool begin();
    uint16_t port() const { return m_port; }
    utils::SocketAddr address() const { return utils::SocketAddr(m_config.ip, m_port); }

    void setHandler(uint16_t opcode, Handler handler);
    // The handler in place for an opcode (empty when none), so that an extension can pass on what it
    // does not answer itself.
    Handler handler(uint16_t opcode) const;
    void setRawHandler(RawHandler handler);
    // Answers command frames that no handler of their own claims (instead of echoing the opcode).
    void setDefaultHandler(Handler handler);
    // Called with each new data block after it has been acknowledged.
    using DataHook = std::function<void(const SimFrame& block)>;
    void setDataHook(DataHook hook);

    // Behaviour for tests.
    void dropNext(int requests);            // record the next requests, then ignore them
    void setReplyDelay(unsigned ms);        // wait before each reply
    // While on, the card handles each request but keeps its reply; releaseHeldReplies() sends
    // what it kept, in order, and returns once it is sent. A reply that must come after the host
    // has given up is held until then, whatever the load.
    void holdReplies(bool on);
    bool releaseHeldReplies();
    int heldReplies() const;
    void loseRepliesNext(int replies);      // handle the next requests but lose their replies
    void setDuplicateReplies(bool on);      // send every reply twice (the second one arrives late)
    void setReplyFromOtherPort(bool on);    // reply from a second socket: a foreign sender
    void setReplayPrevious(bool on);        // send the previous reply again just before each reply
    // A hostile card. Before each reply: a datagram longer than the host's receive buffer whose
    // first kDecoyFrameLen bytes are a well-formed frame with the reply's sequence byte and first
    // two payload bytes, then 0xEE (cut at the buffer's size it would pass every frame check)...
    void setOversizedDecoys(bool on);
    // ...and `count` datagrams that are no frame (junk, a bad length, a bad checksum), all from the
    // card's own address.
    void setJunkBeforeReply(int count);
    void setBinding(bool bound, const std::string& bindIP);  // as a bind command of an extension leaves it

    // Observation.
    std::vector<SimFrame> frames() const;   // every accepted frame, in order (empty without record)
    int frameCount(bool cmdChannel) const;  // accepted frames of the channel, recorded or not
    int rejectedCount() const;              // datagrams that were no well-formed frame
    std::vector<std::vector<uint8_t>> dataBlocks() const;  // each new data block once (with record)
    int dataBlockCount() const;             // new data blocks, recorded or not
    int repliesSent() const;                // replies on their way to the host (late, repeated or not)
    // Returns once every datagram that reached the card's port (and its broadcast address) before
    // the call has been handled and its replies sent, however late the card was told to send them:
    // the card takes a socket's datagrams one at a time in the order they came, so a marker sent
    // to each of its sockets now is taken after all of them. False when that takes longer than
    // limit (a hang guard, not a wait).
    bool settle(std::chrono::milliseconds limit = std::chrono::minutes(1));
    Config state() const;                   // after bind and set-IP requests
    // CPU time the simulator's thread spent on datagrams (checking, answering, the card's own
    // decoding), so that a benchmark can tell it from the host's.
    double busySeconds() const;
    void clearFrames();

    // Frame encoding and check as a card does them.
    static std::vector<uint8_t> buildFrame(uint8_t seqByte, uint8_t flags, const std::vector<uint8_t>& payload);
    static bool isWellFormed(const uint8_t* bytes, size_t n);

protected:
    void run() override;

private:
    void handleDatagram(int socketIndex, const uint8_t* bytes, size_t n, const utils::SocketAddr& from);
    // Sends a reply as the card's settings say (late, repeated, after hostile datagrams).
    void deliver(const std::vector<uint8_t>& reply, const utils::SocketAddr& to, bool duplicate);
    // Sends the held replies once they are released; on the card's thread.
    void deliverReleased();
    bool onData(const SimFrame& f, std::vector<uint8_t>& reply);
    bool onDiscover(const SimFrame& f, std::vector<uint8_t>& reply);
    bool onBind(const SimFrame& f, std::vector<uint8_t>& reply);
    bool onSetIp(const SimFrame& f, std::vector<uint8_t>& reply);
    bool macMatches(const std::vector<uint8_t>& payload, size_t at) const;
    void sendReply(const std::vector<uint8_t>& bytes, const utils::SocketAddr& to);
    // The hostile datagrams that go before a reply, as set up by the two calls above.
    void sendHostileDatagrams(const std::vector<uint8_t>& reply, const utils::SocketAddr& to);

    mutable std::mutex m_mutex;  // guards everything below that tests read or set
    Config m_config;
    uint16_t m_port = 0;
    utils::UdpSocket m_socket;
    utils::UdpSocket m_broadcastSocket;
    utils::UdpSocket m_otherSocket;
    std::map<uint16_t, Handler> m_handlers;
    RawHandler m_rawHandler;
    Handler m_defaultHandler;
    DataHook m_dataHook;
    int m_dropNext = 0;
    int m_loseReplies = 0;
    unsigned m_delayMs = 0;
    bool m_duplicate = false;
    bool m_fromOtherPort = false;
    bool m_replayPrevious = false;
    bool m_oversizedDecoys = false;
    int m_junkBeforeReply = 0;
    std::vector<uint8_t> m_lastReply;
    std::vector<SimFrame> m_frames;
    int m_frameCount[2] = {0, 0};  // data, command
    int m_rejected = 0;
    std::vector<std::vector<uint8_t>> m_blocks;
    int m_blockCount = 0;
    int m_repliesSent = 0;
    int m_lastDataSeq = -1;
    std::atomic<int64_t> m_busyNs{0};
    struct HeldReply {
        std::vector<uint8_t> bytes;
        utils::SocketAddr to;
        bool duplicate = false;
    };
    bool m_holding = false;
    bool m_releaseHeld = false;
    std::vector<HeldReply> m_held;
    std::condition_variable m_settledChanged;
    const uint32_t m_simId;      // tells this card's markers from another's on a shared broadcast address
    uint32_t m_settleAsked = 0;  // markers sent by settle()
    uint32_t m_settled[2] = {0, 0};  // the last marker taken on the own and on the broadcast socket
};

}  // namespace boardsim
