#include "platform/SystemPaths.h"

#include "platform/win32/ModuleFileName.h"
#include "platform/win32/Shell32.h"
#include "platform/win32/Wide.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

namespace {

std::u16string Utf16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

// The path with every folder that has a short name given by it; empty when
// the system cannot say. A volume without short names gives the path back as
// it is.
std::wstring ShortPathName(const std::wstring& path) {
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring buffer(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), buffer.data(), size);
    if (length == 0 || length >= size) {
        return {};
    }
    buffer.resize(length);
    return buffer;
}

} // namespace

std::wstring ModuleFileName() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A path that fills the buffer may have been cut.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::string> Cp1251PathOf(std::u16string_view path) {
    if (auto exact = Utf16ToCp1251Exact(path)) {
        return exact;
    }
    const auto separator = path.find_last_of(u"\\/");
    if (separator == std::u16string_view::npos) {
        return std::nullopt;
    }
    const auto name = Utf16ToCp1251Exact(path.substr(separator + 1));
    if (!name) {
        return std::nullopt;
    }
    const std::u16string_view folder = path.substr(0, separator);
    const std::wstring shortFolder = ShortPathName(std::wstring(folder.begin(), folder.end()));
    if (shortFolder.empty()) {
        return std::nullopt;
    }
    const auto spelled = Utf16ToCp1251Exact(Utf16(shortFolder));
    if (!spelled) {
        return std::nullopt;
    }
    return *spelled + "\\" + *name;
}

std::string ExecutablePath() {
    const std::wstring path = ModuleFileName();
    if (path.empty()) {
        return {};
    }
    return Cp1251PathOf(Utf16(path)).value_or(std::string());
}

std::string ExecutablePathAsNamed() {
    return Narrow(ModuleFileName());
}

std::string SystemDirectory() {
    // 300 characters hold any system directory a Windows installs itself in.
    wchar_t buffer[300];
    const UINT length = GetSystemDirectoryW(buffer, static_cast<UINT>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) {
        return {};
    }
    return Narrow(std::wstring_view(buffer, length));
}

std::string SpecialFolderPath(SpecialFolder folder) {
    int csidl = CSIDL_PROGRAMS;
    switch (folder) {
    case SpecialFolder::Programs:
        break;
    case SpecialFolder::DesktopDirectory:
        csidl = CSIDL_DESKTOPDIRECTORY;
        break;
    case SpecialFolder::CommonPrograms:
        csidl = CSIDL_COMMON_PROGRAMS;
        break;
    case SpecialFolder::CommonDesktopDirectory:
        csidl = CSIDL_COMMON_DESKTOPDIRECTORY;
        break;
    }
    // The shell writes at most MAX_PATH characters; the larger buffer leaves
    // room to spare.
    wchar_t buffer[1000] = {};
    if (!shell32::SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) {
        return {};
    }
    return Narrow(buffer);
}

namespace {

// One of the system's path functions that writes into a buffer and returns
// the length written, or the size needed when the buffer is too small, or 0
// on failure.
template <typename Call> std::wstring GrowingPathCall(Call call) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length);
    }
    return {};
}

} // namespace

std::string FullPathName(std::string_view path) {
    const std::wstring given = Wide(path);
    std::wstring full = GrowingPathCall([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(given.c_str(), size, buffer, nullptr);
    });
    if (full.empty()) {
        return std::string(path);
    }
    if (std::wstring longName = GrowingPathCall([&](wchar_t* buffer, DWORD size) {
            return GetLongPathNameW(full.c_str(), buffer, size);
        });
        !longName.empty()) {
        full = std::move(longName);
    }
    return Narrow(full);
}

} // namespace platform
