#pragma once
// Names Windows would take but the installer cannot install, because it uses
// them itself: the folders it keeps at the top of the target (the staging
// folder TEMP, where the archive is extracted and which is deleted at the end,
// and UNINST, which holds the uninstallation log and the uninstaller's
// shortcut), and system files whose names are longer than it puts into the
// system directory. Pure: a stored name in, the reason out.
#include <optional>
#include <string>
#include <string_view>

namespace mkdist {

// ansiName: the stored name (CP1251, "\" separators, a folder's without its
// trailing "\"). Nothing when the installer can install it.
std::optional<std::string> InstallerNameProblem(std::string_view ansiName, bool directory);

} // namespace mkdist
