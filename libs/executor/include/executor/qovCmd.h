// One controller command: a 16-bit opcode followed by five 16-bit parameters (parameter form,
// 12 bytes) or by free data (data form, 4 + n bytes). Every multi-byte value is big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class QovCmd {
public:
    static constexpr uint16_t kParamFormLen = 12;
    static constexpr uint16_t kDataHeadLen = 4;  // opcode, length byte, data byte

    QovCmd(uint16_t opcode, bool paramForm);
    virtual ~QovCmd() = default;
    QovCmd(const QovCmd&) = delete;
    QovCmd& operator=(const QovCmd&) = delete;

    // Replaces the buffer by n + 4 zero bytes with the opcode; with writeLength also the length
    // byte (low 8 bits of n + 4) and the data byte. False (nothing changed) when n + 4 exceeds 16 bits.
    bool setDataMaxLen(size_t n, bool writeLength);
    void setParam0(uint16_t v) { setParam(0, v); }
    void setParam1(uint16_t v) { setParam(1, v); }
    void setParam2(uint16_t v) { setParam(2, v); }
    void setParam3(uint16_t v) { setParam(3, v); }
    void setParam4(uint16_t v) { setParam(4, v); }
    void setParam(int k, uint16_t v);
    // n bytes at data offset pos (command offset 4 + pos), only when they fit. raw: copied as they
    // are; otherwise the n low-order bytes of the host number at src, most significant first.
    void setData(size_t pos, const void* src, size_t n, bool raw);
    // Writes the n low-order bytes of v big-endian at data offset pos.
    void setNumber(size_t pos, uint64_t v, size_t n);
    void setBit(size_t pos, int bit, bool on);
    // Raw byte at a command offset, for the few layouts that do not follow either form.
    void setByte(size_t offset, uint8_t v);

    uint16_t opcode() const { return m_opcode; }
    uint16_t length() const { return m_length; }
    const uint8_t* buffer() const { return m_heap ? m_heap.get() : m_inline; }
    bool isParamForm() const { return m_paramForm; }

private:
    // Every command of a job fits in place; only longer ones take memory of their own, so that a
    // job of millions of commands does not cost an allocation per buffer.
    static constexpr size_t kInline = 40;

    uint8_t* data() { return m_heap ? m_heap.get() : m_inline; }
    void resize(size_t n);  // n zero bytes

    uint16_t m_opcode;
    uint16_t m_length = 0;
    bool m_paramForm;
    uint8_t m_inline[kInline];  // zeroed by resize as far as it is used
    std::unique_ptr<uint8_t[]> m_heap;
};
