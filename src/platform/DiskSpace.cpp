#include "platform/DiskSpace.h"

#include <string>

namespace platform {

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
