// The byte transport to one controller card: a command channel and a data channel with their own
// sequence counters, and the request/reply exchanges on them (send, read, check, read again or
// resend). Subclasses supply opening, closing and the raw transfer of one packet.
#pragma once

#include "transfer/devPar.h"
#include "transfer/transferPackage.h"

#include "utils/mutex.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class Transfer : utils::NonCopyable {
public:
    enum PortType : int32_t {
        PORT_CMD = 0,
        PORT_DATA = 1,
    };

    static constexpr int kCmdSends = 2;   // a first send and one resend
    static constexpr int kDataSends = 6;
    static constexpr int kReadsPerSend = 3;
    static constexpr int kMaxSeq = 15;    // sequence numbers run 1..15, then 1 again
    static constexpr uint16_t kOpModeSwitch = 0x0141;  // V5 boot/application switch: the card needs a pause
    static constexpr unsigned kModeSwitchPauseMs = 30;

    // A new UsbTransfer (COMM_USB) or UdpTransfer (COMM_UDP) from its parameter record, or nothing.
    static std::unique_ptr<Transfer> create(CommType type, const TransferParamBase* param, BOARD_PROTOCOL protocol);
    static int getDeviceCount(CommType type, unsigned short localPort);
    // Adds the cards of the type to the map (not cleared); its size afterwards, or a negative code.
    static int getDeviceList(CommType type, DevMap& devices, bool flag, unsigned short localPort);
    static constexpr const char* kVirtualCardKey = "Single Virtual Card";

    virtual ~Transfer();

    virtual bool isOpen() const = 0;
    virtual bool openDev() = 0;
    virtual void closeDev() = 0;
    // Reads one reply. With framing: ok false on a bad frame, a reply of the other channel (with
    // check), a network error or (data port) a missing acknowledgement; received/buf hold the payload,
    // seq its sequence number. Without: raw bytes, seq 0.
    virtual bool readPort(PortType port, uint8_t* buf, int size, int& received, uint8_t& seq, bool& ok, bool check);
    virtual bool writeData(const uint8_t* data, int length, int retry);
    virtual bool writeCmd(const uint8_t* data, int length, int retry);
    virtual void setLogData(bool on) { m_logData = on; }
    virtual void setVirtual(bool on);
    virtual bool isVirtual() const { return m_virtual; }
    // replyLen: the reply buffer's size on entry, the bytes received on return.
    virtual bool writeAndReadCmd(const uint8_t* cmd, int length, uint8_t* reply, int& replyLen, bool checkCmd);
    virtual bool writeAndReadData(const uint8_t* data, int length, uint8_t* reply, int& replyLen, bool checkCmd);
    virtual std::string getDevPath() const;
    virtual CommType getTransferType() const { return m_transferType; }
    virtual int getUsbSpeedType() const { return m_usbSpeedType; }
    virtual bool isTypeUSB() const { return m_transferType == COMM_USB; }
    virtual bool isTypeUDP() const { return m_transferType == COMM_UDP; }
    virtual bool isHeadTail() const { return m_headTail; }
    virtual bool isEnlarge() const { return m_enlarge; }
    virtual void setHeadTail(bool headTail, bool enlarge);
    virtual bool readPortCore(PortType port, TransferPackage* package) = 0;
    virtual bool writePortCore(PortType port, TransferPackage* package) = 0;
    virtual void setDevPath(const std::string& path);
    virtual int getSeqCmd() const { return m_seqCmd; }
    virtual int getSeqData() const { return m_seqData; }

    int getErrCount() const { return m_errCount; }
    // Closing a card that no longer answers: while set, exchanges give up before their next send
    // or read (without counting the cards), so that the close waits at most for the read under way.
    void interruptExchanges(bool on) { m_interrupted = on; }

protected:
    Transfer() = default;
    // Throws away replies that arrived after their exchange gave up, so that they cannot answer the
    // next request; called before a new request, never before a resend, whose answer may be queued.
    // The transport that can tell (a datagram socket) overrides it.
    virtual void drainPortCore(PortType port) {}
    // How long one read of the transport waits for a reply (0: the transport cannot tell).
    virtual unsigned replyWaitMs() const { return 0; }

    utils::Mutex m_lock;  // re-entrant: held across an exchange; the port operations take it again
    CommType m_transferType = CommType(-1);
    std::atomic<int> m_usbSpeedType{0};

private:
    bool writePacket(PortType port, const uint8_t* data, int length, int retry);
    // One packet from the port. With wellFormed, packets that are no frame are passed over while
    // the reply wait lasts: junk must not take the place of the reply queued behind it.
    bool receive(PortType port, TransferPackage& package, bool wellFormed);
    bool exchange(PortType port, const uint8_t* out, int length, uint8_t* reply, int& replyLen, bool checkCmd);

    static std::mutex m_mtxList;

    std::string m_devPath;
    std::atomic<bool> m_enlarge{true};
    std::atomic<bool> m_headTail{false};
    std::atomic<bool> m_virtual{false};
    std::atomic<bool> m_logData{false};
    // Read by other threads (the heartbeat, a USB monitor) without the lock.
    std::atomic<int> m_seqCmd{0};
    std::atomic<int> m_seqData{0};
    std::atomic<int> m_errCount{0};
    std::atomic<bool> m_interrupted{false};
};
