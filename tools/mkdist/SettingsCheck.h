#pragma once
// A settings file checked against what the setup program reads of it. The
// program's reader skips whatever it does not know without a word, so a
// misspelt key or section, or a boolean written "yes", would go unnoticed
// until an installation behaves oddly; here each one is named. Pure: the
// text in (CP1251), the findings out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkdist {

struct SettingsWarning {
    int line;         // 1-based
    std::string text; // UTF-8
};

// One folder [ExcludeDir] leaves out, as the program reads it.
struct ExcludeDirSetting {
    int line;
    std::string folder; // CP1251
};

struct SettingsFindings {
    // Sections and keys the program never reads (unknown ones, ExcludeDir
    // keys past 20 or after a gap, repeated keys, lines before any section)
    // and booleans that are no integer, in the order of their lines.
    std::vector<SettingsWarning> warnings;
    // [ExcludeDir] 1, 2, ... up to the first key that is missing or empty.
    std::vector<ExcludeDirSetting> excludeDirs;
    // [Main] InstallDir when the file gives one (CP1251).
    std::optional<std::string> installDir;
};

SettingsFindings CheckSettings(std::string_view cp1251Text);

} // namespace mkdist
