#pragma once
// The switches of setup.exe, as administrators know them from other
// installers:
//   /S          silent: no window at all, every question answered as the
//               settings and the defaults say;
//   /D=PATH     the target directory instead of the default one, a full path
//               ("/" is taken as "\"). Given last and without quotation marks
//               it takes the rest of the command line, blanks included
//               (/D=C:\Program Files\QX4); anywhere else it is quoted, as a
//               whole ("/D=C:\Program Files\QX4") or after the "="
//               (/D="C:\Program Files\QX4");
//   /LOG=FILE   a diagnostic log of the run, in UTF-8;
//   /?          the switches shown, nothing installed.
// Switches are matched without regard to letter case; anything else on the
// command line is an error, never ignored.
//
// The command line is read as the system keeps it, since the last /D= takes
// the text itself; every other argument is taken apart by the usual rules of
// Windows programs: blanks separate arguments, quotation marks group blanks
// into one, a "\" before a quotation mark makes the mark part of the argument
// ("\\" before it gives one "\"), and "" inside quotation marks gives one.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace setup {

struct TRunOptions {
    bool silent = false;
    bool showSwitches = false;            // /?: the switches shown, nothing installed
    std::optional<std::string> targetDir; // CP1251, a full path with "\" separators
    std::optional<std::string> logFile;   // CP1251
};

struct TCommandLineError {
    std::string message; // English, names the offending argument
    // "/S" stands on the line as a word of its own (even where the error
    // swallowed it into another argument): the error goes to the console,
    // never into a window.
    bool silent = false;
};

// The command line after the program's name and the blanks that follow it.
// The name ends at the first blank, or, when it starts with a quotation mark,
// at the next one (a "\" in it is only a "\").
std::string_view ArgumentsText(std::string_view commandLine);

// The whole command line, the program's name first, in CP1251.
std::variant<TRunOptions, TCommandLineError> ParseCommandLine(std::string_view commandLine);

// What /? shows, for the program of this file name; lines end in "\r\n".
std::string SwitchesText(std::string_view programName);

// The exit status of setup.exe, in every mode.
enum class TExitStatus : int {
    Installed = 0,             // also after /? showed the switches
    InstalledWithFailures = 1, // the report lists what failed
    NothingInstalled = 2,      // a check failed, or the user left before installing
    Aborted = 3,               // the run could not go on; what it did was undone
    BadCommandLine = 4,        // also a log file that cannot be created
};

} // namespace setup
