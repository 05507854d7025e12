// The command queue and its block cutting.
#include "executor/qovCmdList.h"

#include <cstring>
#include <stdexcept>

// A mutex-guarded queue that owns its commands and keeps m_sizeBuf equal to the sum of their
// lengths. Commands enter at the back, and movecmd copies whole ones from the front into a block,
// destroying them as it goes. A null command is not queued.
size_t QovCmdList::add(std::unique_ptr<QovCmd> cmd) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (cmd) {
        m_sizeBuf += cmd->length();
        m_cmds.push_back(std::move(cmd));
    }
    return m_sizeBuf;
}

bool QovCmdList::isEmpty() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_cmds.empty();
}

size_t QovCmdList::size() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_cmds.size();
}

size_t QovCmdList::sizeBuf() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_sizeBuf;
}

// The lock ends on return, so the reference is valid just until movecmd or clear destroys the
// command.
const QovCmd& QovCmdList::at(size_t i) const {
    std::lock_guard<std::mutex> g(m_mutex);
    if (i >= m_cmds.size()) throw std::out_of_range("QovCmdList::at");
    return *m_cmds[i];
}

QovCmd& QovCmdList::at(size_t i) {
    std::lock_guard<std::mutex> g(m_mutex);
    return *m_cmds.at(i);
}

std::vector<uint8_t> QovCmdList::movecmd(uint32_t& blockLen, uint32_t maxBytes) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_cmds.empty()) return {};
    size_t taken = 0;
    uint64_t total = 0;
    // Stops at the first command that does not fit, so order is kept and no command is split.
    while (taken < m_cmds.size() && total + m_cmds[taken]->length() <= maxBytes) {
        total += m_cmds[taken]->length();
        ++taken;
    }
    // The front command alone exceeds maxBytes and stays queued.
    if (taken == 0) {
        blockLen = 0;
        return {};
    }
    // Short blocks are padded with zeros up to kMinBlock.
    blockLen = uint32_t(total < kMinBlock ? kMinBlock : total);
    std::vector<uint8_t> block(blockLen + 1, 0);
    size_t at = 0;
    for (size_t i = 0; i < taken; ++i) {
        const QovCmd& c = *m_cmds.front();
        std::memcpy(block.data() + at, c.buffer(), c.length());
        at += c.length();
        m_sizeBuf -= c.length();
        m_cmds.pop_front();
    }
    if (m_cmds.empty()) m_cmds.shrink_to_fit();
    return block;
}

void QovCmdList::clear() {
    std::lock_guard<std::mutex> g(m_mutex);
    m_cmds.clear();
    m_cmds.shrink_to_fit();
    m_sizeBuf = 0;
}
