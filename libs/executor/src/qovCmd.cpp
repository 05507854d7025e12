// Encoding of one controller command.
#include "executor/qovCmd.h"

#include "utils/byteOrder.h"

#include <cstring>

namespace {
// Lays out one command as bytes: the opcode, high byte first, then either 16-bit parameters or a
// length byte, a zero byte and data fields. Storage is an inline array or, for longer commands, a
// zeroed heap block, and resize picks between them. The field setters write into the current
// buffer and silently ignore what lies beyond m_length, so setDataMaxLen has to come before them.
constexpr size_t kLengthByte = 2;
constexpr size_t kDataByte = 3;
}  // namespace

QovCmd::QovCmd(uint16_t opcode, bool paramForm) : m_opcode(opcode), m_paramForm(paramForm) {
    resize(paramForm ? kParamFormLen : kDataHeadLen);
    uint8_t* b = data();
    b[0] = uint8_t(opcode >> 8);
    b[1] = uint8_t(opcode);
    if (!paramForm) {
        b[kLengthByte] = uint8_t(m_length);
        b[kDataByte] = 0;
    }
}

// Does not keep the old bytes: both branches leave n zeros, so fields set earlier are lost and the
// header must be written again.
void QovCmd::resize(size_t n) {
    if (n <= kInline) {
        m_heap.reset();
        std::memset(m_inline, 0, n);
    } else {
        m_heap.reset(new uint8_t[n]());
    }
    m_length = uint16_t(n);
}

bool QovCmd::setDataMaxLen(size_t n, bool writeLength) {
    // m_length has 16 bits, so a larger total would wrap; the command is left unchanged.
    if (n + kDataHeadLen > 0xFFFF) return false;
    resize(n + kDataHeadLen);
    uint8_t* b = data();
    b[0] = uint8_t(m_opcode >> 8);
    b[1] = uint8_t(m_opcode);
    if (writeLength) {
        b[kLengthByte] = uint8_t(m_length);
        b[kDataByte] = 0;
    }
    return true;
}

void QovCmd::setParam(int k, uint16_t v) {
    if (k < 0 || k > 4) return;
    const size_t at = 2 + 2 * size_t(k);
    if (m_length < at + 2) return;
    data()[at] = uint8_t(v >> 8);
    data()[at + 1] = uint8_t(v);
}

void QovCmd::setData(size_t pos, const void* src, size_t n, bool raw) {
    if (src == nullptr || kDataHeadLen + pos + n > m_length) return;
    uint8_t* dst = data() + kDataHeadLen + pos;
    const auto* s = static_cast<const uint8_t*>(src);
    if (raw) {
        std::memcpy(dst, s, n);
        return;
    }
    // The n low-order bytes of a host number, most significant first.
    for (size_t i = 0; i < n; ++i) dst[i] = utils::isBigEndian() ? s[i] : s[n - 1 - i];
}

// Keeps the n low-order bytes: 0x012345 with n = 3 becomes 01 23 45.
void QovCmd::setNumber(size_t pos, uint64_t v, size_t n) {
    if (n > 8 || kDataHeadLen + pos + n > m_length) return;
    uint8_t* dst = data() + kDataHeadLen + pos;
    for (size_t i = 0; i < n; ++i) dst[i] = uint8_t(v >> (8 * (n - 1 - i)));
}

void QovCmd::setBit(size_t pos, int bit, bool on) {
    if (bit < 0 || bit > 7 || pos + kDataHeadLen + 1 > m_length) return;
    uint8_t& b = data()[kDataHeadLen + pos];
    b = on ? uint8_t(b | (1u << bit)) : uint8_t(b & ~(1u << bit));
}

void QovCmd::setByte(size_t offset, uint8_t v) {
    if (offset < m_length) data()[offset] = v;
}
