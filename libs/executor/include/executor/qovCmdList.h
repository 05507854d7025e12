// The queue of commands waiting for the card, cut into blocks for the data channel.
#pragma once

#include "executor/qovCmd.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class QovCmdList {
public:
    static constexpr uint32_t kMinBlock = 12;  // a block is never shorter: the card reads 12 bytes at least

    // Appends the command (the list owns it); the queued bytes afterwards.
    size_t add(std::unique_ptr<QovCmd> cmd);
    size_t add(QovCmd* cmd) { return add(std::unique_ptr<QovCmd>(cmd)); }
    bool isEmpty() const;
    size_t size() const;
    size_t sizeBuf() const;
    // The command at position i; throws std::out_of_range outside the queue.
    const QovCmd& at(size_t i) const;
    // The same, for patching a queued command in place (the stand-alone document table).
    QovCmd& at(size_t i);
    // Cuts the next block: the front commands whose lengths add up to at most maxBytes, padded with
    // zeros to 12 bytes. An empty queue gives an empty block and leaves blockLen untouched. A first
    // command longer than maxBytes gives an empty block with blockLen 0 and stays queued: it can
    // never be sent whole, and a block of zeros in its place would run as a command.
    std::vector<uint8_t> movecmd(uint32_t& blockLen, uint32_t maxBytes);
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<std::unique_ptr<QovCmd>> m_cmds;
    size_t m_sizeBuf = 0;
};
