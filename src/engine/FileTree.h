#pragma once
// File-system chores of the engine; every error is ignored by design: they
// tidy up, and what they cannot remove stays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The attributes of the file at path; nothing when there is no file there (a
// directory of that name included). One look tells whether a destination is
// taken and what its file keeps if it is put back.
std::optional<std::uint32_t> ExistingFileAttrs(const std::string& path);

// Clears the read-only attribute of a file when it is set.
void ClearReadOnly(const std::string& path);

// Deletes a file, read-only or not. True when it is gone.
bool DeleteFileForce(const std::string& path);

// Deletes a folder with everything in it, hidden, system and read-only files
// included, then the folder itself. An entry of dir named keep (a direct
// child) is left with its contents, and dir then stays too.
void DeleteTree(const std::string& dir, std::string_view keep = {});

// Creates the directory of a file to be placed, with its parents, when it is
// missing, and returns whether it was missing.
bool CreateMissingDir(const std::string& dir);

} // namespace engine
