#pragma once
// Files and directories. Every path is CP1251 with "\" as the separator; it is
// converted at the system boundary (UTF-16 and the wide API on Windows, UTF-8
// with "/" elsewhere, so that the program's "\"-separated paths work on Linux).
// Paths that come back from the system (CurrentDir, ListDir) are converted the
// other way, "/" becoming "\". Operations that can fail return false or an
// empty value; none of them throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when the path names an existing file (not a directory).
bool FileExists(std::string_view path);
// True when the path names an existing directory.
bool DirExists(std::string_view path);

// Creates one directory whose parent exists.
bool MakeDir(std::string_view path);
// Creates the directory and every missing parent. True when the directory
// exists afterwards (also when it existed before). A trailing "\" is allowed.
bool ForceDirs(std::string_view path);
// Removes a directory; fails unless it is empty.
bool RemoveEmptyDir(std::string_view path);

// Deletes a file. A read-only file is not deleted.
bool EraseFile(std::string_view path);
// Moves or renames a file or directory; fails when the destination exists.
// A file is copied to another volume and the original deleted.
bool RenameFile(std::string_view from, std::string_view to);
// Renames a file or directory within its volume, never copying it: fails
// where RenameFile would have to copy, and when the destination exists.
bool RenameOnVolume(std::string_view from, std::string_view to);
// Copies a file with its last-write time. With overwrite, an existing
// destination is replaced (unless it is read-only); without, it makes the copy
// fail.
bool CopyFileTo(std::string_view from, std::string_view to, bool overwrite);

// The whole contents of a file; empty when it cannot be read.
std::optional<std::string> ReadFileBytes(std::string_view path);
// At most the first limit bytes of a file: one byte more than a size limit
// tells that a file is too large without reading all of it. Empty when it
// cannot be read; LastSystemErrorText then gives the reason.
std::optional<std::string> ReadFileBytesUpTo(std::string_view path, std::size_t limit);
// Replaces a file's contents in one step: the bytes go to a new file in the
// same folder, under a name that nothing there has (whatever earlier runs
// left behind), are flushed to the disk, and that file then takes the old
// one's place, so that a failure at any point (a full disk, a file held open)
// leaves the old file exactly as it was. Creates the file when it is missing.
// False on failure; LastSystemErrorText then gives the reason, and failedPath
// (when given) the file that could not be written: the new one, or path.
bool ReplaceFileContents(std::string_view path, std::string_view bytes,
                         std::string* failedPath = nullptr);
// A path as the system writes it, for messages to the user: with "/"
// separators elsewhere than on Windows, unchanged on Windows. Still CP1251.
std::string DisplayPath(std::string_view path);

// The current directory of a drive (1 = A:, 2 = B:, ...; 0 = the current
// drive), without a trailing "\" except for a root. Elsewhere than on Windows
// there are no drives and every number gives the current directory.
std::string CurrentDir(int drive = 0);

// The folder for temporary files of the user running the program (the
// system's temporary path on Windows, spelled as Cp1251PathOf spells it; $TMPDIR
// or else /tmp elsewhere), without a trailing "\"; empty when there is none.
std::string TempFolder();

// DOS attribute bits, and Windows' bit for a link. Elsewhere than on Windows
// only kAttrReadOnly (no write permission bits), kAttrDirectory and
// kAttrReparsePoint are reported, and only kAttrReadOnly is set (clearing it
// gives the owner write permission).
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;
inline constexpr std::uint32_t kAttrVolumeId = 0x08;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;
// A link to another place: a junction or a symbolic link (elsewhere than on
// Windows, a symbolic link). Reported with kAttrDirectory when it stands for
// a directory. Whatever is done through its path may happen where it leads.
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;

// The attribute bits of a file or directory; empty when it does not exist. A
// link is reported as itself (kAttrReparsePoint), not as what it leads to.
std::optional<std::uint32_t> GetFileAttrs(std::string_view path);
// Sets the read-only, hidden, system and archive bits of a file; all other
// bits of the value (archives made elsewhere store permissions in the upper
// half) are ignored.
bool SetFileAttrs(std::string_view path, std::uint32_t attributes);

// Last-write time as a DOS date and time in local time (date in the upper 16
// bits, time in the lower, to two seconds). Empty when the file does not
// exist or its time lies outside 1980..2107. Two values compare as numbers.
std::optional<std::uint32_t> FileDosDateTime(std::string_view path);
// Last-write time as 100-nanosecond ticks since 1601-01-01 UTC, comparable
// across files at the file system's own resolution.
std::optional<std::int64_t> FileTimeStamp(std::string_view path);
// Sets a file's last-write time from a DOS date and time in local time. The
// file is opened for writing to do so, so a read-only file keeps its time.
bool SetFileDosDateTime(std::string_view path, std::uint32_t dosDateTime);

// Kinds of drive, numbered as Windows numbers them.
enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};
// The kind of the drive whose root is given (such as "A:\"). Elsewhere than
// on Windows every existing directory counts as Fixed.
DriveType DriveTypeOf(std::string_view root);
// The volume label of the drive whose root is given; empty when it has none
// or cannot be read (always, elsewhere than on Windows).
std::string VolumeLabel(std::string_view root);

// Removes a link (kAttrReparsePoint) itself, never anything it leads to.
// False when path is not a link, or when the system cannot remove the link
// alone: Wine opens what a Unix symbolic link leads to, and there the link
// stays.
bool RemoveLink(std::string_view path);

// Creates one directory whose parent exists, as MakeDir does, with an access
// list of its own that lets only administrators and the system change it or
// anything created in it (elsewhere than on Windows, only its owner), whatever
// its parent allows: nothing is inherited from the parent. Fails when
// anything of that name exists, a link included.
bool MakePrivateDir(std::string_view path);
// Gives a file the access list that its folder gives to files created in it.
// A file renamed into a folder keeps the access list it had where it was
// made (a private directory's, say); this gives it its new folder's. Elsewhere
// than on Windows a renamed file keeps its permission bits and this does
// nothing.
bool InheritFolderAccess(std::string_view path);
// Has the system delete a file (or an empty directory) when it next starts,
// for one that cannot be deleted now (the file of a running program can be
// renamed but not deleted). Needs administrator rights; false elsewhere than
// on Windows.
bool DeleteAtRestart(std::string_view path);

struct DirEntry {
    std::string name;             // CP1251, without the directory
    std::uint32_t attributes = 0; // as GetFileAttrs gives them: a link as itself
    std::uint64_t size = 0;
    std::uint32_t dosDateTime = 0; // 0 when outside the DOS range
};
// Every entry of a directory, hidden and system ones included, without "."
// and "..", in no particular order. Empty when the directory cannot be read.
std::vector<DirEntry> ListDir(std::string_view dir);

} // namespace platform
