#pragma once
// Taking CP1251 paths apart as text, with "\" between directories and an
// optional drive ("E:") in front.
#include <string>
#include <string_view>

namespace setup {

// The directory part including its final "\" (or the drive's ":"); empty when
// the path names no directory.
std::string_view DirectoryPart(std::string_view path);

// Whether the text names a directory by its full path: a drive letter, ":"
// and "\" (C:\Games, D:\), or a UNC path (\\server\share\dir). Anything else
// (QX4, folder\sub, \QX4, C:QX4) would be taken relative to the process's
// current directory or drive.
bool IsFullTargetPath(std::string_view text);

// The name after the directory part.
std::string_view FileNamePart(std::string_view path);

// The path with the extension of its file name (from its last ".") replaced
// by extension, which starts with "."; a name without one gets it appended.
std::string ChangeExtension(std::string_view path, std::string_view extension);

} // namespace setup
