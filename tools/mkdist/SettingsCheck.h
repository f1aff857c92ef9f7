#pragma once
// A settings file checked against what the setup program reads of it. The
// program's reader skips whatever it does not know without a word, so a
// misspelt key or section would go unnoticed until an installation behaves
// oddly; here each one is named. Pure: the text in (CP1251), the findings out.
#include <string>
#include <string_view>
#include <vector>

namespace mkdist {

struct SettingsWarning {
    int line;         // 1-based
    std::string text; // UTF-8
};

// Sections and keys the program never reads (unknown ones, ExcludeDir keys
// past 20 or after a gap, repeated keys, lines before any section), in the
// order of their lines.
std::vector<SettingsWarning> CheckSettings(std::string_view cp1251Text);

} // namespace mkdist
