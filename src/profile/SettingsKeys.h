#pragma once
// The sections and keys of the settings file that the setup program reads, for
// the tools that check a settings file before it ships. Portable: no Windows
// header. ApplySetupSettings reads exactly these, and the flags among them as
// integers (its tests hold the two together).
#include "profile/SetupProfile.h"

#include <span>
#include <string_view>

namespace setup {

inline constexpr std::string_view kMainSettingKeys[] = {"InstallDir", "AutoRun", "SelectDialog",
                                                        "FinalMessage"};
inline constexpr std::string_view kLinksSettingKeys[] = {"StartMenu", "Desktop"};
inline constexpr std::string_view kSetupSettingKeys[] = {"Run", "Params"};

struct TSettingsSection {
    std::string_view name;
    std::span<const std::string_view> keys;
};

// The sections whose keys have names, in the order they are read.
inline constexpr TSettingsSection kNamedSettingSections[] = {
    {"Main", kMainSettingKeys},
    {"Links", kLinksSettingKeys},
    {"Setup", kSetupSettingKeys},
};

// The keys read as booleans: an integer (SettingInteger.h), 0 off and any
// other value on. A value that is not an integer, or an empty one, leaves the
// default without a word.
struct TSettingKey {
    std::string_view section;
    std::string_view key;
};
inline constexpr TSettingKey kFlagSettingKeys[] = {
    {"Main", "AutoRun"},    {"Main", "SelectDialog"}, {"Main", "FinalMessage"},
    {"Links", "StartMenu"}, {"Links", "Desktop"},     {"Setup", "Run"},
};

// The section of excluded directories: keys "1" to "20" (kExcludeDirCapacity),
// read in order up to the first one that is missing or empty.
inline constexpr std::string_view kExcludeDirSection = "ExcludeDir";

} // namespace setup
