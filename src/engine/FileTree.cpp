#include "engine/FileTree.h"

#include "platform/Files.h"

namespace engine {

namespace {

bool HasLinkBit(std::uint32_t attributes) {
    return (attributes & platform::kAttrReparsePoint) != 0;
}

// A link is removed itself, or stays; it is never scheduled: what the system
// would delete at its next start might be what the link leads to then.
void RemoveLinkOrLeave(const std::string& path, TUndeleted& undeleted) {
    if (!platform::RemoveLink(path)) {
        undeleted.left.push_back(path);
    }
}

// Deletes everything in dir, then dir itself. A folder that cannot be
// removed now is removed at the next start when nothing in it stays.
void RemoveFolder(const std::string& dir, TUndeleted& undeleted) {
    const std::size_t leftBefore = undeleted.left.size();
    for (const platform::DirEntry& entry : platform::ListDir(dir)) {
        const std::string path = dir + "\\" + entry.name;
        if (HasLinkBit(entry.attributes)) {
            RemoveLinkOrLeave(path, undeleted);
        } else if ((entry.attributes & platform::kAttrDirectory) != 0) {
            RemoveFolder(path, undeleted);
        } else {
            DeleteOrSchedule(path, undeleted);
        }
    }
    if (platform::RemoveEmptyDir(dir)) {
        return;
    }
    if (undeleted.left.size() == leftBefore && platform::DeleteAtRestart(dir)) {
        undeleted.atRestart.push_back(dir);
    } else {
        undeleted.left.push_back(dir);
    }
}

} // namespace

std::optional<std::uint32_t> ExistingFileAttrs(const std::string& path) {
    const auto attributes = platform::GetFileAttrs(path);
    if (!attributes || (*attributes & platform::kAttrDirectory) != 0) {
        return std::nullopt;
    }
    return attributes;
}

bool IsLink(const std::string& path) {
    const auto attributes = platform::GetFileAttrs(path);
    return attributes && HasLinkBit(*attributes);
}

void ClearReadOnly(const std::string& path) {
    const auto attributes = platform::GetFileAttrs(path);
    if (attributes && (*attributes & platform::kAttrReadOnly) != 0) {
        platform::SetFileAttrs(path, *attributes & ~platform::kAttrReadOnly);
    }
}

bool DeleteFileForce(const std::string& path) {
    ClearReadOnly(path);
    return platform::EraseFile(path);
}

void DeleteOrSchedule(const std::string& path, TUndeleted& undeleted) {
    if (DeleteFileForce(path)) {
        return;
    }
    if (platform::DeleteAtRestart(path)) {
        undeleted.atRestart.push_back(path);
    } else {
        undeleted.left.push_back(path);
    }
}

TUndeleted DeleteTree(const std::string& dir) {
    TUndeleted undeleted;
    const auto attributes = platform::GetFileAttrs(dir);
    if (!attributes) {
        return undeleted;
    }
    if (HasLinkBit(*attributes)) {
        RemoveLinkOrLeave(dir, undeleted);
        return undeleted;
    }
    RemoveFolder(dir, undeleted);
    return undeleted;
}

bool CreateMissingDir(const std::string& dir) {
    if (platform::DirExists(dir)) {
        return false;
    }
    platform::ForceDirs(dir);
    return true;
}

} // namespace engine
