#pragma once
// The shell functions the platform calls, from shell32.dll of the system
// directory, loaded at first use (see SystemLibrary.h). Each takes and returns
// what its namesake does; when the DLL or the function cannot be had, it
// fails the way its namesake reports failure.
#include <shlobj.h>
#include <windows.h>

namespace platform::shell32 {

BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);
// SE_ERR_DLLNOTFOUND (not above 32, so a failure) when the shell is missing.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT show);
// Does nothing when the shell is missing.
void SHChangeNotify(LONG event, UINT flags, LPCVOID item1, LPCVOID item2);

} // namespace platform::shell32
