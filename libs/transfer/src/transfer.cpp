// Channels and request/reply exchanges shared by the USB and network transports.
#include "transfer/transfer.h"

#include "transfer/udpTransfer.h"
#include "transfer/usbTransfer.h"

#include "utils/logger.h"
#include "utils/thread.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Runs request and reply exchanges over ports that the transports supply through readPortCore()
// and writePortCore(). exchange() is the loop behind both write-and-read calls: writePacket()
// frames and sends, readPort() fetches and checks one reply, and the loop decides whether to read
// again, resend or give up. Each channel has its own sequence counter. m_lock is held for a whole
// exchange and taken again by the calls inside it, so it must be recursive; m_mtxList serialises
// card listing across all transfers.
const char* const kLogModule = "transfer";

// Numbers run from 1 to kMaxSeq and wrap to 1. The sequence byte keeps four bits, so kMaxSeq must
// not exceed 15, or a reply's number could never equal the counter.
int nextSeq(int seq) { return seq >= Transfer::kMaxSeq ? 1 : seq + 1; }

// The channel bit of the sequence byte.
constexpr uint8_t kCmdChannel = 1;
constexpr uint8_t kDataChannel = 0;

// Log texts of the two exchanges, which differ only in wording.
struct ExchangeTexts {
    // These are printf formats: their placeholders must match, in number and order, the arguments
    // exchange() passes for each field.
    const char* timeout;
    const char* headFail;
    const char* cmdFail;
    const char* seqFail;
    const char* finalFail;
    const char* error;
};
const ExchangeTexts kCmdTexts = {
    "Transfer WriteAndReadCmd recv %04X:time out, send seq=%d trysend=%d tryrecv=%d",
    "Transfer WriteAndReadCmd head check fail, send seq=%d trysend=%d tryrecv=%d",
    "Transfer WriteAndReadCmd cmd check fail %04X<=>%04X, send seq=%d trysend=%d tryrecv=%d",
    "Transfer WriteAndReadCmd %04X: seq check fail recv seq:%d<=>send seq:%d, trysend=%d tryrecv=%d",
    "Transfer WriteAndReadCmd %04X: final fail send seq=%d trysend=%d",
    "Transfer WriteAndReadCmd error %04X: send seq=%d devCount=%d errCount=%d",
};
const ExchangeTexts kDataTexts = {
    "Transfer::WriteAndReadData recv:%04X:time out, send seq=%d trysend=%d tryrecv=%d",
    "Transfer writeAndReadData head check fail, send seq=%d trysend=%d tryrecv=%d",
    "Transfer WriteAndReadData cmd check fail %04X<=>%04X, send seq=%d trysend=%d tryrecv=%d",
    "Transfer::WriteAndReadData %04X: seq check fail recv seq:%d<=>send seq:%d,trysend=%d tryrecv=%d",
    "Transfer WriteAndReadData %04X: final fail send seq=%d trysend=%d",
    "Transfer::WriteAndReadData error %04X: send seq=%d devCount=%d errCount=%d",
};

}  // namespace

std::mutex Transfer::m_mtxList;

Transfer::~Transfer() = default;

// Returns null when the parameter object does not belong to the type, or when the type has no
// transport here, such as the virtual card.
std::unique_ptr<Transfer> Transfer::create(CommType type, const TransferParamBase* param, BOARD_PROTOCOL protocol) {
    std::unique_ptr<Transfer> transfer;
    if (type == COMM_USB) {
        // A null param also gives null here, so no separate test is needed.
        auto usb = dynamic_cast<const UsbControlParam*>(param);
        if (usb != nullptr) transfer = std::make_unique<UsbTransfer>(usb);
    } else if (type == COMM_UDP) {
        auto udp = dynamic_cast<const UdpControlParam*>(param);
        if (udp != nullptr) transfer = std::make_unique<UdpTransfer>(udp);
    }
    if (!transfer) return nullptr;
    // UDP is always framed, USB only for V7, and padding is for V7 alone. A V5 card on USB
    // therefore gets (false, false) and its packets travel as raw bytes.
    transfer->setHeadTail(type == COMM_UDP || protocol == PROTOCOL_V7, protocol == PROTOCOL_V7);
    return transfer;
}

