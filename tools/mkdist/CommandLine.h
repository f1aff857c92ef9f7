#pragma once
// The command line of mkdist, parsed into values. Pure: no file is touched and
// nothing is printed; the arguments are the program's (UTF-8 on Linux), its
// name left out.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mkdist {

struct Options {
    bool help = false;
    std::string productDir;
    std::string outDir;
    std::optional<std::string> setup;       // empty: the shipped build
    std::optional<std::string> uninstaller; // empty: the shipped build, unless noUninstaller
    bool noUninstaller = false;             // no SYSTEM\dravelko.exe is added
    std::optional<std::string> readme;
    std::optional<std::string> license;
    std::optional<std::string> settings;
    bool skipHidden = false; // hidden files and folders left out
};

// What is wrong with a command line, in a sentence that names the culprit.
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<Options, UsageError>;

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text of --help; defaultSetup is the setup.exe copied without --setup,
// defaultUninstaller the dravelko.exe added without --uninstaller.
std::string HelpText(std::string_view defaultSetup, std::string_view defaultUninstaller);

// The one-line hint printed after a usage error.
std::string_view UsageHint();

} // namespace mkdist
