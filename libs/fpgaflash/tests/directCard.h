// A simulated card wired straight to the updater's callbacks: each command is answered at once and
// its reply waits for the next read. Also the sleep recorder that stands in for the real waits.
#pragma once

#include "boardsim/flashSim.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace fpgatest {

using Bytes = std::vector<uint8_t>;

class DirectCard {
public:
    explicit DirectCard(boardsim::FlashSim::Config config) : card(config) {}

    static uint32_t write(void* self, const uint8_t* data, uint32_t n) {
        auto* me = static_cast<DirectCard*>(self);
        std::lock_guard<std::mutex> g(me->mutex);
        me->sent.emplace_back(data, data + n);
        if (me->silent) return n;
        Bytes reply;
        if (me->card.handle(Bytes(data, data + n), reply)) me->replies.push_back(reply);
        return n;
    }
    static int32_t read(void* self, uint8_t* buffer, uint32_t n) {
        auto* me = static_cast<DirectCard*>(self);
        std::lock_guard<std::mutex> g(me->mutex);
        if (me->replies.empty()) return 0;
        Bytes r = me->replies.front();
        me->replies.pop_front();
        const size_t k = std::min<size_t>(n, r.size());
        std::memcpy(buffer, r.data(), k);
        return int32_t(k);
    }
    std::vector<Bytes> commands() {
        std::lock_guard<std::mutex> g(mutex);
        return sent;
    }

    boardsim::FlashSim card;
    std::mutex mutex;
    std::deque<Bytes> replies;
    std::vector<Bytes> sent;
    bool silent = false;  // the card no longer answers
};

// Records every wait instead of waiting.
struct Sleeps {
    std::mutex mutex;
    std::vector<unsigned> ms;
    void operator()(unsigned t) {
        std::lock_guard<std::mutex> g(mutex);
        ms.push_back(t);
    }
    std::vector<unsigned> over(unsigned floor) {
        std::lock_guard<std::mutex> g(mutex);
        std::vector<unsigned> out;
        for (unsigned t : ms)
            if (t > floor) out.push_back(t);
        return out;
    }
};

struct LogSink {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> progress;
    static void log(void* self, const char* text, uint32_t n) {
        auto* me = static_cast<LogSink*>(self);
        std::lock_guard<std::mutex> g(me->mutex);
        me->lines.emplace_back(text, n);
    }
    static void onProgress(void* self, int total, int index) {
        auto* me = static_cast<LogSink*>(self);
        std::lock_guard<std::mutex> g(me->mutex);
        me->progress.emplace_back(total, index);
    }
    bool has(const std::string& line) {
        std::lock_guard<std::mutex> g(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Bit order reversed the slow way, apart from the updater's own code.
inline uint8_t reversedBits(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r |= uint8_t(0x80 >> i);
    return r;
}

}  // namespace fpgatest
