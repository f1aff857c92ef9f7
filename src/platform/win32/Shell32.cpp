#include "platform/win32/Shell32.h"

#include "platform/win32/SystemLibrary.h"

#include <shellapi.h>

namespace platform::shell32 {

namespace {

const SystemLibrary& Library() {
    static const SystemLibrary library(L"shell32.dll");
    return library;
}

} // namespace

BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create) {
    static const auto function =
        Library().Find<decltype(::SHGetSpecialFolderPathW)>("SHGetSpecialFolderPathW");
    return function != nullptr && function(owner, path, csidl, create);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path) {
    static const auto function =
        Library().Find<decltype(::SHGetPathFromIDListW)>("SHGetPathFromIDListW");
    return function != nullptr && function(list, path);
}

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT show) {
    static const auto function = Library().Find<decltype(::ShellExecuteW)>("ShellExecuteW");
    if (function == nullptr) {
        return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
    }
    return function(owner, verb, file, parameters, directory, show);
}

void SHChangeNotify(LONG event, UINT flags, LPCVOID item1, LPCVOID item2) {
    static const auto function = Library().Find<decltype(::SHChangeNotify)>("SHChangeNotify");
    if (function != nullptr) {
        function(event, flags, item1, item2);
    }
}

} // namespace platform::shell32
