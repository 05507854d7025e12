// One packet exchanged with a controller card: the frame around a payload (header, length,
// sequence byte, flags, checksum) and the checks of received frames and acknowledgements.
//
// Frame (L = packageLen):  FE FF | L (big-endian) | sequence byte | flags | payload, zero padding | 00 | checksum
// Checksum = (b[6] + b[7] + b[L-4] + b[L-3]) mod 256; only these four bytes enter it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TransferPackage {
public:
    // Sequence byte (offset 4): bit 7 channel (1 command, 0 data), bits 6-4 retry, bits 3-0 sequence.
    using UnionChar = uint8_t;

    static constexpr uint8_t kHeader[2] = {0xFE, 0xFF};
    static constexpr size_t kLengthOffset = 2;
    static constexpr size_t kSeqOffset = 4;
    static constexpr size_t kFlagsOffset = 5;
    static constexpr size_t kPayloadOffset = 6;
    static constexpr size_t kFrameOverhead = 8;        // header, length, sequence, flags, 00, checksum
    static constexpr size_t kMinFrameLen = kFrameOverhead + 1;
    static constexpr size_t kMaxFrameLen = 0xFFFF;     // the length field is 16 bits wide
    static constexpr size_t kMaxPayload = kMaxFrameLen - kFrameOverhead;  // 65,527
    static constexpr size_t kMinPaddedPayload = 12;    // with enlarge (protocol V7)
    static constexpr size_t kAckFrameLen = kFrameOverhead + kMinPaddedPayload;  // 20
    static constexpr size_t kDefaultCapacity = 1536;
    static constexpr size_t kCapacityStep = 512;
    static constexpr uint8_t kBroadcastFlag = 0x10;
    static constexpr uint8_t kNetErrorMask = 0x0E;     // bits 3-1 of the flags byte

    TransferPackage();
    virtual ~TransferPackage() = default;
    TransferPackage(const TransferPackage&) = default;
    TransferPackage& operator=(const TransferPackage&) = default;

    virtual bool isHeaderOK() const;
    virtual bool isPackageOK() const;
    virtual bool isPackageLenOK() const;
    // Loads n bytes (a received datagram or an unframed command) from offset 0; packageLen = n.
    // Refused (false, nothing changed) when src is null, n is 0 or n exceeds the 16-bit length.
    virtual bool setData(const void* src, size_t n);
    // Copies n bytes to offset pos; refused (false, nothing copied) when they do not fit the capacity.
    virtual bool setData(const void* src, size_t n, size_t pos);
    virtual bool getData(void* dst, size_t n) const;
    // Copies n bytes from offset pos; refused (false, nothing copied) past the capacity.
    virtual bool getData(void* dst, size_t n, size_t pos) const;
    // Builds the frame around len payload bytes. With enlarge the payload is padded with zeros to an
    // even length of at least 12. Refused when data is null, len <= 0 or the frame would not fit the
    // 16-bit length; the package then holds only the header.
    virtual bool init(const uint8_t* data, int len, bool enlarge);
    virtual void incCapacity(size_t need);
    virtual void setCapacity(size_t size);
    virtual const uint8_t* getDataPtr() const { return m_buffer.data(); }
    virtual uint8_t* getDataPtr() { return m_buffer.data(); }
    // Zeroes the buffer and writes the header; packageLen becomes 2.
    virtual void init();

    size_t getCapacity() const { return m_buffer.size(); }
    uint16_t getPackageLen() const { return m_packageLen; }
    bool setPackageLen(uint16_t len);       // also writes the length field; false below 9
    bool setPackageLenCore(uint16_t len);   // after a raw receive: the count only
    bool checkData(const void* p, size_t n, size_t pos) const;
    bool setHeader(uint16_t header);
    void calcCheckSum();

    UnionChar getSeqReCh() const { return m_buffer[kSeqOffset]; }
    void setSeqReCh(uint8_t channel, uint8_t seq, uint8_t retry);
    void setSeqReCh(UnionChar value) { m_buffer[kSeqOffset] = value; }
    uint8_t getMsgChannel() const { return m_buffer[kSeqOffset] >> 7; }
    void setMsgChannel(uint8_t channel, uint8_t retry);
    uint8_t getRetryNum() const { return (m_buffer[kSeqOffset] >> 4) & 0x07; }
    uint8_t getSeqNum() const { return m_buffer[kSeqOffset] & 0x0F; }
    void incrementRetryNum();
    uint8_t getNetERRKeep() const { return m_buffer[kFlagsOffset]; }
    uint8_t getNetErrorCode() const { return (m_buffer[kFlagsOffset] & kNetErrorMask) >> 1; }
    void setBroadCast() { m_buffer[kFlagsOffset] = kBroadcastFlag; }
    int getPara0() const { return int8_t(m_buffer[kPayloadOffset + 2]); }
    int getPara1() const { return int8_t(m_buffer[kPayloadOffset + 3]); }

    // Acknowledgements of data-channel packets (codes at offsets 6-7 of a reply of at least 20 bytes).
    bool isMsgReceivedFirst(bool enlarge) const;     // first receipt of a first send
    bool isMsgReceivedNotFirst(bool enlarge) const;  // receipt of a resend: first or repeat receipt
    bool isMsgReceived(bool enlarge) const;
    bool isMsgAskResend(bool enlarge) const;

    // The two code bytes of each reply kind, per protocol (enlarge = V7).
    enum AckKind { kAckResend, kAckFirst, kAckRepeat };
    static const uint8_t* ackCode(AckKind kind, bool enlarge);

private:
    uint8_t at(size_t i) const { return m_buffer[i]; }
    uint8_t checksumOf() const;
    bool hasAckCode(AckKind kind, bool enlarge) const;

    std::vector<uint8_t> m_buffer;
    uint16_t m_packageLen = 0;
};
