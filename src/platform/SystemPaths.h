#pragma once
// Where the running program and the system keep things (Windows only). Every
// path is CP1251; none ends with "\" unless it is a drive's root.
#include <string>

namespace platform {

// The full path of the running executable.
std::string ExecutablePath();

// The Windows system directory; empty when the system cannot supply it.
std::string SystemDirectory();

enum class SpecialFolder {
    Programs,               // the current user's Start menu programs folder
    DesktopDirectory,       // the current user's desktop folder
    CommonPrograms,         // the Start menu programs folder of all users
    CommonDesktopDirectory, // the desktop folder of all users
};

// A shell special folder, without creating it; empty when the shell cannot
// supply it.
std::string SpecialFolderPath(SpecialFolder folder);

} // namespace platform
