#pragma once
// Blanks, tabs and the other control characters at the ends of a text, as
// text files pad their lines and the settings pad their values.
#include <string_view>

namespace setup {

inline bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The text without blanks and control characters at either end.
inline std::string_view TrimText(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace setup
