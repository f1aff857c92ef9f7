#pragma once
// Ctrl-C (SIGINT), SIGTERM and SIGHUP, taken by a watching thread instead of
// ending the process on the spot, so that a build stops at its next step and
// cleans up as after an error: the staging folder removed, OUT_DIR as it was.
// A second signal ends the process at once. On Windows Ctrl-C and Ctrl-Break
// are taken the same way, by a handler the system calls in a thread of its
// own.
#include <atomic>
#include <thread>

namespace mkdist {

class InterruptionWatch {
public:
    // Must be made before any other thread starts: the threads started later
    // inherit the blocked signals, so that only the watcher takes them.
    InterruptionWatch();
    ~InterruptionWatch();
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;

    // The signal that came (on Windows: the console event's number plus
    // one); 0 while none has.
    int Signal() const { return signal_.load(); }

    // Ends the process by the signal that came, as the signal would have
    // ended it (a shell or a script then sees that it was interrupted).
    [[noreturn]] void EndBySignal();

private:
    void Watch();

    std::atomic<int> signal_{0};
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

} // namespace mkdist
