#include "platform/DiskSpace.h"

#include "platform/posix/NativePath.h"

#include <string>
#include <sys/statvfs.h>

namespace platform {

namespace {

std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& dir) {
    struct statvfs info {};
    if (statvfs(NativePath(dir).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

} // namespace

std::optional<std::uint64_t> FreeDiskSpace(std::string_view path) {
    for (std::string dir(path); !dir.empty();) {
        if (const auto available = FreeSpaceOfFolder(dir)) {
            return available;
        }
        const std::size_t cut = dir.find_last_of('\\');
        if (cut == std::string::npos || dir.size() == 1) {
            break;
        }
        dir.resize(cut == 0 ? 1 : cut);
    }
    return std::nullopt;
}

} // namespace platform
