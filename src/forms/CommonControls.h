#pragma once
// The common controls' functions the framework calls, from comctl32.dll,
// loaded at first use through the system loader's restricted search (see
// platform/win32/SystemLibrary.h). The program's manifest asks for version 6,
// which the activation context takes from the side-by-side store. Each takes
// and returns what its namesake does; when the DLL or the function cannot be
// had, it returns FALSE (or 0).
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace forms::comctl32 {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace forms::comctl32
