// Scope guard that shows the busy cursor during a long operation on the GUI thread.
#pragma once

namespace ternvale {

class WaitCursor {
public:
    // When enabled, pushes the wait cursor; the destructor waits `delay` ms, then pops it.
    explicit WaitCursor(int delay = 0, bool enabled = true);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Pushes the wait cursor once more, enabled or not.
    void wait();
    // Pops the override cursor once.
    void restore();

private:
    bool enabled;
    int delay;
};

}  // namespace ternvale
