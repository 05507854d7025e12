// Encoding of one controller command.
#include "executor/qovCmd.h"

#include "utils/byteOrder.h"

#include <cstring>

namespace {
constexpr size_t kLengthByte = 2;
constexpr size_t kDataByte = 3;
}  // namespace

QovCmd::QovCmd(uint16_t opcode, bool paramForm) : m_opcode(opcode), m_paramForm(paramForm) {
    m_length = paramForm ? kParamFormLen : kDataHeadLen;
    m_buffer.reset(new uint8_t[m_length]());
    m_buffer[0] = uint8_t(opcode >> 8);
    m_buffer[1] = uint8_t(opcode);
    if (!paramForm) {
        m_buffer[kLengthByte] = uint8_t(m_length);
        m_buffer[kDataByte] = 0;
    }
}

bool QovCmd::setDataMaxLen(size_t n, bool writeLength) {
    if (n + kDataHeadLen > 0xFFFF) return false;
    m_length = uint16_t(n + kDataHeadLen);
    m_buffer.reset(new uint8_t[m_length]());
    m_buffer[0] = uint8_t(m_opcode >> 8);
    m_buffer[1] = uint8_t(m_opcode);
    if (writeLength) {
        m_buffer[kLengthByte] = uint8_t(m_length);
        m_buffer[kDataByte] = 0;
    }
    return true;
}

void QovCmd::setParam(int k, uint16_t v) {
    if (k < 0 || k > 4) return;
    const size_t at = 2 + 2 * size_t(k);
    if (m_length < at + 2) return;
    m_buffer[at] = uint8_t(v >> 8);
    m_buffer[at + 1] = uint8_t(v);
}

void QovCmd::setData(size_t pos, const void* src, size_t n, bool raw) {
    if (src == nullptr || kDataHeadLen + pos + n > m_length) return;
    uint8_t* dst = m_buffer.get() + kDataHeadLen + pos;
    const auto* s = static_cast<const uint8_t*>(src);
    if (raw) {
        std::memcpy(dst, s, n);
        return;
    }
    // The n low-order bytes of a host number, most significant first.
    for (size_t i = 0; i < n; ++i) dst[i] = utils::isBigEndian() ? s[i] : s[n - 1 - i];
}

void QovCmd::setNumber(size_t pos, uint64_t v, size_t n) {
    if (n > 8 || kDataHeadLen + pos + n > m_length) return;
    uint8_t* dst = m_buffer.get() + kDataHeadLen + pos;
    for (size_t i = 0; i < n; ++i) dst[i] = uint8_t(v >> (8 * (n - 1 - i)));
}

void QovCmd::setBit(size_t pos, int bit, bool on) {
    if (bit < 0 || bit > 7 || pos + kDataHeadLen + 1 > m_length) return;
    uint8_t& b = m_buffer[kDataHeadLen + pos];
    b = on ? uint8_t(b | (1u << bit)) : uint8_t(b & ~(1u << bit));
}

void QovCmd::setByte(size_t offset, uint8_t v) {
    if (offset < m_length) m_buffer[offset] = v;
}
