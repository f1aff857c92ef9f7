// The staging folder's lock on Linux: flock on the lock file, which the
// kernel drops when the process ends, and kill(pid, 0) for the PID.
#include "StagingLock.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace mkdist {

namespace {

constexpr const char* kLockFile = ".lock";

bool ProcessRuns(long pid) {
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

StagingLock::StagingLock(const std::filesystem::path& stagingDir)
    : lock_(
          open((stagingDir / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (lock_ >= 0) {
        flock(static_cast<int>(lock_), LOCK_EX | LOCK_NB);
    }
}

StagingLock::~StagingLock() {
    if (lock_ >= 0) {
        close(static_cast<int>(lock_));
    }
}

bool StagingAbandoned(const std::filesystem::path& stagingDir, long pid) {
    if (ProcessRuns(pid)) {
        return false;
    }
    const int fd = open((stagingDir / kLockFile).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno == ENOENT;
    }
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd); // and with it the lock just taken
    return free;
}

long OwnProcessId() {
    return static_cast<long>(getpid());
}

} // namespace mkdist
