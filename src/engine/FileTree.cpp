#include "engine/FileTree.h"

#include "platform/Files.h"
#include "platform/TextCase.h"

namespace engine {

std::optional<std::uint32_t> ExistingFileAttrs(const std::string& path) {
    const auto attributes = platform::GetFileAttrs(path);
    if (!attributes || (*attributes & platform::kAttrDirectory) != 0) {
        return std::nullopt;
    }
    return attributes;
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

void DeleteTree(const std::string& dir, std::string_view keep) {
    for (const platform::DirEntry& entry : platform::ListDir(dir)) {
        if (!keep.empty() && platform::SameTextCp1251(entry.name, keep)) {
            continue;
        }
        const std::string path = dir + "\\" + entry.name;
        if ((entry.attributes & platform::kAttrDirectory) != 0) {
            DeleteTree(path);
        } else {
            DeleteFileForce(path);
        }
    }
    platform::RemoveEmptyDir(dir);
}

bool CreateMissingDir(const std::string& dir) {
    if (platform::DirExists(dir)) {
        return false;
    }
    platform::ForceDirs(dir);
    return true;
}

} // namespace engine
