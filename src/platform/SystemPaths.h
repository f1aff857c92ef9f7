#pragma once
// Where the running program and the system keep things (Windows only). Every
// path is CP1251; none ends with "\" unless it is a drive's root.
#include <string>
#include <string_view>

namespace platform {

// The full path of the running executable.
std::string ExecutablePath();

// The Windows system directory; empty when the system cannot supply it.
std::string SystemDirectory();

enum class SpecialFolder {
    Programs,         // the current user's Start menu programs folder
    DesktopDirectory, // the current user's desktop folder
};

// A shell special folder of the current user, without creating it; empty when
// the shell cannot supply it.
std::string SpecialFolderPath(SpecialFolder folder);

// The full path the system makes of a path: "/" made "\", "." and ".." steps
// and repeated separators removed, trailing dots and blanks of a name dropped,
// a relative path taken from the current directory; and, where the file or
// folder exists, its short (8.3) names replaced by the long ones. The path as
// given when the system cannot resolve it. A trailing "\" stays.
std::string FullPathName(std::string_view path);

} // namespace platform
