#pragma once
// Ownership of the Component Object Model: the library's initialisation on the
// calling thread and references to interfaces, each released exactly once.
#include "platform/win32/Ole32.h"

#include <objbase.h>
#include <utility>
#include <windows.h>

namespace platform {

// Initialises the library for the calling thread in the single-threaded
// apartment for the lifetime of the object. A thread that already runs in
// another apartment keeps it, and the object then undoes nothing.
class ComApartment {
public:
    ComApartment()
        : initialised_(SUCCEEDED(ole32::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) {
            ole32::CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

// One counted reference to an interface.
template <typename Interface> class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // The place a creating call stores a new reference in; drops the old one.
    void** Out() {
        Reset();
        return reinterpret_cast<void**>(&pointer_);
    }

    void Reset() {
        if (pointer_ != nullptr) {
            pointer_->Release();
            pointer_ = nullptr;
        }
    }

private:
    Interface* pointer_ = nullptr;
};

} // namespace platform
