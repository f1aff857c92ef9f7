#include "platform/DiskSpace.h"

#include "platform/win32/Wide.h"

#include <string>

namespace platform {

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

} // namespace platform
