#pragma once
// Windows' list of the files it renames or deletes when it next starts
// (MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT), read back by the tests.
#include "platform/ScratchDir.h"

#include <string>
#include <windows.h>

namespace testing_support {

// Whether the list names the file of this CP1251 path.
inline bool ListedForTheNextStart(const std::string& path) {
    std::wstring pending(65536, L'\0');
    DWORD size = static_cast<DWORD>(pending.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                     L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, pending.data(),
                     &size) != ERROR_SUCCESS) {
        return false;
    }
    pending.resize(size / sizeof(wchar_t));
    return pending.find(NativePath(path).wstring()) != std::wstring::npos;
}

} // namespace testing_support
