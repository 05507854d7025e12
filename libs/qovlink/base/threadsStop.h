// Leaving without clean-up: a program may return from main, or call exit, with devices open
// and jobs running. The SDK's threads reach its process-wide objects, so they must be stopped
// before the first of those is destroyed. Each such object is followed, in the function that
// makes it, by a StopThreadsFirst: made right after it, that is destroyed right before it, and
// the first one destroyed stops the threads; the others find them stopped. The floors that own
// threads name how to stop them when they are made.
#pragma once

namespace qovlink {

using ThreadsStopper = void (*)();

// Adds a way to stop threads (for each, the owner's stop, that waits for them to end). At exit
// they run from the last added to the first: a higher floor, made later, stops before the
// floors it stands on. The same stopper is added once.
void addThreadsStopper(ThreadsStopper stop);
// Runs the stoppers once; later calls, and calls made while they run, return at once.
void stopThreadsOnLeaving();
// True from the moment the stoppers start: the program is leaving, and its clients' callback
// objects may be gone with main's locals, so no event is delivered any more.
bool isLeaving();

struct StopThreadsFirst {
    StopThreadsFirst() = default;
    StopThreadsFirst(const StopThreadsFirst&) = delete;
    StopThreadsFirst& operator=(const StopThreadsFirst&) = delete;
    ~StopThreadsFirst() { stopThreadsOnLeaving(); }
};

}  // namespace qovlink
