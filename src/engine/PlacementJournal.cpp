#include "engine/PlacementJournal.h"

#include "platform/Files.h"

#include <algorithm>

namespace engine {

namespace {

// path + ".~1", ".~2", ...: the first name that nothing in the folder has.
std::string FreeBackupName(const std::string& path) {
    for (unsigned n = 1;; ++n) {
        std::string name = path + ".~" + std::to_string(n);
        if (!platform::GetFileAttrs(name)) {
            return name;
        }
    }
}

} // namespace

bool TPlacementJournal::MoveAside(const std::string& path, std::uint32_t attributes,
                                  bool undoable) {
    std::string backup = FreeBackupName(path);
    if (!platform::RenameOnVolume(path, backup)) {
        return false;
    }
    platform::SetFileAttrs(backup, attributes | platform::kAttrHidden);
    steps_.push_back({path, std::move(backup), attributes, undoable});
    return true;
}

bool TPlacementJournal::PutBack(Step& step) {
    if (!platform::RenameOnVolume(step.backup, step.path)) {
        step.stranded = true;
        return false;
    }
    platform::SetFileAttrs(step.path, step.attributes);
    return true;
}

bool TPlacementJournal::RestoreLast() {
    if (steps_.empty() || steps_.back().backup.empty()) {
        return false;
    }
    if (!PutBack(steps_.back())) {
        return false;
    }
    steps_.pop_back();
    return true;
}

void TPlacementJournal::RecordPlaced(const std::string& path) {
    steps_.push_back({path, {}, 0});
}

std::vector<std::string> TPlacementJournal::Undo() {
    std::vector<std::string> notBack;
    std::vector<Step> kept;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        bool back;
        if (step->backup.empty()) {
            back = DeleteFileForce(step->path);
        } else if (!step->undoable && !step->stranded) {
            kept.push_back(std::move(*step));
            continue;
        } else {
            back = PutBack(*step);
        }
        if (!back) {
            notBack.push_back(step->path);
            kept.push_back(std::move(*step));
        }
    }
    std::reverse(kept.begin(), kept.end());
    steps_ = std::move(kept);
    return notBack;
}

std::vector<TPlacementJournal::TBackup> TPlacementJournal::Stranded() const {
    std::vector<TBackup> stranded;
    for (const Step& step : steps_) {
        if (step.stranded) {
            stranded.push_back({step.path, step.backup});
        }
    }
    return stranded;
}

TUndeleted TPlacementJournal::DiscardBackups() {
    TUndeleted undeleted;
    std::erase_if(steps_, [&](const Step& step) {
        if (step.backup.empty() || step.stranded) {
            return false;
        }
        DeleteOrSchedule(step.backup, undeleted);
        return true;
    });
    return undeleted;
}

} // namespace engine
