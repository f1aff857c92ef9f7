#pragma once
// What the profile says about the installed product's files, as plain data:
// the default target's folder below Program Files, and the files the
// product's shortcuts open. The profile builds its record from these, and the
// distribution builder checks a product tree against them. Portable: no
// Windows header.
#include <string_view>

namespace setup {

// Appended to ProgramFilesDir for the default target.
inline constexpr std::string_view kDefaultDirName = "\\QX4";

// The uninstaller, in the Windows system directory: the archive installs it
// from its SYSTEM folder.
inline constexpr std::string_view kUninstallerFile = "dravelko.exe";

// A shortcut of the product and the file it opens: below the target, or in
// the system directory.
struct TShortcutTarget {
    std::string_view name; // the shortcut's name, without ".lnk"
    std::string_view file; // below the target, or the system directory's file
    bool inSystemDir;
};

// In the order of the profile's Links.
inline constexpr TShortcutTarget kShortcutTargets[] = {
    {"Mirvale Info", "Mirvale\\Mirvale.chm", false},
    {"Mirvale Readme", "Mirvale\\readme.txt", false},
    {"MirvaleUninstall", kUninstallerFile, true},
    {"Mirvale Uninstall", kUninstallerFile, true},
};

} // namespace setup
