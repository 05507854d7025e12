// The message service carrying 100,000 messages of 1 KiB to one asynchronous subscriber:
// throughput and delivery latency (publish to recv, p50 and p99) for a burst published as fast as
// one thread can, and latency at a steady 50,000 messages per second. The baseline hands the
// same copies to one consumer thread through a plain locked queue with a condition variable, so
// the hub's own cost (subscriber lookup, the 1 ms idle poll) shows.
#include "qovlink/qovMessageService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMessages = 100000;
constexpr int kMessageBytes = 1024;
constexpr auto kPacedInterval = std::chrono::microseconds(20);  // 50,000 messages per second

int64_t nowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// The consumer's side, alike for the service and the baseline: each message carries its publish
// time in its first bytes; the consumer keeps the latency and tells the publisher when all are in.
class LatencySink {
public:
    LatencySink() : m_latencyNs(kMessages) {}

    void take(const char* data, int len) {
        int64_t sentNs = 0;
        if (len >= int(sizeof sentNs)) std::memcpy(&sentNs, data, sizeof sentNs);
        m_latencyNs[m_count] = nowNs() - sentNs;
        if (++m_count == kMessages) {
            m_lastNs = nowNs();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
            m_finished.notify_all();
        }
    }
    // Waits for all messages; the nanoseconds from firstNs to the last delivery.
    int64_t waitAll(int64_t firstNs) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return m_done; });
        return m_lastNs - firstNs;
    }
    // Sorted latencies, in microseconds, at fraction q.
    double percentileUs(double q) {
        std::sort(m_latencyNs.begin(), m_latencyNs.end());
        return double(m_latencyNs[size_t(q * (kMessages - 1))]) / 1e3;
    }

private:
    std::vector<int64_t> m_latencyNs;
    int m_count = 0;  // the consumer thread's own
    int64_t m_lastNs = 0;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
};

class SinkReceiver : public QovMsgReceiverBase {
public:
    explicit SinkReceiver(LatencySink& sink) : m_sink(sink) { id = "bench-sink"; }
    int recv(QovMsgSendInfo, const char* data, int len) override {
        m_sink.take(data, len);
        return 0;
    }

private:
    LatencySink& m_sink;
};

// Same copies, same consumer, no hub: the publisher appends, one thread takes batches.
class PlainQueue {
public:
    explicit PlainQueue(LatencySink& sink) : m_sink(sink), m_consumer([this] { consume(); }) {}
    ~PlainQueue() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_ready.notify_one();
        m_consumer.join();
    }
    void publish(const char* data, int len) {
        std::unique_ptr<char[]> copy(new char[size_t(len)]);
        std::memcpy(copy.get(), data, size_t(len));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending.push_back(std::move(copy));
        }
        m_ready.notify_one();
    }

private:
    void consume() {
        std::deque<std::unique_ptr<char[]>> batch;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_ready.wait(lock, [&] { return m_stop || !m_pending.empty(); });
                if (m_stop && m_pending.empty()) return;
                batch.swap(m_pending);
            }
            for (auto& block : batch) m_sink.take(block.get(), kMessageBytes);
            batch.clear();
        }
    }

    LatencySink& m_sink;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::unique_ptr<char[]>> m_pending;
    bool m_stop = false;
    std::thread m_consumer;
};

// Publishes kMessages stamped messages through publish(data, len), paced or not; reports the
// time to the last delivery and the counters.
template <class Publish>
void runBatch(benchmark::State& state, LatencySink& sink, Publish publish, bool paced) {
    std::vector<char> message(kMessageBytes, 'm');
    const int64_t firstNs = nowNs();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMessages; ++i) {
        if (paced) {
            const Clock::time_point due = start + i * kPacedInterval;
            while (Clock::now() < due) {
            }
        }
        const int64_t stamp = nowNs();
        std::memcpy(message.data(), &stamp, sizeof stamp);
        publish(message.data(), kMessageBytes);
    }
    const double seconds = double(sink.waitAll(firstNs)) / 1e9;
    state.SetIterationTime(seconds);
    state.counters["msgs_per_s"] = kMessages / seconds;
    state.counters["MiB_per_s"] = kMessages * double(kMessageBytes) / (1024.0 * 1024.0) / seconds;
    state.counters["p50_us"] = sink.percentileUs(0.50);
    state.counters["p99_us"] = sink.percentileUs(0.99);
}

void serviceBatch(benchmark::State& state, bool paced) {
    for (auto _ : state) {
        QovMessageService service;
        LatencySink sink;
        SinkReceiver receiver(sink);
        if (!service.subscribe(&receiver, QovSubscribeInfo("bench-source", 1, kQovMsgAsync))) {
            state.SkipWithError("subscribe failed");
            return;
        }
        runBatch(state, sink, [&](const char* data, int len) { service.publish("bench-source", 1, data, len); }, paced);
    }
}

void BM_MessageServiceBurst(benchmark::State& state) { serviceBatch(state, false); }
void BM_MessageServicePaced(benchmark::State& state) { serviceBatch(state, true); }

void BM_PlainQueueBurst(benchmark::State& state) {
    for (auto _ : state) {
        LatencySink sink;
        PlainQueue queue(sink);
        runBatch(state, sink, [&](const char* data, int len) { queue.publish(data, len); }, false);
    }
}

}  // namespace

BENCHMARK(BM_MessageServiceBurst)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQueueBurst)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageServicePaced)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
