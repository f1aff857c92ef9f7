#pragma once
// A lock that one thread of one process at a time holds, system-wide, by
// name: a named mutex, owned for the life of the object (Windows only). A
// process that ends, however it ends, gives up what it held.
#include <string_view>

namespace platform {

class NamedMutexLock {
public:
    // Tries once, without waiting, to own the mutex of this name (CP1251; no
    // "\" after a "Global\" or "Local\" namespace), creating it when no
    // process has it open.
    explicit NamedMutexLock(std::string_view name);
    // Releases the mutex when this object owns it.
    ~NamedMutexLock();
    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;

    // True when this object owns the mutex. False when another thread or
    // process owns it, and also when the name cannot be had at all (an object
    // of another kind has it, or one whose access list shuts this process
    // out): whoever took the name first holds it.
    bool Owned() const { return owned_; }

private:
    void* handle_ = nullptr; // HANDLE; null when the name could not be had
    bool owned_ = false;
};

} // namespace platform
