#pragma once
// Where an archive member belongs: members under "SYSTEM\" go to the Windows
// system directory, members of excluded top-level directories are not
// installed, and keep files never replace a file that is there.
#include "profile/SetupProfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The stored name starts with "SYSTEM\" (in any letter case).
bool IsSystemEntry(std::string_view storedName);

// The member's top-level directory (the stored directory up to its first
// "\", trimmed) is on the profile's ExcludedDirList, in any letter case. A
// member at the archive's root is never excluded.
bool IsExcludedDir(const setup::TSetupProfile& profile, std::string_view storedDir);

// The whole stored name equals one of the profile's KeepFiles, in any letter
// case.
bool IsKeepFile(const setup::TSetupProfile& profile, std::string_view storedName);

// The stored names that go to the system directory start with this.
inline constexpr std::string_view kSystemPrefix = "SYSTEM\\";

// The system directory's path for a system entry: the name after "SYSTEM\"
// below SystemDir.
std::string SystemDestination(const setup::TSetupProfile& profile, std::string_view storedName);

// Names longer than kSystemNameLimit characters after the prefix have no place
// in the system directory: they are refused rather than written under a cut
// name.
inline constexpr std::size_t kSystemNameLimit = 200;
bool FitsSystemDirectory(std::string_view storedName);

// The directory part of a stored name ("a\b\c.txt" gives "a\b"; "c.txt" gives
// "").
std::string_view StoredDirectory(std::string_view storedName);

} // namespace engine
