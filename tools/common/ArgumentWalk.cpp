#include "ArgumentWalk.h"

namespace tools {

bool ArgumentWalk::Next(Argument& argument) {
    while (next_ < args_.size()) {
        const std::string& arg = args_[next_++];
        argument = Argument{};
        argument.text = arg;
        if (optionsEnded_ || arg.size() < 2 || arg[0] != '-') {
            argument.name = arg;
            return true;
        }
        if (arg == "--") {
            optionsEnded_ = true;
            continue;
        }
        argument.isOption = true;
        argument.name = arg;
        if (arg[1] == '-') {
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                argument.name = arg.substr(0, eq);
                argument.value = arg.substr(eq + 1);
            }
        } else if (shortValues_ && arg.size() > 2) {
            argument.name = arg.substr(0, 2);
            argument.value = arg.substr(2);
        }
        return true;
    }
    return false;
}

std::optional<std::string> ArgumentWalk::TakeValue() {
    if (next_ >= args_.size()) {
        return std::nullopt;
    }
    return args_[next_++];
}

} // namespace tools
