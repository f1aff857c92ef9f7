#pragma once
// A fresh directory below the system's temporary folder, removed with
// everything in it when the object goes, on every path out of its scope.
#include <string>

namespace zipextract {

class TempDir {
public:
    // Raises EGeneralError when no directory can be created.
    TempDir();
    // Removes the directory as the installer removes its staging folder: read-only
    // files too, and a link inside (a symbolic link, a junction) itself, never
    // what it leads to.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory as the program names paths: CP1251, "\" separators.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace zipextract
