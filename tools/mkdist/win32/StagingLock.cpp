// The staging folder's lock on Windows: the lock file held open without
// sharing, which the system closes when the process ends, and the process
// looked up by its ID.
#include "StagingLock.h"

#include <windows.h>

namespace mkdist {

namespace {

constexpr const wchar_t* kLockFile = L".lock";

bool ProcessRuns(long pid) {
    if (pid <= 0) {
        return false;
    }
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // A process of another user's may be there and refuse to be opened.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
}

HANDLE OpenLock(const std::filesystem::path& stagingDir, DWORD disposition) {
    // No sharing: while one process has it open, no other can open it.
    return CreateFileW((stagingDir / kLockFile).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

} // namespace

StagingLock::StagingLock(const std::filesystem::path& stagingDir) {
    const HANDLE lock = OpenLock(stagingDir, CREATE_ALWAYS);
    if (lock != INVALID_HANDLE_VALUE) {
        lock_ = reinterpret_cast<std::intptr_t>(lock);
    }
}

StagingLock::~StagingLock() {
    if (lock_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(lock_));
    }
}

bool StagingAbandoned(const std::filesystem::path& stagingDir, long pid) {
    if (ProcessRuns(pid)) {
        return false;
    }
    const HANDLE lock = OpenLock(stagingDir, OPEN_EXISTING);
    if (lock == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    CloseHandle(lock); // it was free
    return true;
}

long OwnProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

} // namespace mkdist
