#include "platform/Files.h"

#include "platform/SystemPaths.h"
#include "platform/win32/FileAttributes.h"
#include "platform/win32/FileTimes.h"
#include "platform/win32/LinkRemoval.h"
#include "platform/win32/Wide.h"

#include <aclapi.h>
#include <algorithm>
#include <memory>
#include <sddl.h>
#include <windows.h>

namespace platform {

namespace {

constexpr DWORD kReportedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
static_assert(FILE_ATTRIBUTE_REPARSE_POINT == kAttrReparsePoint);

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Query(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return data;
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// The error of the last failed call, kept across the clean-up after it.
class KeptError {
public:
    KeptError() : error_(GetLastError()) {}
    ~KeptError() { SetLastError(error_); }
    KeptError(const KeptError&) = delete;
    KeptError& operator=(const KeptError&) = delete;

private:
    DWORD error_;
};

} // namespace

bool FileExists(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirExists(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MakeDir(std::string_view path) {
    return CreateDirectoryW(Wide(path).c_str(), nullptr);
}

bool ForceDirs(std::string_view path) {
    while (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') {
        path.remove_suffix(1);
    }
    if (path.empty()) {
        return false;
    }
    if (DirExists(path)) {
        return true;
    }
    const auto slash = path.find_last_of('\\');
    // Stops at a drive ("C:") or a root; a root that does not exist fails below.
    if (slash != std::string_view::npos && slash > 0 && path[slash - 1] != ':' &&
        !ForceDirs(path.substr(0, slash))) {
        return false;
    }
    return MakeDir(path) || DirExists(path);
}

bool RemoveEmptyDir(std::string_view path) {
    return RemoveDirectoryW(Wide(path).c_str());
}

bool EraseFile(std::string_view path) {
    return DeleteFileW(Wide(path).c_str());
}

bool RenameFile(std::string_view from, std::string_view to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_COPY_ALLOWED);
}

bool RenameOnVolume(std::string_view from, std::string_view to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), 0);
}

bool CopyFileTo(std::string_view from, std::string_view to, bool overwrite) {
    const std::wstring target = Wide(to);
    return !IsReadOnlyFile(target) && CopyFileW(Wide(from).c_str(), target.c_str(), !overwrite);
}

namespace {

// Opens a file for reading, letting others read and write it meanwhile;
// nothing when it cannot be opened.
std::optional<UniqueHandle> OpenForReading(std::string_view path) {
    HANDLE opened =
        CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    return UniqueHandle(opened);
}

} // namespace

std::optional<std::string> ReadFileBytes(std::string_view path) {
    const auto handle = OpenForReading(path);
    if (!handle) {
        return std::nullopt;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle->get(), &size) || size.QuadPart > 0x7FFFFFFF) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytes.empty() &&
        (!ReadFile(handle->get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
         got != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadFileBytesUpTo(std::string_view path, std::size_t limit) {
    const auto handle = OpenForReading(path);
    if (!handle) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
        if (!ReadFile(handle->get(), buffer, wanted, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    return bytes;
}

bool ReplaceFileContents(std::string_view path, std::string_view bytes, std::string* failedPath) {
    const std::wstring target = Wide(path);
    const auto failed = [&](const std::wstring& file) {
        if (failedPath != nullptr) {
            const KeptError kept;
            *failedPath = Narrow(file);
        }
        return false;
    };
    if (IsReadOnlyFile(target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return failed(target);
    }
    // The new contents go to a fresh name beside the file: the rename that
    // replaces the file only works within one volume. A name that anything
    // holds already (a leftover file, read-only or not, a folder) is passed
    // over, never reused.
    std::wstring temporary;
    HANDLE opened = INVALID_HANDLE_VALUE;
    for (unsigned n = 1; opened == INVALID_HANDLE_VALUE; ++n) {
        temporary = target + L".~" + Wide(std::to_string(n));
        opened = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (opened == INVALID_HANDLE_VALUE) {
            const KeptError kept;
            if (GetFileAttributesW(temporary.c_str()) == INVALID_FILE_ATTRIBUTES) {
                break;
            }
        }
    }
    if (opened == INVALID_HANDLE_VALUE) {
        return failed(temporary);
    }
    {
        UniqueHandle handle(opened);
        DWORD written = 0;
        const bool complete = WriteFile(handle.get(), bytes.data(),
                                        static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size() && FlushFileBuffers(handle.get());
        if (!complete) {
            const DWORD error = GetLastError();
            handle.reset();
            DeleteFileW(temporary.c_str());
            SetLastError(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
            return failed(temporary);
        }
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const KeptError kept;
        DeleteFileW(temporary.c_str());
        return failed(target);
    }
    return true;
}

std::string DisplayPath(std::string_view path) {
    return std::string(path);
}

std::string CurrentDir(int drive) {
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length;
    if (drive <= 0) {
        while ((length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data())) >
               buffer.size()) {
            buffer.resize(length);
        }
    } else {
        const wchar_t relative[] = {static_cast<wchar_t>(L'A' + drive - 1), L':', L'.', L'\0'};
        while ((length = GetFullPathNameW(relative, static_cast<DWORD>(buffer.size()),
                                          buffer.data(), nullptr)) > buffer.size()) {
            buffer.resize(length);
        }
    }
    buffer.resize(length);
    // GetFullPathName of "X:." may end in "\" for a directory other than the root.
    if (buffer.size() > 3 && buffer.back() == L'\\') {
        buffer.pop_back();
    }
    return Narrow(buffer);
}

std::string TempFolder() {
    // GetTempPathW's longest answer is MAX_PATH + 1 characters with the
    // terminating zero.
    wchar_t buffer[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
    if (length == 0 || length > MAX_PATH + 1) {
        return {};
    }
    std::u16string_view folder(reinterpret_cast<const char16_t*>(buffer), length);
    while (folder.size() > 3 && folder.back() == u'\\') {
        folder.remove_suffix(1);
    }
    return Cp1251PathOf(folder).value_or(std::string());
}

std::optional<std::uint32_t> GetFileAttrs(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    return attributes & kReportedAttributes;
}

bool SetFileAttrs(std::string_view path, std::uint32_t attributes) {
    return SetFileAttributesW(Wide(path).c_str(), SettableAttributes(attributes));
}

std::optional<std::uint32_t> FileDosDateTime(std::string_view path) {
    const auto data = Query(path);
    return data ? DosDateTimeFromFileTime(data->ftLastWriteTime) : std::nullopt;
}

std::optional<std::int64_t> FileTimeStamp(std::string_view path) {
    const auto data = Query(path);
    if (!data) {
        return std::nullopt;
    }
    return TicksFromFileTime(data->ftLastWriteTime);
}

bool SetFileDosDateTime(std::string_view path, std::uint32_t dosDateTime) {
    const auto time = FileTimeFromDosDateTime(dosDateTime);
    const std::wstring name = Wide(path);
    if (!time || IsReadOnlyFile(name)) {
        return false;
    }
    HANDLE opened = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    const UniqueHandle handle(opened);
    return SetFileTime(handle.get(), nullptr, nullptr, &*time);
}

DriveType DriveTypeOf(std::string_view root) {
    return static_cast<DriveType>(GetDriveTypeW(Wide(root).c_str()));
}

std::string VolumeLabel(std::string_view root) {
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(Wide(root).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                               nullptr, 0)) {
        return {};
    }
    return Narrow(label);
}

bool RemoveLinkAt(const wchar_t* path) {
    // Opened as itself, not as what it leads to. Before the link is deleted
    // through the handle, the handle is asked whether it is the link: Wine
    // opens what a Unix symbolic link leads to even so, and deleting through
    // that handle would delete there.
    HANDLE opened = CreateFileW(
        path, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    const UniqueHandle handle(opened);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
        return false;
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        SetLastError(ERROR_NOT_A_REPARSE_POINT);
        return false;
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition);
}

bool RemoveLink(std::string_view path) {
    return RemoveLinkAt(Wide(path).c_str());
}

bool MakePrivateDir(std::string_view path) {
    // Full access for the system and the administrators, on the directory and
    // everything created in it; protected ("P"), so that no entry of the
    // parent's is inherited.
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", SDDL_REVISION_1, &made, nullptr)) {
        return false;
    }
    const std::unique_ptr<void, LocalFreer> descriptor(made);
    SECURITY_ATTRIBUTES security{sizeof security, descriptor.get(), FALSE};
    return CreateDirectoryW(Wide(path).c_str(), &security);
}

bool InheritFolderAccess(std::string_view path) {
    // An empty list of its own, no longer protected: what remains is what
    // the folder passes on.
    ACL empty;
    if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)) {
        return false;
    }
    std::wstring name = Wide(path);
    // Wine keeps the read-only attribute in the Unix permission bits that it
    // sets from the new list: the attributes are given back.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const DWORD error =
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &empty, nullptr);
    if (attributes != INVALID_FILE_ATTRIBUTES && GetFileAttributesW(name.c_str()) != attributes) {
        SetFileAttributesW(name.c_str(), SettableAttributes(attributes));
    }
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

bool DeleteAtRestart(std::string_view path) {
    return MoveFileExW(Wide(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

std::vector<DirEntry> ListDir(std::string_view dir) {
    std::vector<DirEntry> entries;
    std::wstring pattern = Wide(dir);
    if (!pattern.empty() && pattern.back() != L'\\') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW data;
    HANDLE found = FindFirstFileW(pattern.c_str(), &data);
    if (found == INVALID_HANDLE_VALUE) {
        return entries;
    }
    const std::unique_ptr<void, FindCloser> search(found);
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        DirEntry entry;
        entry.name = Narrow(name);
        entry.attributes = data.dwFileAttributes & kReportedAttributes;
        entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        entry.dosDateTime = DosDateTimeFromFileTime(data.ftLastWriteTime).value_or(0);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search.get(), &data));
    return entries;
}

} // namespace platform
