#pragma once
// Reading private-profile (".ini") files (Windows only).
#include <string>
#include <string_view>

namespace platform {

// The value of a key in a section of an ".ini" file, as the system's profile
// reader gives it (ProfileValue: section and key matched without regard to
// case, blanks around the value and one pair of quotation marks removed, a
// value longer than 2047 characters cut to 2047). The file is read through the
// wide file API, so any path is found whatever the system's code page and
// whether or not its volume keeps short names; the value's bytes come back
// unchanged, so a CP1251 file gives CP1251 text. Empty when the file, section
// or key is missing or the file cannot be read.
std::string ReadProfileString(std::string_view fileName, std::string_view section,
                              std::string_view key);

} // namespace platform
