#include "engine/PlacementJournal.h"

#include "engine/FileTree.h"
#include "platform/Files.h"

namespace engine {

bool TPlacementJournal::MoveAside(const std::string& path, std::uint32_t attributes) {
    if (!platform::DirExists(backupDir_)) {
        platform::ForceDirs(backupDir_);
    }
    std::string backup;
    do {
        backup = backupDir_ + "\\" + std::to_string(++nextBackup_);
    } while (platform::FileExists(backup) || platform::DirExists(backup));
    if (!platform::RenameFile(path, backup)) {
        return false;
    }
    steps_.push_back({path, std::move(backup), attributes});
    return true;
}

void TPlacementJournal::RestoreLast() {
    if (steps_.empty() || steps_.back().backup.empty()) {
        return;
    }
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    if (platform::RenameFile(step.backup, step.path)) {
        platform::SetFileAttrs(step.path, step.attributes);
    }
}

void TPlacementJournal::RecordPlaced(const std::string& path) {
    steps_.push_back({path, {}, 0});
}

void TPlacementJournal::Undo() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        if (step->backup.empty()) {
            ClearReadOnly(step->path);
            platform::EraseFile(step->path);
        } else if (platform::RenameFile(step->backup, step->path)) {
            platform::SetFileAttrs(step->path, step->attributes);
        }
    }
    steps_.clear();
}

} // namespace engine
