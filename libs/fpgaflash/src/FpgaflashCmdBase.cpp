// Callback plumbing shared by the V5 and V7 updaters.
#include "fpgaflash/FpgaflashCmdBase.h"

#include "utils/codec.h"
#include "utils/thread.h"

#include <string>

// Holds the host's callbacks with their opaque parameters under one lock and routes traffic, log
// text, progress and waits through them. The write, read, progress and sleep methods copy the
// callback under the lock and call it after release, so a slow transfer does not hold up a setter.
// PutLog differs: it calls out while still holding the lock.
FpgaflashCmdBase::FpgaflashCmdBase() : m_sleeper(&utils::Thread::sleep) {}

void FpgaflashCmdBase::PutLog(const wchar_t* text) {
    if (text == nullptr) return;
    utils::LockGuard guard(m_lock);
    if (m_log == nullptr) return;
    std::string utf8;
    // Text that cannot be converted is dropped without a report, so logging cannot fail an update.
    if (utils::codec::unicode2Utf8(std::wstring(text), utf8) != err::kOk) return;
    // The length counts UTF-8 bytes without the terminator, so Chinese text gives more than its
    // character count.
    m_log(m_logParam, utf8.c_str(), uint32_t(utf8.size()));
}

void FpgaflashCmdBase::setWR(void* wrParam, FpgaWriteFunc write, FpgaReadFunc read) {
    utils::LockGuard guard(m_lock);
    m_wrParam = wrParam;
    m_write = write;
    m_read = read;
}

void FpgaflashCmdBase::setLog(void* logParam, FpgaLogFunc log) {
    utils::LockGuard guard(m_lock);
    m_logParam = logParam;
    m_log = log;
}

void FpgaflashCmdBase::setProgress(void* procParam, FpgaProgressFunc progress) {
    utils::LockGuard guard(m_lock);
    m_procParam = procParam;
    m_progress = progress;
}

void FpgaflashCmdBase::setSleeper(Sleeper sleeper) {
    utils::LockGuard guard(m_lock);
    // An empty sleeper restores the real wait.
    m_sleeper = sleeper ? std::move(sleeper) : Sleeper(&utils::Thread::sleep);
}

void FpgaflashCmdBase::sleep(unsigned ms) {
    Sleeper sleeper;
    {
        utils::LockGuard guard(m_lock);
        sleeper = m_sleeper;
    }
    sleeper(ms);
}

void FpgaflashCmdBase::write(const uint8_t* data, uint32_t length) {
    FpgaWriteFunc fn;
    void* param;
    {
        utils::LockGuard guard(m_lock);
        fn = m_write;
        param = m_wrParam;
    }
    if (fn != nullptr) fn(param, data, length);
}

int32_t FpgaflashCmdBase::read(uint8_t* buffer, uint32_t length) {
    FpgaReadFunc fn;
    void* param;
    {
        utils::LockGuard guard(m_lock);
        fn = m_read;
        param = m_wrParam;
    }
    // Without a callback the result is 0, which DoSend takes as no reply.
    return fn != nullptr ? fn(param, buffer, length) : 0;
}

void FpgaflashCmdBase::progress(int total, int index) {
    FpgaProgressFunc fn;
    void* param;
    {
        utils::LockGuard guard(m_lock);
        fn = m_progress;
        param = m_procParam;
    }
    if (fn != nullptr) fn(param, total, index);
}
