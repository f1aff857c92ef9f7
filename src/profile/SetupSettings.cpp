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

int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

} // namespace

std::string SettingsFileOf(std::string_view exePath) {
    return ChangeExtension(exePath, ".ini");
}

std::optional<std::int32_t> ParseSettingInteger(std::string_view text) {
    bool negative = false;
    bool hasSign = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        hasSign = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Only a value that starts with the prefix is hexadecimal.
        if (hasSign) {
            return std::nullopt;
        }
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Decimal must fit a signed 32-bit value, hexadecimal an unsigned one.
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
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
