#include "profile/CommandLine.h"

#include "platform/TextCase.h"
#include "profile/PathText.h"

#include <algorithm>

namespace setup {

namespace {

constexpr std::string_view kTargetSwitch = "/D=";
constexpr std::string_view kLogSwitch = "/LOG=";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           platform::SameTextCp1251(text.substr(0, prefix.size()), prefix);
}

// The value after a switch's "=", when the argument is that switch.
std::optional<std::string_view> ValueOf(std::string_view argument, std::string_view name) {
    if (!StartsWithText(argument, name)) {
        return std::nullopt;
    }
    return argument.substr(name.size());
}

// Whether something that looks like a switch, "/" after a blank (and perhaps
// a quotation mark), follows in the text. In a path it would end a folder's
// name with a blank.
bool SwitchFollows(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!IsBlank(text[i - 1])) {
            continue;
        }
        const std::size_t at = text[i] == '"' ? i + 1 : i;
        if (at < text.size() && text[at] == '/') {
            return true;
        }
    }
    return false;
}

// Whether "/S" stands anywhere on the line as a word of its own, quoted or
// not: the run was meant to be silent, whatever else is wrong with the line.
bool SilentAsked(std::string_view arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const bool wordStart = i == 0 || IsBlank(arguments[i - 1]) || arguments[i - 1] == '"';
        if (!wordStart || !StartsWithText(arguments.substr(i), "/S")) {
            continue;
        }
        if (i + 2 == arguments.size() || IsBlank(arguments[i + 2]) || arguments[i + 2] == '"') {
            return true;
        }
    }
    return false;
}

// One argument taken from the start of the text by the usual rules; the
// argument and how much of the text it took.
struct TWord {
    std::string text;
    std::size_t length = 0;
};

TWord TakeWord(std::string_view text) {
    TWord word;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
        if (text[i] == '\\') {
            const std::size_t run = std::min(text.find_first_not_of('\\', i), text.size());
            const std::size_t count = run - i;
            if (run < text.size() && text[run] == '"') {
                // Each pair is one "\"; an odd one makes the mark a character.
                word.text.append(count / 2, '\\');
                if (count % 2 == 1) {
                    word.text += '"';
                    i = run + 1;
                } else {
                    i = run;
                }
            } else {
                word.text.append(count, '\\');
                i = run;
            }
        } else if (text[i] == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                word.text += '"';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            word.text += text[i];
            ++i;
        }
    }
    word.length = i;
    return word;
}

// The target directory of /D=, or why it cannot be one.
struct TTargetDir {
    std::string path;
    std::string problem;
};

TTargetDir CheckedTargetDir(std::string_view value) {
    const std::string given(value);
    if (value.find('"') != std::string_view::npos) {
        return {{},
                "/D= was given " + given +
                    ", but a path never holds a quotation mark. A \"\\\" just before a "
                    "closing quotation mark keeps the mark, and the switches after it, in the "
                    "path: quote /D= without the final \"\\\" (\"/D=C:\\QX4\"), or give /D= "
                    "as the last switch without quotation marks (/D=C:\\Program Files\\QX4)"};
    }
    std::string path = given;
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!IsFullTargetPath(path)) {
        return {{},
                "/D= needs a full path, with its drive or network share (/D=C:\\Program "
                "Files\\QX4 or /D=\\\\server\\share\\QX4), not \"" +
                    given + "\""};
    }
    // Past the drive's ":" or the share's "\\".
    const bool badCharacter = std::any_of(path.begin() + 2, path.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("<>:|?*").find(c) != std::string_view::npos;
    });
    if (badCharacter) {
        return {{},
                "the path in /D= (\"" + given +
                    "\") holds a character no folder's name can hold (< > : | ? *); a \"?\" "
                    "also stands for each letter the Windows Cyrillic code page (1251) lacks, "
                    "which setup cannot use in a path"};
    }
    return {path, {}};
}

} // namespace

