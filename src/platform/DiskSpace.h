#pragma once
// The room left on a drive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes that the calling user may still write on the drive that holds
// path (less than the drive's free space where a quota limits the user). The
// path need not exist yet: its nearest existing parent folder is asked. Empty
// when no folder on its way can be.
std::optional<std::uint64_t> FreeDiskSpace(std::string_view path);

// The same for a folder that exists; empty when the system cannot tell (the
// folder is missing, say). Each system's own.
std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& dir);

} // namespace platform
