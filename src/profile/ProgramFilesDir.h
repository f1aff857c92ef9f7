#pragma once
// Where the default target directory's parent is: the system's program files
// folder, found in the registry or, failing that, on the drives.
#include <functional>
#include <string>

namespace setup {

// What the search asks of the system.
struct ProgramFilesQueries {
    // The registry's "ProgramFilesDir" value; empty when it cannot be read.
    std::function<std::string()> registryValue;
    // Whether a directory exists.
    std::function<bool(const std::string& dir)> dirExists;
};

// The registry's value when there is one; otherwise the first drive from C to
// Z with a "Program Files (x86)" or else a "Program Files" directory (C's
// plain one thus wins over D's "(x86)"); otherwise the first drive from C to Z
// that exists, as "C:"; otherwise empty.
std::string FindProgramFilesDir(const ProgramFilesQueries& queries);

// The same against the real registry and drives. The registry key is opened
// with full access; where that is refused the drives decide.
std::string FindProgramFilesDir();

} // namespace setup
