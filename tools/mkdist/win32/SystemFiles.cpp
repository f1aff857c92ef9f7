// Files on Windows: opened by their UTF-16 path, sought and cut with the
// C runtime's 64-bit calls; DOS times by the system's own conversion, with the
// current offset from UTC, as the installer compares them.
#include "SystemFiles.h"

#include "platform/win32/FileTimes.h"
#include "platform/win32/LinkRemoval.h"

#include <io.h>
#include <string>
#include <windows.h>

namespace mkdist {

FilePtr OpenFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return FilePtr(_wfopen(path.c_str(), wideMode.c_str()), std::fclose);
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

bool TruncateFile(std::FILE* file, std::uint64_t size) {
    return std::fflush(file) == 0 && _chsize_s(_fileno(file), static_cast<__int64>(size)) == 0;
}

bool IsLink(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool RemoveLinkItself(const std::filesystem::path& path) {
    return platform::RemoveLinkAt(path.c_str());
}

std::optional<std::uint32_t> LocalDosDateTime(std::time_t time) {
    // Seconds since 1970 as 100-nanosecond ticks since 1601.
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    const std::int64_t seconds = static_cast<std::int64_t>(time) + kSecondsFrom1601To1970;
    if (seconds < 0) {
        return std::nullopt;
    }
    const auto ticks = static_cast<std::uint64_t>(seconds) * 10000000u;
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    utc.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    // FileTimeToDosDateTime refuses a year outside 1980..2107.
    return platform::DosDateTimeFromFileTime(utc);
}

} // namespace mkdist
