// The order of the locks a marking job meets, in one place. A thread that holds a ranked lock
// takes only locks of a higher rank, or the same re-entrant lock again; two locks of the same
// rank are never held together. Debug builds check each ranked lock as it is taken and abort,
// naming both locks, when one comes out of order, so the test that takes it fails where it
// happens rather than deadlocking some later day. Release builds only lock.
//
// The ranks, outermost first:
//   kJobSettings  MarkCtrlBase's settings lock: the job's settings, its marking state and the
//                 card's last state. The status update holds it while it fires the heartbeat's
//                 hook, and the input supervision stops a job from inside that hook.
//   kJobStop      MarkControl's stop lock: a stop against the last commands of a stopped job.
//                 Where both are held the settings lock comes first (stopMark, the job's end).
//   kCardState    Executor's state lock: the card's state caches, held only for a copy. Taken
//                 under both locks above by every status update and command.
//   kClientHooks  QovClientProcess's lock of the per-device pen-switch hooks: held only to find
//                 or make a hook, never while a controller is called.
// Every other lock of these classes is a leaf that takes nothing and is not ranked.
#pragma once

#include "utils/mutex.h"
#include "utils/nonCopyable.h"

namespace utils {

enum class LockRank : int {
    kJobSettings = 10,
    kJobStop = 20,
    kCardState = 30,
    kClientHooks = 40,
};

namespace lockorder {

// Checks that the calling thread may take the lock now (aborting when it may not) and records
// it as held; released drops the record. Called by RankedMutex in debug builds.
void acquiring(LockRank rank, const void* lock, const char* name);
void acquired(LockRank rank, const void* lock, const char* name);
void released(const void* lock);

#ifdef NDEBUG
constexpr bool kChecked = false;
#else
constexpr bool kChecked = true;
#endif

}  // namespace lockorder

// A mutex (std::mutex or utils::Mutex) with its rank in the order above.
template <class M>
class RankedMutex : NonCopyable {
public:
    RankedMutex(LockRank rank, const char* name) : m_rank(rank), m_name(name) {}

    void lock() {
        if (lockorder::kChecked) lockorder::acquiring(m_rank, this, m_name);
        m_mutex.lock();
        if (lockorder::kChecked) lockorder::acquired(m_rank, this, m_name);
    }
    void unlock() {
        if (lockorder::kChecked) lockorder::released(this);
        m_mutex.unlock();
    }
    LockRank rank() const { return m_rank; }

private:
    M m_mutex;
    const LockRank m_rank;
    const char* const m_name;
};

template <class M>
LockGuard(RankedMutex<M>&) -> LockGuard<RankedMutex<M>>;

}  // namespace utils
