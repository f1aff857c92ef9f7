#include "uninstall/UninstallCommandLine.h"

#include "platform/TextCase.h"

#include <vector>

namespace uninstall {

namespace {

struct Argument {
    std::string_view raw; // as it stands on the command line
    std::string text;     // without its quotes
    bool quoted = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<Argument> SplitArguments(std::string_view line) {
    std::vector<Argument> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return arguments;
        }
        const std::size_t begin = i;
        Argument argument;
        bool inQuotes = false;
        for (; i < line.size() && (inQuotes || !IsBlank(line[i])); ++i) {
            if (line[i] == '"') {
                inQuotes = !inQuotes;
                argument.quoted = true;
            } else {
                argument.text += line[i];
            }
        }
        argument.raw = line.substr(begin, i - begin);
        arguments.push_back(std::move(argument));
    }
}

// A switch may be quoted as a whole ("/LOG=C:\My Logs\u.log"); a path never
// starts with "/".
bool IsSwitch(const Argument& argument) {
    return !argument.text.empty() && argument.text.front() == '/';
}

bool IsSilentSwitch(const Argument& argument) {
    return IsSwitch(argument) && platform::SameTextCp1251(argument.text, "/S");
}

constexpr std::string_view kLogSwitch = "/LOG=";

} // namespace

std::variant<TUninstallOptions, TUninstallCommandLineError>
ParseUninstallCommandLine(std::string_view commandLine) {
    const std::vector<Argument> arguments = SplitArguments(commandLine);
    TUninstallOptions options;
    bool silentSeen = false;
    // The arguments that make up the log's path: [first, last].
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Argument& argument = arguments[i];
        const TUninstallCommandLineError repeated{"the switch \"" + std::string(argument.raw) +
                                                  "\" is given twice"};
        if (!IsSwitch(argument)) {
            if (first && last + 1 != i) {
                return TUninstallCommandLineError{
                    "unexpected argument \"" + std::string(argument.raw) +
                    "\" (give the installation log's path once, in double quotes)"};
            }
            if (!first) {
                first = i;
            }
            last = i;
        } else if (IsSilentSwitch(argument)) {
            if (silentSeen) {
                return repeated;
            }
            silentSeen = options.silent = true;
        } else if (platform::SameTextCp1251(argument.text.substr(0, kLogSwitch.size()),
                                            kLogSwitch)) {
            if (options.diagnosticLog) {
                return repeated;
            }
            if (argument.text.size() == kLogSwitch.size()) {
                return TUninstallCommandLineError{"/LOG= needs a file: /LOG=C:\\uninstall.log"};
            }
            options.diagnosticLog = argument.text.substr(kLogSwitch.size());
        } else {
            return TUninstallCommandLineError{"unknown switch \"" + std::string(argument.raw) +
                                              "\" (the switches are /S and /LOG=FILE)"};
        }
    }
    if (!first) {
        return TUninstallCommandLineError{
            "no installation log given (dravelko.exe \"C:\\Product\\UNINST\\product.log\" "
            "[/S] [/LOG=FILE])"};
    }
    if (*first == last) {
        options.logPath = arguments[*first].text;
    } else {
        // An unquoted path with blanks: the arguments as they stand, blanks
        // and all; quotes in any of them leave more than one path.
        for (std::size_t i = *first; i <= last; ++i) {
            if (arguments[i].quoted) {
                return TUninstallCommandLineError{
                    "unexpected argument \"" + std::string(arguments[*first + 1].raw) +
                    "\" (give the installation log's path once, in double quotes)"};
            }
        }
        const char* begin = arguments[*first].raw.data();
        const char* end = arguments[last].raw.data() + arguments[last].raw.size();
        options.logPath = std::string(begin, end);
    }
    if (options.logPath.empty()) {
        return TUninstallCommandLineError{"the installation log's path is empty"};
    }
    return options;
}

bool AsksForSilence(std::string_view commandLine) {
    for (const Argument& argument : SplitArguments(commandLine)) {
        if (IsSilentSwitch(argument)) {
            return true;
        }
    }
    return false;
}

} // namespace uninstall