std::string_view ArgumentsText(std::string_view commandLine) {
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        // Up to the closing quotation mark; the name has no escapes.
        end = std::min(commandLine.find('"', 1), commandLine.size());
        end = std::min(end + 1, commandLine.size());
    } else {
        while (end < commandLine.size() && !IsBlank(commandLine[end])) {
            ++end;
        }
    }
    return WithoutLeadingBlanks(commandLine.substr(end));
}

std::variant<TRunOptions, TCommandLineError> ParseCommandLine(std::string_view commandLine) {
    std::string_view rest = ArgumentsText(commandLine);
    const bool silentAsked = SilentAsked(rest);
    const auto error = [silentAsked](std::string message) {
        return TCommandLineError{std::move(message), silentAsked};
    };

    TRunOptions options;
    bool silentSeen = false;
    for (rest = WithoutLeadingBlanks(rest); !rest.empty(); rest = WithoutLeadingBlanks(rest)) {
        std::string argument;
        if (StartsWithText(rest, kTargetSwitch) &&
            (rest.size() == kTargetSwitch.size() || rest[kTargetSwitch.size()] != '"')) {
            // /D= without quotation marks: the rest of the line, as it is.
            const std::string_view whole = WithoutTrailingBlanks(rest);
            if (SwitchFollows(whole)) {
                return error("/D= takes the rest of the command line, blanks included, so it "
                             "must be the last switch: \"" +
                             std::string(whole) + "\"");
            }
            argument = whole;
            rest = {};
        } else {
            TWord word = TakeWord(rest);
            argument = std::move(word.text);
            rest.remove_prefix(word.length);
        }

        const auto repeated = [&] {
            return error("the switch \"" + argument + "\" is given twice");
        };
        if (platform::SameTextCp1251(argument, "/S")) {
            if (silentSeen) {
                return repeated();
            }
            silentSeen = options.silent = true;
        } else if (argument == "/?") {
            options.showSwitches = true;
            options.silent = silentAsked;
            return options;
        } else if (const auto target = ValueOf(argument, kTargetSwitch)) {
            if (options.targetDir) {
                return repeated();
            }
            if (target->empty()) {
                return error("/D= needs a directory: /D=C:\\Path");
            }
            TTargetDir checked = CheckedTargetDir(*target);
            if (!checked.problem.empty()) {
                return error(std::move(checked.problem));
            }
            options.targetDir = std::move(checked.path);
        } else if (const auto log = ValueOf(argument, kLogSwitch)) {
            if (options.logFile) {
                return repeated();
            }
            if (log->empty()) {
                return error("/LOG= needs a file: /LOG=C:\\setup.log");
            }
            if (log->find('"') != std::string_view::npos) {
                return error("/LOG= was given " + std::string(*log) +
                             ", but a file's name never holds a quotation mark. A \"\\\" just "
                             "before a closing quotation mark keeps the mark in the name");
            }
            options.logFile = std::string(*log);
        } else {
            return error("unknown argument \"" + argument +
                         "\" (the switches are /S, /D=PATH, /LOG=FILE and /?)");
        }
    }
    return options;
}

std::string SwitchesText(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name +
           " [/S] [/LOG=FILE] [/D=PATH]\r\n"
           "\r\n"
           "/S         install with no window at all; the report goes to the console\r\n"
           "           and to the log\r\n"
           "/LOG=FILE  write a diagnostic log of the run to FILE (UTF-8)\r\n"
           "/D=PATH    install into PATH, a full path (C:\\Program Files\\QX4,\r\n"
           "           \\\\server\\share\\QX4). Given last, it takes the rest of the line,\r\n"
           "           blanks included, without quotation marks:\r\n"
           "             " +
           name +
           " /S /D=C:\\Program Files\\QX4\r\n"
           "           anywhere else, quote it: \"/D=C:\\Program Files\\QX4\"\r\n"
           "/?         show this text; nothing is installed\r\n"
           "\r\n"
           "Exit status: 0 installed, 1 installed but something failed, 2 nothing\r\n"
           "installed, 3 aborted and undone, 4 bad command line.";
}

} // namespace setup
