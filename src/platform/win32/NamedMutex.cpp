#include "platform/NamedMutex.h"

#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

NamedMutexLock::NamedMutexLock(std::string_view name) {
    // Opened or created without ownership, then taken without waiting: the
    // mutex's owner, not its existence, is the lock, so a handle that
    // another process merely keeps open does not count as holding it.
    handle_ = CreateMutexW(nullptr, FALSE, Wide(name).c_str());
    if (handle_ == nullptr) {
        return;
    }
    // An abandoned mutex (its owner ended without releasing it) passes to
    // this thread: the run that held it is over.
    const DWORD waited = WaitForSingleObject(handle_, 0);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

NamedMutexLock::~NamedMutexLock() {
    if (owned_) {
        ReleaseMutex(handle_);
    }
    if (handle_ != nullptr) {
        CloseHandle(handle_);
    }
}

} // namespace platform
