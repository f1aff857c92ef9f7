#include "forms/CommonControls.h"

#include "platform/win32/SystemLibrary.h"

namespace forms::comctl32 {

namespace {

const platform::SystemLibrary& Library() {
    static const platform::SystemLibrary library(L"comctl32.dll");
    return library;
}

} // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
    static const auto function =
        Library().Find<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
    return function != nullptr && function(classes);
}

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    static const auto function = Library().Find<decltype(::SetWindowSubclass)>("SetWindowSubclass");
    return function != nullptr && function(window, procedure, id, data);
}

BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
    static const auto function =
        Library().Find<decltype(::RemoveWindowSubclass)>("RemoveWindowSubclass");
    return function != nullptr && function(window, procedure, id);
}

LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static const auto function = Library().Find<decltype(::DefSubclassProc)>("DefSubclassProc");
    return function != nullptr ? function(window, message, wParam, lParam) : 0;
}

} // namespace forms::comctl32