int Transfer::getDeviceCount(CommType type, unsigned short localPort) {
    std::lock_guard<std::mutex> guard(m_mtxList);
    if (type == COMM_USB) return UsbTransfer::getDeviceCount();
    if (type == COMM_UDP) return UdpTransfer::getDeviceCount(localPort);
    return 0;
}

int Transfer::getDeviceList(CommType type, DevMap& devices, bool flag, unsigned short localPort) {
    std::lock_guard<std::mutex> guard(m_mtxList);
    switch (type) {
    case COMM_VIRTUAL:
        // The fixed key makes a repeated listing overwrite the entry instead of adding another.
        devices[kVirtualCardKey] = DevPar();
        return 1;
    case COMM_USB:
        return UsbTransfer::getDeviceList(devices, flag);
    case COMM_UDP:
        return UdpTransfer::getDeviceList(devices, localPort);
    }
    return -1;
}

void Transfer::setVirtual(bool on) {
    utils::LockGuard guard(m_lock);
    m_virtual = on;
    if (on) m_usbSpeedType = 1;
}

std::string Transfer::getDevPath() const {
    // Locking needs a non-const mutex in this const getter. The string is returned as a copy, so
    // it stays valid once the lock is released.
    utils::LockGuard guard(const_cast<utils::Mutex&>(m_lock));
    return m_devPath;
}

void Transfer::setDevPath(const std::string& path) {
    utils::LockGuard guard(m_lock);
    m_devPath = path;
}

void Transfer::setHeadTail(bool headTail, bool enlarge) {
    // The lock waits for a running exchange to end, so the framing cannot change between a request
    // and its reply.
    utils::LockGuard guard(m_lock);
    m_headTail = headTail;
    m_enlarge = enlarge;
}

bool Transfer::writeCmd(const uint8_t* data, int length, int retry) { return writePacket(PORT_CMD, data, length, retry); }

bool Transfer::writeData(const uint8_t* data, int length, int retry) {
    return writePacket(PORT_DATA, data, length, retry);
}

// Frames, numbers, logs and sends one packet. retry 0 marks a new request; higher values repeat
// the last one and end up in the packet's retry bits.
bool Transfer::writePacket(PortType port, const uint8_t* data, int length, int retry) {
    utils::LockGuard guard(m_lock);
    const bool isCmd = port == PORT_CMD;
    TransferPackage package;
    if (m_headTail) {
        if (!package.init(data, length, m_enlarge)) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("%s", isCmd ? "Transfer::writeCmd package.init error" : "Transfer::writeData package.init error");
            return false;
        }
        // A new packet takes the next number on its channel; a resend keeps its number, so the card
        // can tell a repeat, and its reply can be matched to this request.
        std::atomic<int>& seq = isCmd ? m_seqCmd : m_seqData;
        // With the counter at 3, the first send goes out as 4, and its resends with retry 1 and 2
        // also carry 4.
        if (retry == 0) seq = nextSeq(seq);
        package.setSeqReCh(isCmd ? kCmdChannel : kDataChannel, uint8_t(seq.load()), uint8_t(retry));
    } else if (length <= 0 || !package.setData(data, size_t(length))) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("%s", isCmd ? "Transfer::writeCmd package.setData error" : "Transfer::writeData package.setData error");
        return false;
    }
    if (m_logData) {
        utils::Logger(utils::kLogInfo, kLogModule)
            .printf("%s", isCmd ? "Transfer::writeCmd:" : "Transfer::writeData:")
            .write(package.getDataPtr(), package.getPackageLen());
    }
    // Virtual mode stops only here, so bad input is still refused and the sequence still advances,
    // but the port is not touched.
    if (m_virtual) return true;
    // A resend keeps what is queued: the answer to the first send may be on its way.
    if (retry == 0) drainPortCore(port);
    return writePortCore(port, &package);
}

// False means that a read failed. True does not promise a good frame: once the deadline has
// passed, a malformed packet is handed over as well, so readPort() checks it again. The deadline
// is looked at only after a packet has arrived, so it limits the skipping of bad packets, not the
// length of a single read.
bool Transfer::receive(PortType port, TransferPackage& package, bool wellFormed) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(replyWaitMs());
    for (;;) {
        if (!readPortCore(port, &package)) return false;
        if (!wellFormed || package.isPackageOK() || std::chrono::steady_clock::now() >= deadline) return true;
        utils::Logger(utils::kLogWarn, kLogModule)
            .printf("Transfer::readPort passed over a malformed packet of %d bytes", int(package.getPackageLen()));
    }
}

