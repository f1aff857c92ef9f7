#include "platform/LibrarySearch.h"

#include <bit>
#include <windows.h>

namespace platform {

void RestrictLibrarySearchToSystem() {
    // Looked up rather than imported: a program that imports it does not start
    // on a Windows 7 without the loader update.
    using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefaultDirectories =
        kernel == nullptr ? nullptr
                          : std::bit_cast<SetDefaultDllDirectoriesFunction*>(
                                GetProcAddress(kernel, "SetDefaultDllDirectories"));
    if (setDefaultDirectories != nullptr &&
        setDefaultDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE) {
        return;
    }
    // The older loader can only drop the current directory from the search;
    // the program's folder stays first in it, which is why SystemLibrary then
    // loads every DLL by its full path.
    SetDllDirectoryW(L"");
}

} // namespace platform
