#pragma once
// What the setup and the uninstaller agree on about the uninstaller: its
// program file in the system directory, the command that runs it on an
// installation log, and the key under which the setup lists the installed
// product among the system's installed programs, which the uninstaller
// removes again.
#include "profile/ProductFiles.h"
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>

namespace setup {

// Below HKEY_LOCAL_MACHINE: the system's list of installed programs, one key a
// program.
inline constexpr std::string_view kInstalledProgramsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// SystemDir + "\dravelko.exe".
std::string UninstallerPath(const TSetupProfile& profile);

// The name of the product's key in that list. It is made from the
// installation log's path alone, so that the uninstaller, which is given
// nothing but that path, finds the key it has to remove: "Dravelko-" followed
// by the 64-bit FNV-1a hash of the path's CP1251 bytes in upper case, as 16
// upper-case hexadecimal digits. The same path in other letter case gives the
// same name; a log in another installation folder another one.
std::string UninstallKeyName(std::string_view logPath);
// kInstalledProgramsKey + "\" + UninstallKeyName(logPath).
std::string UninstallKeyPath(std::string_view logPath);

// The command that removes the product, as the uninstall shortcut runs it:
// the uninstaller in double quotes, a blank, the log's path in double quotes.
std::string UninstallCommand(std::string_view uninstallerPath, std::string_view logPath);

} // namespace setup
