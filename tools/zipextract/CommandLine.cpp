#include "CommandLine.h"

#include "ArgumentWalk.h"

#include <algorithm>
#include <array>

namespace zipextract {

namespace {

struct SortName {
    std::string_view name;
    TZipSortMode mode;
};

constexpr std::array<SortName, 8> kSortNames{{
    {"name", TZipSortMode::ByName},
    {"filename", TZipSortMode::ByFileName},
    {"directory", TZipSortMode::ByDirectoryName},
    {"date", TZipSortMode::ByDate},
    {"compressed", TZipSortMode::ByCompressedSize},
    {"uncompressed", TZipSortMode::ByUnCompressedSize},
    {"rate", TZipSortMode::ByRate},
    {"none", TZipSortMode::ByNone},
}};

enum class Opt { Password, DestDir, Overwrite, Flat, Root, Sort };

// Which commands accept an option.
constexpr unsigned kList = 1u << static_cast<unsigned>(Command::List);
constexpr unsigned kTest = 1u << static_cast<unsigned>(Command::Test);
constexpr unsigned kExtract = 1u << static_cast<unsigned>(Command::Extract);

struct OptionSpec {
    std::string_view name;
    Opt opt;
    bool takesValue;
    unsigned commands;
};

constexpr std::array<OptionSpec, 6> kOptions{{
    {"-p", Opt::Password, true, kTest | kExtract},
    {"-d", Opt::DestDir, true, kExtract},
    {"--overwrite", Opt::Overwrite, true, kExtract},
    {"--flat", Opt::Flat, false, kExtract},
    {"--root", Opt::Root, true, kExtract},
    {"--sort", Opt::Sort, true, kList | kExtract},
}};

std::string_view CommandName(Command command) {
    switch (command) {
    case Command::List:
        return "list";
    case Command::Test:
        return "test";
    case Command::Extract:
        return "extract";
    case Command::Help:
        break;
    }
    return "help";
}

std::optional<Command> CommandFromName(std::string_view name) {
    for (Command c : {Command::List, Command::Test, Command::Extract}) {
        if (CommandName(c) == name) {
            return c;
        }
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Stores one option's value; a message when the value is not acceptable.
std::optional<std::string> Apply(Options& options, const OptionSpec& option, std::string value) {
    switch (option.opt) {
    case Opt::Password:
        options.password = std::move(value);
        break;
    case Opt::DestDir:
        if (value.empty()) {
            return "option -d needs a directory";
        }
        // The component would ask for a directory in a dialog.
        if (value == "?") {
            return "'?' is not a directory";
        }
        options.destDir = std::move(value);
        break;
    case Opt::Overwrite:
        if (value == "always") {
            options.overwrite = TUZOverwriteMode::Always;
        } else if (value == "never") {
            options.overwrite = TUZOverwriteMode::Never;
        } else if (value == "prompt") {
            options.overwrite = TUZOverwriteMode::Prompt;
        } else {
            return "unknown overwrite mode " + Quoted(value) + " (always, never, prompt)";
        }
        break;
    case Opt::Flat:
        options.flat = true;
        break;
    case Opt::Root:
        if (value.empty()) {
            return "option --root needs a directory";
        }
        options.rootDir = std::move(value);
        break;
    case Opt::Sort:
        if (auto mode = SortModeFromName(value)) {
            options.sortMode = *mode;
        } else {
            return "unknown sort mode " + Quoted(value) +
                   " (name, filename, directory, date, compressed, uncompressed, rate, none)";
        }
        break;
    }
    return std::nullopt;
}

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

std::optional<TZipSortMode> SortModeFromName(std::string_view name) {
    for (const SortName& s : kSortNames) {
        if (s.name == name) {
            return s.mode;
        }
    }
    return std::nullopt;
}

std::string ProgramPath(std::string_view typed) {
    std::string path(typed);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    if (args.empty()) {
        return UsageError{"no command given"};
    }
    if (IsHelp(args[0]) || args[0] == "help") {
        return options;
    }
    const auto command = CommandFromName(args[0]);
    if (!command) {
        return UsageError{"unknown command " + Quoted(args[0]) + " (list, test, extract)"};
    }
    options.command = *command;
    const unsigned commandBit = 1u << static_cast<unsigned>(*command);

    std::vector<std::string> positionals;
    tools::ArgumentWalk walk(args, 1, true);
    for (tools::Argument arg; walk.Next(arg);) {
        if (!arg.isOption) {
            positionals.push_back(std::move(arg.name));
            continue;
        }
        if (IsHelp(arg.text)) {
            return Options{};
        }
        const std::string& name = arg.name;
        const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                         [&](const OptionSpec& s) { return s.name == name; });
        if (option == kOptions.end() || (option->commands & commandBit) == 0) {
            return UsageError{"unknown option " + Quoted(name) + " for " +
                              std::string(CommandName(*command))};
        }
        std::optional<std::string> value = std::move(arg.value);
        if (option->takesValue && !value) {
            value = walk.TakeValue();
            if (!value) {
                return UsageError{"option " + name + " needs a value"};
            }
        } else if (!option->takesValue && value) {
            return UsageError{"option " + name + " takes no value"};
        }
        if (auto error = Apply(options, *option, value.value_or(std::string()))) {
            return UsageError{std::move(*error)};
        }
    }

    if (positionals.empty()) {
        return UsageError{"no archive given"};
    }
    if (positionals.front().empty()) {
        return UsageError{"the archive name is empty"};
    }
    // The component would ask for the file in a dialog.
    if (positionals.front().back() == '?') {
        return UsageError{"an archive name may not end in '?'"};
    }
    options.archive = positionals.front();
    if (options.command != Command::Extract && positionals.size() > 1) {
        return UsageError{"unexpected argument " + Quoted(positionals[1])};
    }
    for (std::size_t i = 1; i < positionals.size(); ++i) {
        if (positionals[i].empty()) {
            return UsageError{"an empty mask selects nothing"};
        }
        options.masks.push_back(positionals[i]);
    }
    return options;
}

std::string_view UsageHint() {
    return "Run 'zipextract --help' for the commands and options.";
}

std::string_view HelpText() {
    return R"(Usage:
  zipextract list [--sort MODE] ARCHIVE
  zipextract test [-p PASSWORD] ARCHIVE
  zipextract extract [-d DIR] [-p PASSWORD] [--overwrite always|never|prompt]
                     [--flat] [--root DIR] [--sort MODE] ARCHIVE [MASK...]
  zipextract --help

Commands:
  list      One line per member: method ("*" marks an encrypted member),
            compressed size, uncompressed size, CRC-32, date and time of the
            last change, stored name; then the archive comment, if any.
  test      Decodes every member into a temporary directory (removed
            afterwards) and prints "OK" and the name of each member that
            decodes to its stored size and CRC-32.
  extract   Writes the members to DIR and ends with a one-line summary. A
            progress bar is shown while standard error is a terminal.

Options:
  -d DIR        Destination directory, created when missing (default: the
                current directory).
  -p PASSWORD   Password of encrypted members.
  --overwrite always|never|prompt
                What to do with a file that exists already (default: prompt).
                The question is asked on the terminal; when standard input is
                not a terminal it is answered No, and the file is kept.
  --flat        Write every member straight into DIR, without the stored
                directories (directory entries are then left out).
  --root DIR    Leading stored directory to drop (letter case ignored), so
                that ROOT\sub\x.txt lands in DIR\sub\x.txt.
  --sort MODE   Order of the members: name, filename, directory, date,
                compressed, uncompressed, rate, none (default: none, the
                order in the archive). Dates, sizes and rates descend.
  MASK          Extract only members whose stored path matches one of the
                masks: "?" is one character, "*" any run, <a-z> a set; the
                case of the letters A-Z is ignored. Stored paths use "\";
                a "/" typed in a mask or path counts as "\".
  --            Ends the options (for a name or mask that starts with "-").

Members whose names would reach outside DIR (such as "..\x") or name a device
are never written; they are reported as skipped.

Exit status:
  0  every selected member was written (or tested) and its CRC-32 matched
  1  a member was skipped or failed (each one is named on standard error with
     the reason: wrong password, kept existing file, unsafe name, CRC error,
     unsupported method), or a mask matched no member
  2  the archive could not be read (such as "Not a valid zip file!",
     "Incomplete Zip File", "Premature end of file reached"), or the
     extraction stopped on an error (such as a file that cannot be created)
  3  the command line is wrong
)";
}

} // namespace zipextract
