#pragma once
// A symbolic link to a folder, for the tests of "never through a link". Windows
// makes it with CreateSymbolicLinkW (it then shows as a reparse point; a
// junction or mount point shows the same way). Wine 8 only pretends to make
// one, but shows a Unix symbolic link to a folder as a reparse point: there the
// link is made by the Unix ln, which Wine starts like any program.
#include <string>
#include <windows.h>

namespace testing_support {

namespace detail {

inline bool IsReparsePoint(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The Unix path of a Windows path under Wine; empty elsewhere.
inline std::string UnixPath(const std::wstring& path) {
    using Convert = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unixPath = convert != nullptr ? convert(path.c_str()) : nullptr;
    if (unixPath == nullptr) {
        return {};
    }
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

} // namespace detail

// Makes link a symbolic link to the folder target; true when it shows as a
// reparse point afterwards.
inline bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target) {
    CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY |
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (detail::IsReparsePoint(link)) {
        return true;
    }
    const std::string unixTarget = detail::UnixPath(target);
    const std::string unixLink = detail::UnixPath(link);
    if (unixTarget.empty() || unixLink.empty()) {
        return false;
    }
    // Paths without quotes or blanks: the scratch folders' are.
    std::wstring command = L"/bin/ln -s " + std::wstring(unixTarget.begin(), unixTarget.end()) +
                           L" " + std::wstring(unixLink.begin(), unixLink.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine does not wait for the Unix program itself: the link comes when it
    // comes.
    for (int i = 0; i < 250 && !detail::IsReparsePoint(link); ++i) {
        Sleep(20);
    }
    return detail::IsReparsePoint(link);
}

} // namespace testing_support
