#include "platform/DiskSpace.h"

#include "platform/win32/Wide.h"

#include <string>

namespace platform {

namespace {

std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& dir) {
    std::wstring name = Wide(dir);
    if (name.back() != L'\\') {
        name += L'\\';
    }
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExW(name.c_str(), &available, nullptr, nullptr)) {
        return std::nullopt;
    }
    return available.QuadPart;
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
