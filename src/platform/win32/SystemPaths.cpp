#include "platform/SystemPaths.h"

#include "platform/win32/Shell32.h"
#include "platform/win32/Wide.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

std::string ExecutablePath() {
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
            return Narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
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
    const int csidl = folder == SpecialFolder::Programs ? CSIDL_PROGRAMS : CSIDL_DESKTOPDIRECTORY;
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
