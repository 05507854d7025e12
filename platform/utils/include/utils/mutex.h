// Locks: a re-entrant mutex, and a reader-writer mutex whose shared holder can upgrade
// to exclusive without another writer slipping in between the check and the change.
#pragma once

#include "utils/nonCopyable.h"

#include <boost/thread/locks.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <mutex>

namespace utils {

class Mutex : NonCopyable {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

class SharedMutex : NonCopyable {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    void lockShared() { m_mutex.lock_shared(); }
    void unlockShared() { m_mutex.unlock_shared(); }
    // Upgrade ownership: shared with readers, exclusive against other upgraders and writers.
    void lockUpgrade() { m_mutex.lock_upgrade(); }
    void unlockUpgrade() { m_mutex.unlock_upgrade(); }
    // Turns the caller's upgrade ownership into exclusive ownership and back.
    void upgradeToExclusive() { m_mutex.unlock_upgrade_and_lock(); }
    void exclusiveToUpgrade() { m_mutex.unlock_and_lock_upgrade(); }

private:
    boost::upgrade_mutex m_mutex;
};

template <class M>
class LockGuard : NonCopyable {
public:
    explicit LockGuard(M& m) : m_mutex(m) { m_mutex.lock(); }
    ~LockGuard() { m_mutex.unlock(); }

private:
    M& m_mutex;
};
LockGuard(Mutex&)->LockGuard<Mutex>;
LockGuard(SharedMutex&)->LockGuard<SharedMutex>;

class SharedLock : NonCopyable {
public:
    explicit SharedLock(SharedMutex& m) : m_mutex(m) { m_mutex.lockShared(); }
    ~SharedLock() { m_mutex.unlockShared(); }

private:
    SharedMutex& m_mutex;
};

// Check under upgrade ownership, then call upgrade() to change under exclusive ownership.
class UpgradeLock : NonCopyable {
public:
    explicit UpgradeLock(SharedMutex& m) : m_mutex(m) { m_mutex.lockUpgrade(); }
    ~UpgradeLock() {
        if (m_exclusive) m_mutex.unlock();
        else m_mutex.unlockUpgrade();
    }
    void upgrade() {
        if (!m_exclusive) {
            m_mutex.upgradeToExclusive();
            m_exclusive = true;
        }
    }
    bool exclusive() const { return m_exclusive; }

private:
    SharedMutex& m_mutex;
    bool m_exclusive = false;
};

// Exclusive locks on N shared mutexes lying in a row, taken from the last to the first.
template <size_t N = 3>
class LocksGuard : NonCopyable {
public:
    explicit LocksGuard(SharedMutex* first) : m_first(first) {
        for (size_t i = N; i-- > 0;) m_first[i].lock();
    }
    ~LocksGuard() {
        for (size_t i = 0; i < N; ++i) m_first[i].unlock();
    }

private:
    SharedMutex* m_first;
};

// Shared locks on N shared mutexes lying in a row, taken from the last to the first.
template <size_t N = 3>
class SharedLocks : NonCopyable {
public:
    explicit SharedLocks(SharedMutex* first) : m_first(first) {
        for (size_t i = N; i-- > 0;) m_first[i].lockShared();
    }
    ~SharedLocks() {
        for (size_t i = 0; i < N; ++i) m_first[i].unlockShared();
    }

private:
    SharedMutex* m_first;
};

}  // namespace utils
