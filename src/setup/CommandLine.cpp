#include "setup/CommandLine.h"

#include "platform/TextCase.h"

namespace setup {

namespace {

// The value after a switch's "=", when the argument is that switch.
std::optional<std::string_view> ValueOf(std::string_view argument, std::string_view name) {
    if (argument.size() < name.size() ||
        !platform::SameTextCp1251(argument.substr(0, name.size()), name)) {
        return std::nullopt;
    }
    return argument.substr(name.size());
}

} // namespace

std::variant<TRunOptions, TCommandLineError>
ParseCommandLine(const std::vector<std::string>& arguments) {
    TRunOptions options;
    bool silentSeen = false;
    for (const std::string& argument : arguments) {
        const auto repeated = [&]() {
            return TCommandLineError{"the switch \"" + argument + "\" is given twice"};
        };
        if (platform::SameTextCp1251(argument, "/S")) {
            if (silentSeen) {
                return repeated();
            }
            silentSeen = options.silent = true;
        } else if (const auto dir = ValueOf(argument, "/D=")) {
            if (options.targetDir) {
                return repeated();
            }
            if (dir->empty()) {
                return TCommandLineError{"/D= needs a directory: /D=C:\\Path"};
            }
            options.targetDir = std::string(*dir);
        } else if (const auto log = ValueOf(argument, "/LOG=")) {
            if (options.logFile) {
                return repeated();
            }
            if (log->empty()) {
                return TCommandLineError{"/LOG= needs a file: /LOG=C:\\setup.log"};
            }
            options.logFile = std::string(*log);
        } else {
            return TCommandLineError{"unknown argument \"" + argument +
                                     "\" (the switches are /S, /D=PATH and /LOG=FILE)"};
        }
    }
    return options;
}

} // namespace setup
