#pragma once
// The path macros of the profile: "%INSTALLDIR%" and "%STARTDIR%" (and
// "%PROGRAMFILESDIR%", which only the settings file's InstallDir knows). They
// match in any letter case; the profile itself writes "%InstallDir%".
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>

namespace setup {

// The text with every occurrence of macro (given in upper case) replaced by
// value, found without regard to letter case. Inserted text is not searched
// again.
std::string ReplaceMacro(std::string_view text, std::string_view macro, std::string_view value);

// Every "%INSTALLDIR%" replaced by InstallDir.
std::string ExpandInstallDirMacro(const TSetupProfile& profile, std::string_view text);

// Every "%STARTDIR%" replaced by StartDir. A bare drive ("E:", a setup in a
// drive's root) stands for that drive's root: "%STARTDIR%" gives "E:\" and
// "%STARTDIR%\data" gives "E:\data".
std::string ExpandStartDirMacro(const TSetupProfile& profile, std::string_view text);

} // namespace setup
