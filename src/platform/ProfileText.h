#pragma once
// The look-up of a value in the text of a private-profile (".ini") file, by
// the rules of the system's profile reader, so that the program can read such
// a file through the wide file API whatever the system's code page; and the
// line scan under it, for tools that check such a file.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest value the profile reader hands back; longer ones are cut.
inline constexpr std::size_t kProfileValueLimit = 2047;

// The value of key in section, from the file's bytes; empty when the section
// or key is missing or the key has no "=". The rules, as the system's reader
// applies them:
// - lines end at CR, LF or both; blanks (space, tab, vertical tab, form
//   feed, CR, LF and Ctrl-Z) around a line, a section name, a key and a value
//   are dropped;
// - a line that starts with "[" and has a "]" after it opens a section, named
//   by the text up to its last "]"; any other line is "key=value", split at
//   the first "="; there are no comments (";x=1" is the key ";x");
// - sections and keys are matched without regard to case, and only the first
//   match counts: keys of a second section of the same name are not seen;
// - one pair of the same quotation marks (" or ') around a value is removed,
//   then the value is cut to kProfileValueLimit characters;
// - the bytes are CP1251 text and come back unchanged; a file that starts with
//   a UTF-8 or UTF-16 (little-endian) byte-order mark is converted to CP1251.
std::string ProfileValue(std::string_view fileBytes, std::string_view section,
                         std::string_view key);

// A line of a profile's text that is not blank, as the reader sees it.
struct ProfileLine {
    // 1-based, as an editor counts: CR LF ends one line, and so do CR and LF
    // alone.
    int number = 0;
    // The whole line, without the blanks around it.
    std::string_view text;
    // A section header: name is the section's name. Otherwise a key line:
    // name is the key.
    bool isSection = false;
    std::string_view name;
    // Whether a key line has an "=", and its value: blanks and one pair of
    // quotation marks dropped, not yet cut to kProfileValueLimit.
    bool hasEquals = false;
    std::string_view value;
};

// The lines of a profile's CP1251 text, by the rules above, in order.
// ProfileValue reads by it, and so does every tool that must see a settings
// file as the setup program sees it.
class ProfileLines {
public:
    explicit ProfileLines(std::string_view text) : rest_(text) {}

    // The next line that is not blank; false after the last. The line's
    // views point into the text.
    bool Next(ProfileLine& line);

private:
    std::string_view rest_;
    int number_ = 0;
};

} // namespace platform
