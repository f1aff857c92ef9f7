#include "platform/LibrarySearch.h"

#include "platform/win32/SystemLibrary.h"

namespace platform {

void RestrictLibrarySearchToSystem() {
    const auto setDefaultDirectories = FindSetDefaultDllDirectories();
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
