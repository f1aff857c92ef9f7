#pragma once
// The switches of setup.exe, as administrators know them from other
// installers:
//   /S          silent: no window at all, every question answered as the
//               settings and the defaults say;
//   /D=PATH     the target directory instead of the default one;
//   /LOG=FILE   a diagnostic log of the run, in UTF-8.
// Switches are matched without regard to letter case; anything else on the
// command line is an error, never ignored.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace setup {

struct TRunOptions {
    bool silent = false;
    std::optional<std::string> targetDir; // CP1251
    std::optional<std::string> logFile;   // CP1251
};

struct TCommandLineError {
    std::string message; // English, names the offending argument
};

// The arguments after the program's name, in CP1251.
std::variant<TRunOptions, TCommandLineError>
ParseCommandLine(const std::vector<std::string>& arguments);

// The exit status of setup.exe, in every mode.
enum class TExitStatus : int {
    Installed = 0,
    InstalledWithFailures = 1, // the report lists what failed
    NothingInstalled = 2,      // a check failed, or the user left before installing
    Aborted = 3,               // the run could not go on; what it did was undone
    BadCommandLine = 4,
};

} // namespace setup
