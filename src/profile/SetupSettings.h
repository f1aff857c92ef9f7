#pragma once
// The distributor's settings file: beside the setup executable, with its base
// name and the extension ".ini". Sections Main, Links, Setup and ExcludeDir.
#include "profile/SettingInteger.h"
#include "profile/SetupProfile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace setup {

// The settings file of the setup executable at exePath.
std::string SettingsFileOf(std::string_view exePath);

// Fills the settings group of the profile: first every default, then, when
// the settings file exists, the values it gives. Needs ProgramFilesDir, which
// replaces "%PROGRAMFILESDIR%" in InstallDir. Never fails: a missing file,
// section or key or a value that does not fit leaves the default.
void ReadSetupSettings(TSetupProfile& profile, std::string_view settingsFile);

// A value of the settings; empty when the key is missing.
using SettingReader = std::function<std::string(std::string_view section, std::string_view key)>;

// ReadSetupSettings after its defaults and the file check: reads the keys in
// the order Main/InstallDir, Main/AutoRun, Main/SelectDialog,
// Main/FinalMessage, Links/StartMenu, Links/Desktop, Setup/Run, Setup/Params,
// then ExcludeDir/1, 2, ... up to the first empty one and at most 20.
void ApplySetupSettings(TSetupProfile& profile, const SettingReader& read);

} // namespace setup
