#pragma once
// What makes the installed product reachable: its file types under
// HKEY_CLASSES_ROOT, its program group in the Start menu and its shortcuts.
#include "engine/InstallFailures.h"
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>

namespace engine {

// Writes the six default values of one file type, in order; the first write
// that fails ends this type silently. True when all were written.
bool RegisterFileType(const setup::TFileExt& type);

// The longest shortcut path the link is saved under, in characters.
inline constexpr std::size_t kLinkPathLimit = 199;

// Saves the shortcut file linkPath; false when any step fails or the path is
// longer than kLinkPathLimit.
bool CreateShellLink(const std::string& target, const std::string& arguments,
                     const std::string& workDir, const std::string& linkPath);

// Creates the program group folder when StartMenu asks for it and it is
// missing; on failure sets GroupFailure. True when it created the folder.
bool CreateProgramGroup(const setup::TSetupProfile& profile, TInstallFailures& failures);

// Whether the settings leave out a shortcut: one on the desktop itself while
// Desktop is off, one in the Start menu's programs while StartMenu is off.
bool IsShortcutSwitchedOff(const setup::TSetupProfile& profile, const setup::TLink& link);

} // namespace engine
