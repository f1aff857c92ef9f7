// Files on Linux: a path's bytes are its name; the DOS time is the platform
// layer's.
#include "SystemFiles.h"

#include "platform/posix/DosTime.h"

#include <sys/types.h>
#include <unistd.h>

namespace mkdist {

FilePtr OpenFile(const std::filesystem::path& path, const char* mode) {
    return FilePtr(std::fopen(path.c_str(), mode), std::fclose);
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool TruncateFile(std::FILE* file, std::uint64_t size) {
    return std::fflush(file) == 0 && ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

bool IsLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

bool RemoveLinkItself(const std::filesystem::path& path) {
    // unlink removes a symbolic link, not what it leads to.
    return IsLink(path) && unlink(path.c_str()) == 0;
}

std::optional<std::uint32_t> LocalDosDateTime(std::time_t time) {
    return platform::DosDateTimeFromTime(time);
}

} // namespace mkdist
