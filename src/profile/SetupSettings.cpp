#include "profile/SetupSettings.h"

#include "platform/Files.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCase.h"
#include "profile/PathText.h"

namespace setup {

namespace {

void SetDefaults(TSetupProfile& p) {
    p.IniInstallDir.clear();
    p.AutoRun = false;
    p.SelectDialog = true;
    p.FinalMessage = true;
    p.StartMenu = true;
    p.Desktop = true;
    p.Run = true;
    p.Params.clear();
    p.ExcludeDirs.fill(std::string());
    p.ExcludeDirCount = 0;
}

// 0 is false, any other integer true; anything else keeps the default.
void ReadFlag(const SettingReader& read, std::string_view section, std::string_view key,
              bool& flag) {
    if (const auto value = ParseSettingInteger(read(section, key))) {
        flag = *value != 0;
    }
}

} // namespace

std::string SettingsFileOf(std::string_view exePath) {
    return ChangeExtension(exePath, ".ini");
}

void ApplySetupSettings(TSetupProfile& p, const SettingReader& read) {
    p.IniInstallDir = read("Main", "InstallDir");
    // Only the first occurrence is replaced; a second stays as it is written.
    static constexpr std::string_view kMacro = "%PROGRAMFILESDIR%";
    const auto at = platform::UpperCaseCp1251(p.IniInstallDir).find(kMacro);
    if (at != std::string::npos) {
        p.IniInstallDir.replace(at, kMacro.size(), p.ProgramFilesDir);
    }
    ReadFlag(read, "Main", "AutoRun", p.AutoRun);
    ReadFlag(read, "Main", "SelectDialog", p.SelectDialog);
    ReadFlag(read, "Main", "FinalMessage", p.FinalMessage);
    ReadFlag(read, "Links", "StartMenu", p.StartMenu);
    ReadFlag(read, "Links", "Desktop", p.Desktop);
    ReadFlag(read, "Setup", "Run", p.Run);
    p.Params = read("Setup", "Params");
    // Keys are numbered from 1 without gaps; the first gap ends the list.
    for (int n = 1; n <= kExcludeDirCapacity; ++n) {
        std::string value = read("ExcludeDir", std::to_string(n));
        if (value.empty()) {
            break;
        }
        p.ExcludeDirs[static_cast<std::size_t>(p.ExcludeDirCount++)] = std::move(value);
    }
}

void ReadSetupSettings(TSetupProfile& profile, std::string_view settingsFile) {
    SetDefaults(profile);
    if (!platform::FileExists(settingsFile)) {
        return;
    }
    const std::string file(settingsFile);
    ApplySetupSettings(profile, [&file](std::string_view section, std::string_view key) {
        return platform::ReadProfileString(file, section, key);
    });
}

} // namespace setup
