#pragma once
// What a run changed in the target, so that an aborted run can take it back:
// the files it put in place, and the files they replaced. A replaced file is
// not deleted but moved aside into a backup folder inside the staging folder
// (a rename within the volume, which costs nothing and fails on a file held
// open exactly as deleting it would), and moved back when the run is undone.
// When the run completes, removing the staging folder discards the backups.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TPlacementJournal {
public:
    // backupDir is created when the first file is moved aside.
    explicit TPlacementJournal(std::string backupDir) : backupDir_(std::move(backupDir)) {}

    const std::string& BackupDir() const { return backupDir_; }

    // Moves an existing file (read-only or not) out of the way; attributes
    // are its own, as the caller has just read them (ExistingFileAttrs), and
    // what it gets back if it is restored. False when it cannot be moved; it
    // then stays as it was.
    bool MoveAside(const std::string& path, std::uint32_t attributes);
    // Puts the file moved aside last back at its place (its replacement could
    // not be put there).
    void RestoreLast();
    // Records a file that this run created at path.
    void RecordPlaced(const std::string& path);

    // Takes every step back, the last first: files placed are deleted, files
    // moved aside come back with their attributes.
    void Undo();

private:
    struct Step {
        std::string path;
        std::string backup; // empty for a placed file
        std::uint32_t attributes = 0;
    };
    std::string backupDir_;
    std::vector<Step> steps_;
    unsigned nextBackup_ = 0;
};

} // namespace engine
