#pragma once
// A distribution folder as the setup finds it beside itself: the program, its
// archive, the readme and licence texts and the settings file. It lives in the
// temporary directory and is removed with everything in it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windows.h>

namespace e2e {

// A fresh folder in the temporary directory, removed on destruction.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "\\" + std::string(name); }

private:
    std::string path_;
};

// Texts are given in UTF-8 and written in CP1251, as the setup reads them.
struct DistributionContent {
    std::string programName = "setup.exe";
    bool archive = true; // the program's name with ".dat"
    // The archive's bytes; a small unencrypted archive when not given.
    std::optional<std::string> archiveBytes;
    std::optional<std::string> readme;
    std::optional<std::string> license;
    std::optional<std::string> settings; // the program's name with ".ini"
    // Further files beside the program: (name, bytes).
    std::vector<std::pair<std::string, std::string>> otherFiles;
    // A folder of this name (UTF-8, may hold "\") inside the fresh temporary
    // one holds the distribution, where the folder's name matters.
    std::optional<std::string> folderName;
};

// The archive's modification time: noon of this local date.
inline constexpr SYSTEMTIME kArchiveDate{2017, 3, 0, 5, 12, 0, 0, 0};

class Distribution {
public:
    explicit Distribution(const DistributionContent& content);

    const std::string& Folder() const { return folder_; }
    std::string Program() const { return folder_ + "\\" + programName_; }

private:
    std::string In(std::string_view name) const { return folder_ + "\\" + std::string(name); }

    TempFolder temp_;
    std::string folder_;
    std::string programName_;
};

// A directory in which the base product is installed, but for the files
// named in missing (paths relative to it, as in texts::kBaseProductFiles).
void MakeBaseProduct(const std::string& directory, const std::vector<std::string>& missing = {});

// Installations put the product's program group into the Start menu of the
// test's Wine prefix; this removes it again when it goes out of scope.
class StartMenuGroupCleanup {
public:
    StartMenuGroupCleanup() = default;
    StartMenuGroupCleanup(const StartMenuGroupCleanup&) = delete;
    StartMenuGroupCleanup& operator=(const StartMenuGroupCleanup&) = delete;
    ~StartMenuGroupCleanup();
};

// File helpers for the scenarios; paths are UTF-8.
void WriteBytes(const std::string& path, std::string_view bytes);
void WriteCp1251(const std::string& path, std::string_view utf8);
void MakeDirectories(const std::string& path);
// A file's bytes; "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// The name with its extension (after the last dot) replaced.
std::string WithExtension(std::string_view name, std::string_view extension);

} // namespace e2e
