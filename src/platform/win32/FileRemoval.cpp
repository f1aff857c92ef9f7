#include "platform/FileRemoval.h"

#include "platform/win32/Wide.h"

#include <memory>
#include <optional>
#include <vector>
#include <windows.h>

namespace platform {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

RemovalResult FromError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return RemovalResult::Missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
    case ERROR_USER_MAPPED_FILE:
        return RemovalResult::InUse;
    case ERROR_DIR_NOT_EMPTY:
        return RemovalResult::NotEmpty;
    default:
        return RemovalResult::Failed;
    }
}

bool IsLink(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opens a name without following it when it is a link; folders need backup
// semantics to be opened at all.
UniqueHandle OpenNoFollow(const std::wstring& path, DWORD access, DWORD share, bool folder) {
    const DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0);
    HANDLE opened =
        CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    return UniqueHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

// What stands at path, looked at by name: nothing when it is what is wanted.
// Both the name and the handle are looked at: some systems (Wine) show a link
// only by name, Windows also through the handle.
std::optional<RemovalResult> CheckByName(const std::wstring& path, bool folder) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FromError(GetLastError());
    }
    if (IsLink(attributes)) {
        return RemovalResult::ThroughLink;
    }
    if (IsFolder(attributes) != folder) {
        return RemovalResult::NotAFile;
    }
    return std::nullopt;
}

std::optional<RemovalResult> CheckByHandle(HANDLE handle, bool folder,
                                           DWORD* attributes = nullptr) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) {
        return FromError(GetLastError());
    }
    if (IsLink(info.dwFileAttributes)) {
        return RemovalResult::ThroughLink;
    }
    if (IsFolder(info.dwFileAttributes) != folder) {
        return RemovalResult::NotAFile;
    }
    if (attributes != nullptr) {
        *attributes = info.dwFileAttributes;
    }
    return std::nullopt;
}

// The folders from the root down to the end's parent, each checked and held
// open without delete sharing; the full path of the end.
struct Way {
    std::vector<UniqueHandle> held;
    std::wstring end;
};

std::optional<RemovalResult> HoldTheWay(std::string_view root, std::string_view relative,
                                        Way& way) {
    way.end = Wide(root);
    for (;;) {
        const auto separator = relative.find('\\');
        way.end += L'\\';
        way.end += Wide(relative.substr(0, separator));
        if (separator == std::string_view::npos) {
            return std::nullopt;
        }
        relative.remove_prefix(separator + 1);
        // A file where a folder of the way should be: the path names nothing.
        const auto onTheWay = [](RemovalResult problem) {
            return problem == RemovalResult::NotAFile ? RemovalResult::Missing : problem;
        };
        if (const auto problem = CheckByName(way.end, true)) {
            return onTheWay(*problem);
        }
        UniqueHandle folder =
            OpenNoFollow(way.end, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, true);
        if (!folder) {
            return FromError(GetLastError());
        }
        if (const auto problem = CheckByHandle(folder.get(), true)) {
            return onTheWay(*problem);
        }
        way.held.push_back(std::move(folder));
    }
}

bool Dispose(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition);
}

bool SetAttributes(HANDLE handle, DWORD attributes) {
    FILE_BASIC_INFO basic{}; // times of zero stay as they are
    basic.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
}

RemovalResult Remove(std::string_view root, std::string_view relative, bool folder) {
    Way way;
    if (const auto problem = HoldTheWay(root, relative, way)) {
        return *problem;
    }
    if (const auto problem = CheckByName(way.end, folder)) {
        return *problem;
    }
    const UniqueHandle end =
        OpenNoFollow(way.end, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, folder);
    if (!end) {
        return FromError(GetLastError());
    }
    DWORD attributes = 0;
    if (const auto problem = CheckByHandle(end.get(), folder, &attributes)) {
        return *problem;
    }
    const bool readOnly = !folder && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    const DWORD settable = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                         FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    if (readOnly && !SetAttributes(end.get(), settable & ~FILE_ATTRIBUTE_READONLY)) {
        return FromError(GetLastError());
    }
    if (!Dispose(end.get())) {
        const DWORD error = GetLastError();
        if (readOnly) {
            SetAttributes(end.get(), settable);
        }
        SetLastError(error);
        return FromError(error);
    }
    return RemovalResult::Removed;
}

} // namespace

RemovalResult RemoveFileBelow(std::string_view root, std::string_view relative) {
    return Remove(root, relative, false);
}

RemovalResult RemoveEmptyFolderBelow(std::string_view root, std::string_view relative) {
    return Remove(root, relative, true);
}

} // namespace platform
