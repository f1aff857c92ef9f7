#pragma once
// Where the program takes the DLLs it loads from (Windows only).
//
// An installer runs with administrator rights from whatever folder it was
// downloaded or copied to; a DLL that someone put there under the name of a
// system DLL must never be loaded into it. Programs call
// RestrictLibrarySearchToSystem first thing in their entry point, and import
// at load time only DLLs that the loader takes from the system directory
// anyway (see win32/SystemLibrary.h for the rest).

namespace platform {

// Makes the system directory the only place this process loads DLLs from by
// name: neither the program's folder nor the current directory is searched
// any more, also not for the DLLs that a system DLL loads in turn. A system
// without SetDefaultDllDirectories (Windows 7 without its loader update) loses
// at least the current directory; SystemLibrary then loads by full path.
void RestrictLibrarySearchToSystem();

} // namespace platform
