#pragma once
// The command line of the uninstaller: the installation log's path, in double
// quotes or not (the shortcuts pass it in quotes; without them it may still
// hold blanks), and the switches administrators know from the setup:
//   /S          silent: no window; the question is taken as "Да", a file in
//               use is retried for a few seconds and then left;
//   /LOG=FILE   a diagnostic log of the run, in UTF-8.
// Switches are matched without regard to letter case and may stand before or
// after the path; anything else is an error, never ignored.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace uninstall {

struct TUninstallOptions {
    std::string logPath; // CP1251, without its quotes
    bool silent = false;
    std::optional<std::string> diagnosticLog; // CP1251
};

struct TUninstallCommandLineError {
    std::string message; // English, names the offending argument
};

// The command line after the program's name, as the system hands it over
// (CP1251). Arguments are separated by blanks outside double quotes; the
// quotes themselves are dropped. An argument that starts with "/" (after its
// quotes) is a switch; the others make up the log's path: one argument, or several
// unquoted ones in a row, taken with the blanks between them as they stand.
std::variant<TUninstallOptions, TUninstallCommandLineError>
ParseUninstallCommandLine(std::string_view commandLine);

// Whether the command line holds the switch /S, also when it is bad
// otherwise: the error is then written to the console, not shown.
bool AsksForSilence(std::string_view commandLine);

} // namespace uninstall
