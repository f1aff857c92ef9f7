#pragma once
// A DLL of the system directory, loaded at first use and released with the
// object.
//
// The program's import table names only DLLs that the loader takes from the
// system directory before any of our code runs (kernel32, user32, gdi32,
// advapi32 and msvcrt, which every Windows keeps among its known DLLs). Every
// other system DLL (the shell, the object library, the common controls and
// dialogs) is loaded through this class, so that neither it nor a DLL it
// imports in turn is looked up in the program's folder or the current
// directory. Each family of functions has a thin typed wrapper over its DLL
// (win32/Shell32.h, win32/Ole32.h, forms/CommonControls.h, ...).
#include <bit>
#include <windows.h>

namespace platform {

// How a DLL is loaded from the system directory.
enum class SystemLoad {
    // By name, searching the system directory alone (LoadLibraryEx with
    // LOAD_LIBRARY_SEARCH_SYSTEM32): also the DLL's own imports are searched
    // there. A name the activation context redirects (the common controls,
    // version 6, as the program's manifest asks) still goes to the
    // side-by-side store.
    SearchFlags,
    // For systems that lack the search flags: by the DLL's full path in the
    // system directory, with its imports searched from there first
    // (LOAD_WITH_ALTERED_SEARCH_PATH); a name the activation context
    // redirects by name, which never searches a folder.
    FullPath,
};

// kernel32's SetDefaultDllDirectories, or null on a loader that lacks it.
// Looked up rather than imported: a program that imports it does not start on
// a Windows 7 without the loader update.
using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);
SetDefaultDllDirectoriesFunction* FindSetDefaultDllDirectories();

// The way this system supports. The search flags came with the same loader
// update as SetDefaultDllDirectories, which is how a program asks for them.
SystemLoad AvailableSystemLoad();

class SystemLibrary {
public:
    // Loads the DLL of this file name ("shell32.dll", no path).
    explicit SystemLibrary(const wchar_t* fileName, SystemLoad load = AvailableSystemLoad());
    ~SystemLibrary();
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    HMODULE Handle() const { return module_; }

    // The exported function of this name, typed as its declaration in the
    // system headers (Find<decltype(::ShellExecuteW)>("ShellExecuteW")); null
    // when the DLL or the function is missing.
    template <typename Function> Function* Find(const char* name) const {
        if (module_ == nullptr) {
            return nullptr;
        }
        return std::bit_cast<Function*>(GetProcAddress(module_, name));
    }

private:
    HMODULE module_;
};

} // namespace platform
