#pragma once
// The installation log as the uninstaller reads it: where it must lie, and
// what its bytes must hold (the format: profile/InstallLogFormat.h). A log
// that fails any of these checks is refused as a whole, before anything is
// removed.
#include "profile/InstallLogFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace uninstall {

// Larger files are not installation logs; a log of a hundred thousand paths
// takes a few megabytes.
inline constexpr std::size_t kInstallLogSizeLimit = 16 * 1024 * 1024;

enum class TLogProblem {
    Missing,           // no file of that name
    Unreadable,        // it cannot be opened or read
    NotPlainPath,      // its path is not an absolute path of plain parts
    NotInUninstFolder, // its folder is not named UNINST
    InstallDirIsRoot,  // the UNINST folder lies in a drive's or share's root
    TooLarge,          // more than kInstallLogSizeLimit bytes
    NotText,           // control characters other than line breaks and tabs
    BadHeader,         // the first line is not the uninstaller's four texts
};

// Where a log lies. The installation folder is the folder that holds the
// log's UNINST folder.
struct TLogLocation {
    std::string logPath;
    std::string installDir;
    std::string relativeLogPath; // below installDir: "UNINST\" + the log's name
};

// The log's path as given on the command line, made absolute: a path with a
// drive or a share stays as it is; one that starts with "\" is taken on the
// current directory's drive, any other below the current directory.
std::string AbsoluteLogPath(std::string_view given, std::string_view currentDir);

std::variant<TLogLocation, TLogProblem> LocateLog(std::string_view logPath);

struct TUninstallLog {
    setup::TUninstallTexts texts;
    // The paths of the lines after the header, as they stand; empty lines
    // are skipped.
    std::vector<std::string> paths;
};

// The log's bytes (at most kInstallLogSizeLimit + 1 of them are needed to
// tell that a file is too large).
std::variant<TUninstallLog, TLogProblem> ParseInstallLog(std::string_view bytes);

} // namespace uninstall
