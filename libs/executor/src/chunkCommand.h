// The EEPROM chunk write command of both generations: one command made once and refilled for
// every chunk, with the address (high byte first), the length − 1 and the data at offsets that
// differ by generation.
#pragma once

#include "executor/qovCmd.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct ChunkLayout {
    uint16_t opcode;
    size_t dataLen;  // data bytes after the parameter head
    size_t addrAt, lenAt, dataAt;  // command offsets
};

inline std::unique_ptr<QovCmd> makeChunkCommand(const ChunkLayout& l) {
    auto cmd = std::make_unique<QovCmd>(l.opcode, true);
    cmd->setDataMaxLen(l.dataLen, false);
    return cmd;
}

inline void fillChunkCommand(const ChunkLayout& l, QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) {
    cmd.setByte(l.addrAt, uint8_t(addr >> 8));
    cmd.setByte(l.addrAt + 1, uint8_t(addr));
    cmd.setByte(l.lenAt, uint8_t(n - 1));
    for (size_t i = 0; i < n; ++i) cmd.setByte(l.dataAt + i, data[i]);
}
