#pragma once
// Where the running program and the system keep things (Windows only). Every
// path is CP1251; none ends with "\" unless it is a drive's root.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The full path of the running executable, spelled as Cp1251PathOf spells it
// so that the files beside the program can be opened; empty when it cannot be
// spelled so (or the system cannot supply it).
std::string ExecutablePath();

// The same path as the system names it, each character CP1251 lacks given as
// "?": for telling the user which folder cannot be used.
std::string ExecutablePathAsNamed();

// An existing file's full path in CP1251, so that it and the files beside it
// can be reached through the program's CP1251 strings: as it is when CP1251
// holds every character; else with its folder given by its short name, where
// the volume keeps short names and they are plain enough for CP1251. The
// file's own name is never shortened, since the names of the files beside it
// are made from it. Nothing when neither way spells it exactly.
std::optional<std::string> Cp1251PathOf(std::u16string_view path);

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

// The full path the system makes of a path: "/" made "\", "." and ".." steps
// and repeated separators removed, trailing dots and blanks of a name dropped,
// a relative path taken from the current directory; and, where the file or
// folder exists, its short (8.3) names replaced by the long ones. The path as
// given when the system cannot resolve it. A trailing "\" stays.
std::string FullPathName(std::string_view path);

} // namespace platform
