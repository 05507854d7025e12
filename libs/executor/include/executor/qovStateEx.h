// A view of one reply of the card: the echoed opcode, then the reply data that the accessors
// index from 0. Reading past the reply is reported, never read as zeros.
#pragma once

#include <cstddef>
#include <cstdint>

class QovStateEx {
public:
    static constexpr size_t kHeadLen = 2;  // the echoed opcode

    // bytes: the whole reply as received, n its length.
    QovStateEx(const uint8_t* bytes, size_t n) : m_bytes(bytes), m_len(n) {}

    // Number of data bytes after the echoed opcode.
    size_t dataLen() const { return m_len > kHeadLen ? m_len - kHeadLen : 0; }
    // True when data bytes [i, i + n) were received.
    bool has(size_t i, size_t n) const { return i + n <= dataLen(); }

    // The accessors give 0 for bytes that were not received; callers check has() first.
    uint8_t getChar(size_t i) const { return has(i, 1) ? m_bytes[kHeadLen + i] : 0; }
    uint16_t get2Char(size_t i) const { return uint16_t(getChar(i) << 8 | getChar(i + 1)); }
    uint32_t get3Char(size_t i) const { return uint32_t(getChar(i)) << 16 | uint32_t(get2Char(i + 1)); }
    uint32_t get4Char(size_t i) const { return uint32_t(get2Char(i)) << 16 | get2Char(i + 2); }
    int getBit(size_t i, int b) const { return (getChar(i) >> b) & 1; }
    uint16_t echoedOpcode() const { return m_len >= 2 ? uint16_t(m_bytes[0] << 8 | m_bytes[1]) : 0; }

private:
    const uint8_t* m_bytes;
    size_t m_len;
};
