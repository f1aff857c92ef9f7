#pragma once
// File-system chores of the engine. They tidy up: what they cannot remove
// stays, and is noted where the caller needs to say so.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The attributes of the file at path; nothing when there is no file there (a
// directory of that name included). One look tells whether a destination is
// taken and what its file keeps if it is put back.
std::optional<std::uint32_t> ExistingFileAttrs(const std::string& path);

// Whether path is a link (a junction, a symbolic link) itself.
bool IsLink(const std::string& path);

// Clears the read-only attribute of a file when it is set.
void ClearReadOnly(const std::string& path);

// Deletes a file, read-only or not. True when it is gone.
bool DeleteFileForce(const std::string& path);

// What could not be deleted at once.
struct TUndeleted {
    // The system deletes these when it next starts (a running program's
    // file can be renamed but not deleted).
    std::vector<std::string> atRestart;
    // Not even that could be arranged (no administrator rights), or a link
    // that the system cannot remove alone: they stay.
    std::vector<std::string> left;

    bool Empty() const { return atRestart.empty() && left.empty(); }
};

// Deletes a file, read-only or not; one that cannot be deleted now is
// deleted when the system next starts, and noted either way.
void DeleteOrSchedule(const std::string& path, TUndeleted& undeleted);

// Deletes a folder with everything in it, hidden, system and read-only files
// included, then the folder itself, as DeleteOrSchedule deletes each file. A
// link inside (a junction, a symbolic link) is removed itself and never
// followed: nothing it leads to is touched. Nor is a folder that is itself a
// link. A folder that cannot be removed now is removed at the next start of
// the system when everything in it will be gone by then (its entries are
// noted before it).
TUndeleted DeleteTree(const std::string& dir);

// Creates the directory of a file to be placed, with its parents, when it is
// missing, and returns whether it was missing.
bool CreateMissingDir(const std::string& dir);

} // namespace engine
