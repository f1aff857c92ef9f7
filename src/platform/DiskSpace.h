#pragma once
// The room left on a drive.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The bytes that the calling user may still write on the drive that holds
// path (less than the drive's free space where a quota limits the user). The
// path need not exist yet: its nearest existing parent folder is asked. Empty
// when no folder on its way can be.
std::optional<std::uint64_t> FreeDiskSpace(std::string_view path);

} // namespace platform
