#include "profile/CommandLine.h"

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
    // The switches that carry a value: where it goes, and an example of it.
    struct ValueSwitch {
        std::string_view name;
        std::optional<std::string> TRunOptions::*field;
        std::string_view example;
    };
    static constexpr ValueSwitch kValueSwitches[] = {
        {"/D=", &TRunOptions::targetDir, "a directory: /D=C:\\Path"},
        {"/LOG=", &TRunOptions::logFile, "a file: /LOG=C:\\setup.log"},
    };

    TRunOptions options;
    bool silentSeen = false;
    for (const std::string& argument : arguments) {
        const TCommandLineError repeated{"the switch \"" + argument + "\" is given twice"};
        if (platform::SameTextCp1251(argument, "/S")) {
            if (silentSeen) {
                return repeated;
            }
            silentSeen = options.silent = true;
            continue;
        }
        const ValueSwitch* known = nullptr;
        std::string_view value;
        for (const ValueSwitch& s : kValueSwitches) {
            if (const auto given = ValueOf(argument, s.name)) {
                known = &s;
                value = *given;
                break;
            }
        }
        if (known == nullptr) {
            return TCommandLineError{"unknown argument \"" + argument +
                                     "\" (the switches are /S, /D=PATH and /LOG=FILE)"};
        }
        std::optional<std::string>& field = options.*(known->field);
        if (field) {
            return repeated;
        }
        if (value.empty()) {
            return TCommandLineError{std::string(known->name) + " needs " +
                                     std::string(known->example)};
        }
        field = std::string(value);
    }
    return options;
}

} // namespace setup
