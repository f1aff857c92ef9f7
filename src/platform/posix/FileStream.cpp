#include "platform/FileStream.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SystemError.h"
#include "platform/posix/DosTime.h"
#include "platform/posix/NativePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string Reason(int error) {
    switch (error) {
    case ENOENT:
        return "file or path not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "access denied";
    case EISDIR:
        return "it is a directory";
    default:
        return std::strerror(error);
    }
}

int OpenFlags(std::uint16_t mode) {
    if (mode == kOpenCreate) {
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    switch (mode & 0x0F) {
    case kOpenWrite:
        return O_WRONLY;
    case kOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// Opens the file, or sets errno and returns -1. Sharing modes have no POSIX
// counterpart and are not enforced. The read-only attribute is the absence of
// write permission; it refuses writers also to a privileged user, as Windows
// does, so the program behaves the same on both.
int OpenNative(const std::string& native, std::uint16_t mode) {
    const int flags = OpenFlags(mode);
    struct stat info {};
    if (stat(native.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if ((flags & (O_WRONLY | O_RDWR)) != 0 && (info.st_mode & 0222) == 0) {
            errno = EACCES;
            return -1;
        }
    }
    return open(native.c_str(), flags | O_CLOEXEC, 0666);
}

} // namespace

FileStream::FileStream(std::string_view fileName, std::uint16_t mode)
    : fileName_(fileName), handle_(OpenNative(NativePath(fileName), mode)) {
    if (handle_ < 0) {
        const int error = errno;
        std::string systemReason = LastSystemErrorText();
        throw EFOpenError(
            std::string(mode == kOpenCreate ? "Cannot create file \"" : "Cannot open file \"") +
                DisplayPath(fileName_) + "\": " + Reason(error),
            std::move(systemReason));
    }
}

FileStream::~FileStream() {
    close(handle_);
}

std::int32_t FileStream::Read(void* buffer, std::int32_t count) {
    auto* out = static_cast<char*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t got = read(handle_, out + done, static_cast<std::size_t>(count - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::int32_t>(got);
    }
    return done;
}

std::int32_t FileStream::Write(const void* buffer, std::int32_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t put = write(handle_, in + done, static_cast<std::size_t>(count - done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            writeFailure_ = LastSystemErrorText();
        }
        if (put <= 0) {
            break;
        }
        done += static_cast<std::int32_t>(put);
    }
    return done;
}

std::int64_t FileStream::Seek(std::int64_t offset, int origin) {
    int whence;
    switch (origin) {
    case kSeekFromBeginning:
        whence = SEEK_SET;
        break;
    case kSeekFromCurrent:
        whence = SEEK_CUR;
        break;
    case kSeekFromEnd:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    const off_t position = lseek(handle_, static_cast<off_t>(offset), whence);
    return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

std::int64_t FileStream::Size() {
    struct stat info {};
    if (fstat(handle_, &info) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::uint32_t> FileStream::DosDateTime() const {
    struct stat info {};
    if (fstat(handle_, &info) != 0) {
        return std::nullopt;
    }
    return DosDateTimeFromTime(info.st_mtim.tv_sec);
}

std::optional<std::int64_t> FileStream::TimeStamp() const {
    struct stat info {};
    if (fstat(handle_, &info) != 0) {
        return std::nullopt;
    }
    return TicksFromTimespec(info.st_mtim);
}

bool FileStream::SetDosDateTime(std::uint32_t dosDateTime) {
    const auto time = TimeFromDosDateTime(dosDateTime);
    if (!time) {
        return false;
    }
    const std::timespec times[2] = {{0, UTIME_OMIT}, {*time, 0}};
    return futimens(handle_, times) == 0;
}

bool FileStream::SetAttrs(std::uint32_t attributes) {
    struct stat info {};
    if (fstat(handle_, &info) != 0) {
        return false;
    }
    // Read-only is the absence of every write permission bit; clearing it
    // gives the owner write permission back.
    const mode_t current = info.st_mode & 07777;
    mode_t mode = current;
    if ((attributes & kAttrReadOnly) != 0) {
        mode &= ~static_cast<mode_t>(0222);
    } else if ((current & 0222) == 0) {
        mode |= S_IWUSR;
    }
    return mode == current || fchmod(handle_, mode) == 0;
}

} // namespace platform
