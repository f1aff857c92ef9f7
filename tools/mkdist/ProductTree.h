#pragma once
// The product folder as the archive will hold it: every file with its stored
// name, size and DOS time, and a folder entry for every folder that holds
// nothing at all (zip readers create it; the installer places files only, so
// each such folder is also a warning). Anything that cannot go into the
// archive as it is stops the scan with an error naming it.
#include "MemberName.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mkdist {

struct Member {
    std::filesystem::path source; // the file; empty for a folder entry
    std::string shownName;        // the path as messages name it (UTF-8)
    StoredName name;
    std::uint64_t size = 0;
    std::uint32_t dosDateTime = 0; // last modification, local time
    bool directory = false;
};

struct ProductTree {
    // Folder entries first, then the files; each group in the order of their
    // stored names, so that the same tree always gives the same archive. The
    // last member is a file: an installer that finishes on the end of the
    // last member needs one there.
    std::vector<Member> members;
    std::uint64_t fileBytes = 0;
    int fileCount = 0;
    int systemFileCount = 0; // files below the top-level SYSTEM folder
    std::vector<std::string> warnings;
    // Hidden files and folders left out (skipHidden), as paths (UTF-8).
    std::vector<std::string> skippedHidden;
    // When an uninstaller was to be added but the product folder holds its
    // own SYSTEM\dravelko.exe (in any letter case): that file's path (UTF-8),
    // packed in place of the one given.
    std::optional<std::string> ownUninstaller;
};

// The largest file a zip archive without its 64-bit extensions can hold.
inline constexpr std::uint64_t kMaxMemberSize = 0xFFFFFFFFu;
// The most members such an archive can count.
inline constexpr std::size_t kMaxMembers = 0xFFFFu;

// Raises MkdistError for a missing, unreadable or empty product folder, a
// name that cannot be stored, a name the installer keeps for itself (TEMP,
// UNINST, an overlong SYSTEM name: InstallerNames.h), two names that Windows
// takes for one, a file of 4 GB or more, a file that cannot be opened for
// reading, and anything that is neither a file nor a folder.
//
// Hidden files and folders (a name that starts with a dot, such as .git or
// .DS_Store, and the Thumbs.db, ehthumbs.db and desktop.ini Windows makes) are
// packed with a warning, or left out with skipHidden.
//
// uninstaller, when given, is packed as SYSTEM\dravelko.exe beside the
// product's files, unless the product folder holds a file of that name: then
// the product's own stays (ownUninstaller). A folder of that name, or a file
// SYSTEM at the top, leaves no room for it: an error.
ProductTree ScanProductTree(const std::filesystem::path& productDir, bool skipHidden = false,
                            const std::optional<std::filesystem::path>& uninstaller = {});

// The DOS form of a file time: local time, as the installer compares it.
// Times before 1980 or after 2107, which the form cannot hold, become its
// first or last moment; clamped tells so.
std::uint32_t DosDateTimeOf(std::filesystem::file_time_type time, bool& clamped);

} // namespace mkdist
