#include "platform/Files.h"

#include "platform/posix/DosTime.h"
#include "platform/posix/NativePath.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Stat(std::string_view path, struct stat& info) {
    return stat(NativePath(path).c_str(), &info) == 0;
}

// The read-only attribute is the absence of every write permission bit.
bool IsReadOnly(const struct stat& info) {
    return (info.st_mode & 0222) == 0;
}

std::uint32_t AttributesOf(const struct stat& info) {
    std::uint32_t attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= kAttrDirectory;
    }
    if (IsReadOnly(info)) {
        attributes |= kAttrReadOnly;
    }
    return attributes;
}

// The attributes of the entry name of the directory dir (AT_FDCWD for a path
// of its own), a link as Windows reports one: its own bit, with the
// directory bit when it leads to a directory. Empty when there is no such
// entry. info is the entry's own.
std::optional<std::uint32_t> EntryAttributes(int dir, const char* name, struct stat& info) {
    if (fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) {
        return AttributesOf(info);
    }
    struct stat target {};
    return kAttrReparsePoint |
           (fstatat(dir, name, &target, 0) == 0 ? AttributesOf(target) & kAttrDirectory : 0);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool CopyContents(int from, int to) {
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return false;
            }
            done += put;
        }
    }
}

bool CopyNative(const std::string& from, const std::string& to, bool overwrite) {
    Descriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (source.get() < 0 || fstat(source.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return false;
    }
    struct stat existing {};
    if (stat(to.c_str(), &existing) == 0 && (!overwrite || IsReadOnly(existing))) {
        return false;
    }
    {
        Descriptor target(
            open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777));
        if (target.get() < 0) {
            return false;
        }
        const std::timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
        if (!CopyContents(source.get(), target.get()) || futimens(target.get(), times) != 0) {
            unlink(to.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

bool FileExists(std::string_view path) {
    struct stat info {};
    return Stat(path, info) && !S_ISDIR(info.st_mode);
}

bool DirExists(std::string_view path) {
    struct stat info {};
    return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool MakeDir(std::string_view path) {
    return mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool ForceDirs(std::string_view path) {
    while (path.size() > 1 && path.back() == '\\') {
        path.remove_suffix(1);
    }
    if (path.empty()) {
        return false;
    }
    if (DirExists(path)) {
        return true;
    }
    const auto slash = path.find_last_of('\\');
    if (slash != std::string_view::npos && slash > 0 && !ForceDirs(path.substr(0, slash))) {
        return false;
    }
    return MakeDir(path) || DirExists(path);
}

bool RemoveEmptyDir(std::string_view path) {
    return rmdir(NativePath(path).c_str()) == 0;
}

bool EraseFile(std::string_view path) {
    struct stat info {};
    if (!Stat(path, info) || S_ISDIR(info.st_mode) || IsReadOnly(info)) {
        return false;
    }
    return unlink(NativePath(path).c_str()) == 0;
}

bool RenameOnVolume(std::string_view from, std::string_view to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    struct stat info {};
    struct stat existing {};
    return lstat(source.c_str(), &info) == 0 && lstat(target.c_str(), &existing) != 0 &&
           rename(source.c_str(), target.c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    struct stat info {};
    struct stat existing {};
    if (lstat(source.c_str(), &info) != 0 || lstat(target.c_str(), &existing) == 0) {
        return false;
    }
    if (rename(source.c_str(), target.c_str()) == 0) {
        return true;
    }
    // Across file systems a file is copied and the original removed, as the
    // Windows move does.
    if (errno != EXDEV || S_ISDIR(info.st_mode) || !CopyNative(source, target, false)) {
        return false;
    }
    if (unlink(source.c_str()) != 0) {
        unlink(target.c_str());
        return false;
    }
    return true;
}

bool CopyFileTo(std::string_view from, std::string_view to, bool overwrite) {
    return CopyNative(NativePath(from), NativePath(to), overwrite);
}

std::string DisplayPath(std::string_view path) {
    std::string shown(path);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

std::string CurrentDir(int /*drive*/) {
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return FromNativePath(buffer);
}

std::string TempFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return FromNativePath(folder);
}

std::optional<std::uint32_t> GetFileAttrs(std::string_view path) {
    struct stat info {};
    return EntryAttributes(AT_FDCWD, NativePath(path).c_str(), info);
}

bool SetFileAttrs(std::string_view path, std::uint32_t attributes) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0) {
        return false;
    }
    mode_t mode = info.st_mode & 07777;
    if ((attributes & kAttrReadOnly) != 0) {
        mode &= ~static_cast<mode_t>(0222);
    } else if (IsReadOnly(info)) {
        mode |= S_IWUSR;
    }
    return mode == (info.st_mode & 07777) || chmod(native.c_str(), mode) == 0;
}

std::optional<std::uint32_t> FileDosDateTime(std::string_view path) {
    struct stat info {};
    if (!Stat(path, info)) {
        return std::nullopt;
    }
    return DosDateTimeFromTime(info.st_mtim.tv_sec);
}

std::optional<std::int64_t> FileTimeStamp(std::string_view path) {
    struct stat info {};
    if (!Stat(path, info)) {
        return std::nullopt;
    }
    return TicksFromTimespec(info.st_mtim);
}

bool SetFileDosDateTime(std::string_view path, std::uint32_t dosDateTime) {
    const auto time = TimeFromDosDateTime(dosDateTime);
    struct stat info {};
    // Windows sets the time through a handle opened for writing, which a
    // read-only file refuses.
    if (!time || !Stat(path, info) || S_ISDIR(info.st_mode) || IsReadOnly(info)) {
        return false;
    }
    const std::timespec times[2] = {{0, UTIME_OMIT}, {*time, 0}};
    return utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

DriveType DriveTypeOf(std::string_view root) {
    return DirExists(root) ? DriveType::Fixed : DriveType::NoRootDir;
}

std::string VolumeLabel(std::string_view /*root*/) {
    return {};
}

bool RemoveLink(std::string_view path) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (lstat(native.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISLNK(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    return unlink(native.c_str()) == 0;
}

bool MakePrivateDir(std::string_view path) {
    return mkdir(NativePath(path).c_str(), 0755) == 0;
}

bool InheritFolderAccess(std::string_view path) {
    struct stat info {};
    return Stat(path, info);
}

bool DeleteAtRestart(std::string_view /*path*/) {
    errno = ENOSYS;
    return false;
}

std::vector<DirEntry> ListDir(std::string_view dir) {
    std::vector<DirEntry> entries;
    const std::string native = NativePath(dir);
    const std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(native.c_str()), closedir);
    if (handle == nullptr) {
        return entries;
    }
    while (const dirent* item = readdir(handle.get())) {
        const std::string_view name = item->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        DirEntry entry;
        entry.name = Utf8ToCp1251(name);
        struct stat info {};
        if (const auto attributes = EntryAttributes(dirfd(handle.get()), item->d_name, info)) {
            entry.attributes = *attributes;
            entry.size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
            entry.dosDateTime = DosDateTimeFromTime(info.st_mtim.tv_sec).value_or(0);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace platform
