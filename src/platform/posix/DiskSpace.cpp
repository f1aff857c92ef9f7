#include "platform/DiskSpace.h"

#include "platform/posix/NativePath.h"

#include <string>
#include <sys/statvfs.h>

namespace platform {

std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& dir) {
    struct statvfs info {};
    if (statvfs(NativePath(dir).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

} // namespace platform
