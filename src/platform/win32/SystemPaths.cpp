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

} // namespace platform
