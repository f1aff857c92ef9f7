#include "forms/OpenFile.h"

#include "forms/Text.h"
#include "platform/win32/SystemLibrary.h"

#include <algorithm>
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

namespace forms {

namespace comdlg32 {

// From the common dialogs' DLL, loaded at first use from the system directory
// (see platform/win32/SystemLibrary.h); FALSE, as for a cancelled dialog, when
// it cannot be had.
BOOL GetOpenFileNameW(OPENFILENAMEW* dialog) {
    static const platform::SystemLibrary library(L"comdlg32.dll");
    static const auto function = library.Find<decltype(::GetOpenFileNameW)>("GetOpenFileNameW");
    return function != nullptr && function(dialog);
}

} // namespace comdlg32

std::optional<std::string> RunOpenFileDialog(const OpenFileRequest& request) {
    // The filter's '|' separators become the NULs the system expects, and the
    // list ends with two of them.
    std::wstring filter = ToWide(request.filter);
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.append(2, L'\0');
    const std::wstring title = ToWide(request.title);
    const std::wstring initialDir = ToWide(request.initialDir);
    std::wstring file = ToWide(request.fileName);
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!comdlg32::GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return FromWide(file.c_str());
}

} // namespace forms
