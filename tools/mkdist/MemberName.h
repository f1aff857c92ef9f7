#pragma once
// The name a file or folder below the product folder is stored under, as a
// function of its path. The installer reads a name without the UTF-8 flag as
// code page 866 and converts it to CP1251; so the name goes the other way:
// from the file system's UTF-8 to CP1251, from there to 866. A name that does
// not survive both steps unchanged, or that Windows or the installer would
// not take as it is, cannot be stored.
#include <string>
#include <variant>
#include <vector>

namespace mkdist {

struct StoredName {
    std::string ansi; // CP1251, "\" separators; a folder's ends in "\" (as the component reads it)
    std::string oem;  // the bytes stored in the archive: CP866, "/" separators
};

// Why a name cannot be stored, in words that follow the file's name.
struct NameProblem {
    std::string reason;
};

// components: the path below the product folder, one UTF-8 name per level.
std::variant<StoredName, NameProblem> MakeStoredName(const std::vector<std::string>& components,
                                                     bool directory);

} // namespace mkdist