// The return value tells whether a packet arrived, ok whether it is acceptable. When the frame
// check or the length check fails, received and seq keep the caller's values; the later checks run
// after buf, received and seq have been filled.
bool Transfer::readPort(PortType port, uint8_t* buf, int size, int& received, uint8_t& seq, bool& ok, bool check) {
    utils::LockGuard guard(m_lock);
    ok = true;
    // With no usable buffer the packet is still read and checked, but nothing is copied.
    if (buf == nullptr || size < 0) size = 0;
    TransferPackage package;
    if (!receive(port, package, m_headTail && check)) {
        utils::Logger(utils::kLogError, kLogModule).printf("%s", "Transfer::readPort fail");
        return false;
    }
    const int len = package.getPackageLen();
    if (m_logData) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("%s", "Transfer::readPort:").write(package.getDataPtr(), len);
    }
    if (!m_headTail) {
        // Without framing the whole packet is payload, and there is no sequence number to report.
        received = std::min(len, size);
        if (received > 0) package.getData(buf, size_t(received), 0);
        seq = 0;
        return true;
    }
    if (check && !package.isPackageOK()) {
        ok = false;
        utils::Logger(utils::kLogError, kLogModule).printf("Transfer::ReadPort isPackageOK fail");
        return true;
    }
    // Without the frame check a runt would make the payload length negative.
    if (len < int(TransferPackage::kFrameOverhead)) {
        ok = false;
        utils::Logger(utils::kLogError, kLogModule).printf("Transfer::readPort package too short, len=%d", len);
        return true;
    }
    // A payload longer than the buffer is cut: with size 4 and a 12-byte payload, 4 bytes are
    // copied and received is 4.
    received = std::min(size, len - int(TransferPackage::kFrameOverhead));
    if (received > 0) package.getData(buf, size_t(received), TransferPackage::kPayloadOffset);
    seq = package.getSeqNum();
    if (check && package.getMsgChannel() != (port == PORT_CMD ? kCmdChannel : kDataChannel)) {
        // Both channels may share one socket: a late reply of the other channel can carry the same
        // sequence number as the awaited one.
        ok = false;
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Transfer::readPort channel check fail, channel:%d", int(package.getMsgChannel()));
    } else if (package.getNetErrorCode() != 0) {
        ok = false;
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Transfer::readPort NetERR check fail, NetErr:%d", package.getNetErrorCode());
    } else if (port == PORT_DATA && !package.isMsgReceived(m_enlarge)) {
        // A data reply has to be an acknowledgement, even when check is false. A resend request is
        // therefore not ok, which makes exchange() read on and, when its reads are used up, send
        // again.
        ok = false;
        utils::Logger(utils::kLogError, kLogModule).printf("%s", "Transfer::readPort isMsgReceived error");
    }
    return true;
}

// On entry replyLen is the capacity of reply, afterwards the number of bytes received. checkCmd
// demands that the reply starts with the request's first two bytes.
bool Transfer::writeAndReadCmd(const uint8_t* cmd, int length, uint8_t* reply, int& replyLen, bool checkCmd) {
    return exchange(PORT_CMD, cmd, length, reply, replyLen, checkCmd);
}

bool Transfer::writeAndReadData(const uint8_t* data, int length, uint8_t* reply, int& replyLen, bool checkCmd) {
    return exchange(PORT_DATA, data, length, reply, replyLen, checkCmd);
}

