#include "CommandLine.h"

#include "ArgumentWalk.h"

#include <algorithm>
#include <array>

namespace mkdist {

namespace {

struct FileOption {
    std::string_view name;
    std::optional<std::string> Options::*field;
};

constexpr std::array<FileOption, 5> kFileOptions{{
    {"--setup", &Options::setup},
    {"--uninstaller", &Options::uninstaller},
    {"--readme", &Options::readme},
    {"--license", &Options::license},
    {"--settings", &Options::settings},
}};

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> positionals;
    tools::ArgumentWalk walk(args, 0, false);
    for (tools::Argument arg; walk.Next(arg);) {
        if (!arg.isOption) {
            positionals.push_back(std::move(arg.name));
            continue;
        }
        if (arg.text == "--help" || arg.text == "-h") {
            Options help;
            help.help = true;
            return help;
        }
        const std::string& name = arg.name;
        if (name == "--skip-hidden" || name == "--no-uninstaller") {
            if (arg.value) {
                return UsageError{"option " + name + " takes no value"};
            }
            (name == "--skip-hidden" ? options.skipHidden : options.noUninstaller) = true;
            continue;
        }
        const auto option = std::find_if(kFileOptions.begin(), kFileOptions.end(),
                                         [&](const FileOption& o) { return o.name == name; });
        if (option == kFileOptions.end()) {
            return UsageError{"unknown option " + Quoted(name)};
        }
        std::optional<std::string> value = arg.value ? std::move(arg.value) : walk.TakeValue();
        if (!value || value->empty()) {
            return UsageError{"option " + name + " needs a file"};
        }
        std::optional<std::string>& field = options.*(option->field);
        if (field) {
            return UsageError{"option " + name + " is given twice"};
        }
        field = std::move(*value);
    }
    if (options.uninstaller && options.noUninstaller) {
        return UsageError{"options --uninstaller and --no-uninstaller exclude each other"};
    }
    if (positionals.size() < 2) {
        return UsageError{positionals.empty() ? "no product folder and no output folder given"
                                              : "no output folder given"};
    }
    if (positionals.size() > 2) {
        return UsageError{"unexpected argument " + Quoted(positionals[2])};
    }
    if (positionals[0].empty() || positionals[1].empty()) {
        return UsageError{"a folder name is empty"};
    }
    options.productDir = positionals[0];
    options.outDir = positionals[1];
    return options;
}

std::string_view UsageHint() {
    return "Run 'mkdist --help' for the options.";
}

std::string HelpText(std::string_view defaultSetup, std::string_view defaultUninstaller) {
    return R"(Usage:
  mkdist [--setup FILE] [--uninstaller FILE | --no-uninstaller]
         [--readme FILE] [--license FILE] [--settings FILE]
         [--skip-hidden] PRODUCT_DIR OUT_DIR
  mkdist --help

Builds a distribution of the product in PRODUCT_DIR: OUT_DIR receives
setup.dat, which holds every file below PRODUCT_DIR under its path relative to
it and the uninstaller as SYSTEM\dravelko.exe, and setup.exe, with readme.txt,
license.txt and setup.ini when given.
OUT_DIR is created when missing. The files of an earlier build there are
replaced, and those this build does not write (readme.txt, license.txt,
setup.ini, setup.dat2, ...) are removed; other files are left alone.

  --setup FILE     The setup program to copy (default: the shipped build,
                   )" +
           std::string(defaultSetup) +
           R"(,
                   made by 'cmake --preset win32-release && cmake --build
                   --preset win32-release').
  --uninstaller FILE
                   The uninstaller packed as SYSTEM\dravelko.exe, which the
                   installer puts into the system directory and which the
                   "Mirvale Uninstall" shortcut starts (default: the shipped
                   build,
                   )" +
           std::string(defaultUninstaller) +
           R"().
                   A product folder that holds its own SYSTEM\dravelko.exe
                   keeps it, with a warning.
  --no-uninstaller Add no uninstaller: the product gets one only when its
                   folder holds SYSTEM\dravelko.exe.
  --readme FILE    The product description, UTF-8, UTF-16 (with its byte-order
                   mark) or CP1251; written as readme.txt in CP1251 with CRLF
                   line ends.
  --license FILE   The licence agreement, likewise, as license.txt.
  --settings FILE  The settings file, likewise, as setup.ini. Sections and keys
                   the setup program does not read, booleans that are no
                   integer and ExcludeDir folders the product lacks are named
                   in warnings.
  --skip-hidden    Leave out hidden files and folders (names that start with a
                   dot, such as .git and .DS_Store; Thumbs.db, desktop.ini),
                   which are otherwise packed with a warning.
  --               Ends the options (for a folder whose name starts with "-").

The archive's members are deflated (stored when that does not make them
smaller) and encrypted with the installer's password; names are stored in code
page 866 with "/" between folders, times as the files' local modification
times. A top-level folder
SYSTEM goes to the Windows system directory on installation. Two builds of the
same tree give the same bytes. Before the build counts as done, the archive is
read back with the installer's own extraction component and every member is
checked.

A name that code page 1251 (or the installer's code page 866) cannot hold, or
that Windows does not allow; a name the installer keeps for itself (a
top-level TEMP, TEMP.n or UNINST, a SYSTEM name over 200 characters); a file
of 4 GB or more; a file that cannot be read; an empty or missing PRODUCT_DIR:
each is an error that names the file, and OUT_DIR is left as it was. Ctrl-C
stops a build the same way.

Exit status:
  0  the distribution was built and verified (warnings may have been printed)
  1  it was not built: the error is on standard error, OUT_DIR is unchanged
  2  the command line is wrong
Interrupted (SIGINT, SIGTERM, SIGHUP), it ends by that signal, OUT_DIR
unchanged.
)";
}

} // namespace mkdist
