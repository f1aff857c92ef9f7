#pragma once
// Whether a staging folder (.mkdist-PID) is still in use. A run holds a lock
// on the file ".lock" in its staging folder for as long as it lives; the
// system lets go of the lock when the process ends, however it ends. A later
// run takes a folder for abandoned only when that lock is free and no process
// with the folder's PID runs on this machine: the lock covers runs on other
// machines that share OUT_DIR, the PID the moment before a run has taken its
// lock. A staging folder without the lock file (left by an older mkdist)
// counts as abandoned once no process has its PID.
#include <cstdint>
#include <filesystem>

namespace mkdist {

class StagingLock {
public:
    // Creates the lock file in the staging folder and takes the lock; without
    // a lock (a file system that has none) the folder is still protected by
    // the PID in its name.
    explicit StagingLock(const std::filesystem::path& stagingDir);
    ~StagingLock();
    StagingLock(const StagingLock&) = delete;
    StagingLock& operator=(const StagingLock&) = delete;

private:
    // The open lock file: a descriptor on Linux, a handle on Windows; -1
    // when there is none.
    std::intptr_t lock_ = -1;
};

// True when the staging folder of process pid is no longer in use.
bool StagingAbandoned(const std::filesystem::path& stagingDir, long pid);

// The PID of this process, as staging folders are named.
long OwnProcessId();

} // namespace mkdist