// Makes up to kCmdSends or kDataSends sends, each followed by up to kReadsPerSend reads. A failed
// read leads to a resend, a rejected or late reply to another read, and a failed send ends the
// exchange at once.
bool Transfer::exchange(PortType port, const uint8_t* out, int length, uint8_t* reply, int& replyLen, bool checkCmd) {
    utils::LockGuard guard(m_lock);
    const bool isCmd = port == PORT_CMD;
    const ExchangeTexts& texts = isCmd ? kCmdTexts : kDataTexts;
    // Taken once at entry, because replyLen is overwritten by replies that may still be rejected.
    // A buffer of 256 bytes stays 256 for the next read even after a late reply set replyLen to 2.
    const int size = reply != nullptr ? std::max(replyLen, 0) : 0;
    if (!isOpen()) return false;
    // First byte high: 12 34 gives 0x1234. A request shorter than two bytes is logged as 0, and
    // its reply is not compared.
    const unsigned op = (out != nullptr && length >= 2) ? (unsigned(out[0]) << 8) | out[1] : 0;
    const int sends = isCmd ? kCmdSends : kDataSends;
    const std::atomic<int>& seqCounter = isCmd ? m_seqCmd : m_seqData;
    bool done = false;
    bool sendFailed = false;

    // m_interrupted is tested before each send and each read, so closing the card ends the loop
    // without using up the remaining tries.
    for (int retry = 0; retry < sends && !done && !sendFailed && !m_interrupted; ++retry) {
        if (!writePacket(port, out, length, retry)) {
            sendFailed = true;
            break;
        }
        if (isCmd && op == kOpModeSwitch) utils::Thread::sleep(kModeSwitchPauseMs);
        for (int tryrecv = 1; tryrecv <= kReadsPerSend && !m_interrupted; ++tryrecv) {
            // A virtual card succeeds without a read, leaving reply and replyLen as the caller set
            // them.
            if (m_virtual) {
                done = true;
                break;
            }
            // Clears what a rejected command reply left behind, so a shorter one is not followed
            // by old bytes. The data channel keeps the buffer's content.
            if (isCmd && size > 0) std::memset(reply, 0, size_t(size));
            uint8_t seq = 0;
            bool ok = true;
            int received = replyLen;
            if (!readPort(port, reply, size, received, seq, ok, true)) {
                utils::Logger(utils::kLogError, kLogModule)
                    .printf(texts.timeout, op, seqCounter.load(), retry + 1, tryrecv);
                // Leaves the read loop only; the next send repeats the request under the same
                // sequence number.
                break;
            }
            if (!ok) {
                utils::Logger(utils::kLogError, kLogModule)
                    .printf(texts.headFail, seqCounter.load(), retry + 1, tryrecv);
                // A rejected reply uses up one of the kReadsPerSend reads.
                continue;
            }
            replyLen = received;
            // received never exceeds size, which is 0 for a null reply, so two received bytes
            // prove that reply can be read.
            if (checkCmd && length >= 2 && received >= 2) {
                const unsigned got = (unsigned(reply[0]) << 8) | reply[1];
                if (got != op) {
                    utils::Logger(utils::kLogError, kLogModule)
                        .printf(texts.cmdFail, op, got, seqCounter.load(), retry + 1, tryrecv);
                    continue;
                }
            }
            // Framed replies carry the number of the request they answer; anything else is late.
            if (m_headTail && seq != seqCounter) {
                utils::Logger(utils::kLogError, kLogModule)
                    .printf(texts.seqFail, op, int(seq), seqCounter.load(), retry + 1, tryrecv);
                continue;
            }
            done = true;
            break;
        }
        if (!done && !sendFailed && retry == sends - 1) {
            utils::Logger(utils::kLogError, kLogModule).printf(texts.finalFail, op, seqCounter.load(), retry + 1);
        }
    }
    if (done) {
        // m_errCount thus counts the failures since the last success.
        m_errCount = 0;
        return true;
    }
    if (m_interrupted) {
        // An interrupted exchange returns before the device count below, so closing does not wait
        // for a listing.
        utils::Logger(utils::kLogError, kLogModule).printf("Transfer exchange %04X given up: the card is closing", op);
        ++m_errCount;
        return false;
    }
    // Counting the cards shows in the log whether the card has gone.
    int devCount = 0;
    {
        // m_mtxList is a plain mutex, so the transports' own counts are called here.
        // Transfer::getDeviceCount() would lock it a second time and hang.
        std::lock_guard<std::mutex> listGuard(m_mtxList);
        if (m_transferType == COMM_USB) devCount = UsbTransfer::getDeviceCount();
        else if (m_transferType == COMM_UDP) devCount = UdpTransfer::getDeviceCount(0);
    }
    // Logged before the increment, so the first failure after a success shows errCount=0.
    utils::Logger(utils::kLogError, kLogModule).printf(texts.error, op, seqCounter.load(), devCount, m_errCount.load());
    ++m_errCount;
    return false;
}
