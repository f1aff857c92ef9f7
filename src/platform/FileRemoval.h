#pragma once
// Removing a file or an empty folder named by a path that came from a file
// others may have written (Windows only), as the uninstaller does with
// administrator rights: never through a link.
//
// The path is given as a root folder, taken as it is, and the parts below it,
// separated by "\" (no empty, "." or ".." parts: the caller has checked the
// path's shape). Every folder on the way below the root must be a plain folder,
// not a symbolic link, junction, mount point or other reparse point; each is
// held open, without delete sharing, until the end is removed, so that nobody
// can rename it and put a link in its place meanwhile. The file or folder at
// the end is opened without following a link, checked through that handle and
// removed through it.
#include <string_view>

namespace platform {

enum class RemovalResult {
    Removed,     // it was there and is gone
    Missing,     // nothing of that name is there, or a folder on the way is missing
    NotAFile,    // a folder where a file was asked for, or a file where a folder was
    ThroughLink, // the path itself, or a folder on the way, is a link
    InUse,       // a running program holds it (or access is denied): another try may do
    NotEmpty,    // a folder that still holds something
    Failed,      // any other error; LastSystemErrorText tells
};

// Removes the regular file root + "\" + relative. A read-only file is made
// writable first (and marked read-only again when it still cannot go).
RemovalResult RemoveFileBelow(std::string_view root, std::string_view relative);

// Removes the folder root + "\" + relative when it is empty.
RemovalResult RemoveEmptyFolderBelow(std::string_view root, std::string_view relative);

} // namespace platform
