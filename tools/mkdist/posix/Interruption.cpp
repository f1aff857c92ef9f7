// The signals on Linux: blocked in every thread and taken by sigtimedwait in
// the watcher, so that no code runs inside a signal handler.
#include "Interruption.h"

#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace mkdist {

namespace {

sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

[[noreturn]] void EndBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

} // namespace

InterruptionWatch::InterruptionWatch() {
    const sigset_t set = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this] { Watch(); });
}

InterruptionWatch::~InterruptionWatch() {
    stop_ = true;
    watcher_.join();
    // A signal that came after the watcher stopped is delivered now.
    const sigset_t set = WatchedSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void InterruptionWatch::Watch() {
    const sigset_t set = WatchedSignals();
    const timespec pause{0, 100'000'000};
    while (!stop_) {
        const int signal = sigtimedwait(&set, nullptr, &pause);
        if (signal <= 0) {
            continue;
        }
        int none = 0;
        if (!signal_.compare_exchange_strong(none, signal)) {
            EndBy(signal); // the second one: no more waiting
        }
    }
}

void InterruptionWatch::EndBySignal() {
    stop_ = true;
    if (watcher_.joinable()) {
        watcher_.join();
    }
    EndBy(signal_ != 0 ? signal_.load() : SIGINT);
}

} // namespace mkdist
