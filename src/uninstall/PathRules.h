#pragma once
// Which listed paths the uninstaller may remove. The log may have been written
// by someone else (the installation folder may be writable by users), and the
// uninstaller runs with administrator rights, so a path is removed only when
// its text alone shows that it is safe: an absolute path of plain parts, below
// the installation folder, or a shortcut (".lnk") below one of the folders
// that hold shortcuts (the Start menu's programs folders and the desktops of
// the current user and of all users). What lies on the disk is checked again
// when the path is removed (platform/FileRemoval.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace uninstall {

// A folder below which paths may be removed.
struct TRemovalRoot {
    std::string folder;         // absolute, plain, without a trailing "\"
    bool shortcutsOnly = false; // only ".lnk" files below it
};

// A path below one of the roots: the root's index and the parts below it,
// separated by "\".
struct TRootedPath {
    std::size_t root = 0;
    std::string relative;

    bool operator==(const TRootedPath&) const = default;
};

enum class TPathRefusal {
    NotPlain,     // relative, "." or ".." parts, forbidden characters, a device
    Outside,      // below none of the roots
    NotAShortcut, // below a root of shortcuts, but not a ".lnk" file
};

// True for an absolute path of plain parts: a drive ("C:\") or a share
// ("\\server\share\") followed by names separated by single "\"; no name
// empty, ".", "..", ending in "." or a blank (the system would drop those and
// reach another name), holding a control character or one of < > : " / \ | ? *,
// or naming a device (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, also with an
// extension). A drive or share alone counts as well.
bool IsPlainAbsolutePath(std::string_view path);

// The length of the drive ("C:") or share ("\\server\share") that starts a
// plain absolute path.
std::size_t RootPartLength(std::string_view path);

// Where a listed path may be removed, or why it may not. Letter case does not
// count. The first root that holds the path decides.
std::variant<TRootedPath, TPathRefusal> CheckListedPath(std::string_view path,
                                                        const std::vector<TRemovalRoot>& roots);

// root + "\" + relative.
std::string FullPath(const TRootedPath& path, const std::vector<TRemovalRoot>& roots);

// The folders that removing these paths may have left empty: every folder on
// the way from each path's root to the path, below the root, each once (letter
// case does not count), deepest first and otherwise in the order met.
std::vector<TRootedPath> FoldersOnTheWay(const std::vector<TRootedPath>& paths);

} // namespace uninstall
