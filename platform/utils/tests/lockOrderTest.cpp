/*
 * Checks that ranked mutexes must be taken in rising rank within one thread. One test walks the
 * allowed patterns, and a death test runs each forbidden order in a child process and matches the
 * abort message. Both draw their mutexes from the same small set of job locks.
 */
#include "utils/lockOrder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using utils::LockGuard;
using utils::LockRank;
using utils::RankedMutex;

struct JobLocks {
    RankedMutex<utils::Mutex> settings{LockRank::kJobSettings, "settings"};
    RankedMutex<utils::Mutex> stop{LockRank::kJobStop, "stop"};
    RankedMutex<std::mutex> card{LockRank::kCardState, "card state"};
};

TEST(LockOrder, LocksTakenInRankOrderAndReEnteredPass) {
    JobLocks l;
    {
        LockGuard a(l.settings);
        LockGuard b(l.stop);
        LockGuard again(l.settings);  // re-entrant: already owned
        LockGuard c(l.card);
    }
    // Released in any order, the thread holds nothing afterwards: a lower rank is free again.
    l.settings.lock();
    // Settings is released before stop here, so release need not mirror the order of taking.
    l.stop.lock();
    l.settings.unlock();
    l.stop.unlock();
    LockGuard card(l.card);
    // This thread still holds the card lock, so a record shared between threads would reject the
    // lower settings rank.
    std::thread other([&] { LockGuard s(l.settings); });  // each thread has its own record
    other.join();
}

TEST(LockOrderDeathTest, ALockOutOfOrderAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!utils::lockorder::kChecked) GTEST_SKIP() << "the order is checked in debug builds only";
    struct Case {
        const char* name;
        void (*take)(JobLocks&);
        const char* message;
    };
    const Case cases[] = {
        {"stop then settings",
         [](JobLocks& l) {
             LockGuard b(l.stop);
             LockGuard a(l.settings);
         },
         "\"settings\" \\(rank 10\\) taken while holding \"stop\" \\(rank 20\\)"},
        {"card state then stop",
         [](JobLocks& l) {
             LockGuard c(l.card);
             LockGuard b(l.stop);
         },
         "\"stop\" \\(rank 20\\) taken while holding \"card state\""},
        {"two locks of one rank",
         [](JobLocks& l) {
             // A second set gives a different mutex of equal rank 10, so this is not re-entry:
             // ranks must strictly rise.
             JobLocks other;
             LockGuard a(l.settings);
             LockGuard b(other.settings);
         },
         "\"settings\" \\(rank 10\\) taken while holding \"settings\""},
    };
    for (const Case& c : cases) {
        // The locks are taken only in the child, so the parent's set stays free.
        JobLocks l;
        EXPECT_DEATH(c.take(l), c.message) << c.name;
    }
}

}  // namespace
