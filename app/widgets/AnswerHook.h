// A process-wide function that tests install in place of a dialog front end; set and read from
// any thread.
#pragma once

#include <mutex>
#include <utility>

template <class Function>
class AnswerHook {
public:
    void set(Function function)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_function = std::move(function);
    }
    // A copy, so that the caller runs it without the lock.
    Function get() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_function;
    }

private:
    mutable std::mutex m_lock;
    Function m_function;
};
