#pragma once
// A named mutex held by a thread of its own, as another run would hold it,
// and a look from another thread at whether a name can be taken (Windows
// only; a thread that owns a mutex may take it again, so such looks need
// a thread of their own).
#include "platform/NamedMutex.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace testing_support {

class HeldMutex {
public:
    // Takes the name in a new thread and keeps it until Release or the end
    // of the object.
    explicit HeldMutex(std::string name) : thread_([this, name] { Hold(name); }) {
        std::unique_lock lock(state_);
        changed_.wait(lock, [this] { return ready_; });
    }
    ~HeldMutex() { Release(); }
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;

    // Whether the thread got the mutex.
    bool Owned() const { return owned_; }

    // With abandon, the thread ends without releasing it.
    void Release(bool abandon = false) {
        if (!thread_.joinable()) {
            return;
        }
        {
            std::lock_guard lock(state_);
            release_ = true;
            abandon_ = abandon;
        }
        changed_.notify_all();
        thread_.join();
    }

private:
    void Hold(const std::string& name) {
        held_.emplace(name);
        std::unique_lock lock(state_);
        owned_ = held_->Owned();
        ready_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return release_; });
        if (!abandon_) {
            held_.reset();
        }
        // Abandoned, the mutex loses its owner with this thread; the object
        // goes with the HeldMutex and closes the handle then.
    }

    std::mutex state_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool owned_ = false;
    bool release_ = false;
    bool abandon_ = false;
    std::optional<platform::NamedMutexLock> held_;
    std::thread thread_;
};

// Whether another thread could take the name now (it gives it up at once).
inline bool TakableElsewhere(const std::string& name) {
    bool owned = false;
    std::thread([&] { owned = platform::NamedMutexLock(name).Owned(); }).join();
    return owned;
}

} // namespace testing_support
