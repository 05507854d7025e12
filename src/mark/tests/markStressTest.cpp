// Requests of several clients at once against running jobs on two cards on loopback sockets:
// stop, pause, resume, close (and open again) and new jobs, in a random order. Whatever the
// interleaving, nothing deadlocks (a watchdog ends the program), every job a controller took ends
// with the one change to idle a client sees, and each card is idle at the end. Run under
// ThreadSanitizer by scripts/test-tsan, which fails it on any race report.
#include "probeMarker.h"

#include "mark/markErrors.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

using namespace marktest;

// Ends the program when the test has not finished in time: a deadlock fails the run with the
// stacks of a core dump instead of hanging it until the runner's timeout.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_cv.wait_for(lock, limit, [this] { return m_done; })) return;
              std::fprintf(stderr, "watchdog: no progress in %d s, a request or job is stuck\n", int(limit.count()));
              std::fflush(stderr);
              std::abort();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};

// One card with what its clients see of it. A close ends the device, and it is opened again as
// the device wiring opens one: a new transport, executor and controller. Close and opening go
// through the device's life lock, so requests never meet a half-made device, but they do meet
// jobs that a close is ending.
struct Card {
    std::unique_ptr<JobRig> rig;
    std::shared_mutex life;
    std::atomic<int> accepted{0};  // jobs the controllers took
    int ends = 0;                  // changes to idle the clients saw, of the devices closed so far
    int starts = 0;                // changes from idle to preparing, likewise
    int closes = 0;

    // A device on a loopback socket whose pieces are a few lines each, so that requests meet
    // jobs in the middle of their commands.
    void open() {
        RigOptions options;
        options.network = true;
        rig = std::make_unique<JobRig>(options);
        ASSERT_NE(rig->sim, nullptr);
        ASSERT_EQ(rig->open(), 0u);
        rig->events.clear();
        rig->probe().onPass = [](MarkControl& c, int pass) {
            for (int i = 0; i < 20; ++i)
                if (SdkError e = c.lineToAbs(PointF2d((pass + i) % 10, i % 3), 50, 5)) return e;
            return SdkError(0);
        };
    }
    // Adds what the clients saw of the current device to the counts.
    void tally() {
        ends += int(rig->events.matching("state:0<").size());
        starts += int(rig->events.matching("state:2<0").size());
    }
};

enum Request { kStop, kPause, kResume, kClose, kNewJob };

// A job of a few pieces, or one that runs until stopped.
MarkCtrlData someJob(std::mt19937& random) {
    MarkCtrlData job = MarkRig::job(1 + random() % 3, true);
    job.bContinuousMark = random() % 3 == 0;
    return job;
}

void issue(Card& card, Request request, std::mt19937& random) {
    if (request == kClose) {
        std::unique_lock<std::shared_mutex> lock(card.life);
        MarkControl& ctrl = *card.rig->ctrl;
        ctrl.closeDev();
        EXPECT_TRUE(ctrl.isMarkEnd()) << "a closed card runs no job";
        card.tally();
        ++card.closes;
        card.open();
        return;
    }
    std::shared_lock<std::shared_mutex> lock(card.life);
    MarkControl& ctrl = *card.rig->ctrl;
    switch (request) {
    case kStop:
        ctrl.stopMark();
        break;
    case kPause:
        ctrl.pauseMark();
        break;
    case kResume:
        ctrl.resumeMark();
        break;
    case kNewJob:
        if (const SdkError e = card.rig->mark(someJob(random)))
            EXPECT_EQ(e, markerr::kJobActive) << "a job is refused only while another runs";
        else
            ++card.accepted;
        break;
    case kClose:
        break;
    }
}

TEST(ClientsAtOnce, StopPauseResumeCloseAndNewJobsOnTwoCards) {
    constexpr int kClients = 4;
    constexpr int kRounds = 1000;
    const Watchdog watchdog(std::chrono::seconds(300));

    std::array<Card, 2> cards;
    for (Card& card : cards) {
        card.open();
        if (HasFatalFailure()) return;
    }

    std::atomic<int> round{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            std::mt19937 random(1000u + unsigned(client));
            while (round.fetch_add(1) < kRounds) {
                // Close is rare: it waits for the running job and opens the card again.
                static constexpr Request kOthers[] = {kStop, kPause, kResume, kNewJob};
                const unsigned pick = random() % 40;
                const Request request = pick == 0 ? kClose : kOthers[pick % 4];
                issue(cards[random() % cards.size()], request, random);
            }
        });
    }
    for (std::thread& t : clients) t.join();

    int accepted = 0;
    for (Card& card : cards) {
        MarkControl& ctrl = *card.rig->ctrl;
        // What a client does to end the session: resume a paused card and stop its job.
        ctrl.resumeMark();
        ctrl.stopMark();
        ASSERT_TRUE(waitFor([&] { return ctrl.isMarkEnd(); }, std::chrono::seconds(60)));
        EXPECT_EQ(ctrl.getMarkStateData().markState, kMarkIdle);
        // Every job a controller took started from idle and ended with one change to idle.
        const int closed = card.ends;
        ASSERT_TRUE(waitFor([&] { return closed + int(card.rig->events.matching("state:0<").size()) >= card.accepted; },
                            std::chrono::seconds(60)));
        card.tally();
        EXPECT_EQ(card.ends, card.accepted.load());
        EXPECT_EQ(card.starts, card.accepted.load());
        std::printf("card: %d jobs, %d closes\n", card.accepted.load(), card.closes);
        accepted += card.accepted;
    }
    EXPECT_GT(accepted, 0) << "the clients started jobs";
}

}  // namespace
