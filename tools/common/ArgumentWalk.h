#pragma once
// The arguments of a command line, one by one, as the tools read theirs:
// options start with "-" (but "-" alone does not), "--" ends them and every
// later argument is a positional one. An option's value is written
// "--name=value", "-xvalue" where short options take values that way, or as
// the next argument.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Argument {
    std::string_view text; // as typed
    bool isOption = false;
    // The option's name ("--sort", "-p"), or the positional argument.
    std::string name;
    // A value given with the option itself.
    std::optional<std::string> value;
};

class ArgumentWalk {
public:
    // From args[first] on; shortValues: "-xvalue" is "-x" with "value".
    ArgumentWalk(const std::vector<std::string>& args, std::size_t first, bool shortValues)
        : args_(args), next_(first), shortValues_(shortValues) {}

    // The next argument; false after the last. "--" is passed over.
    bool Next(Argument& argument);

    // The argument after the current option, taken as its value; nothing
    // when there is none.
    std::optional<std::string> TakeValue();

private:
    const std::vector<std::string>& args_;
    std::size_t next_;
    bool shortValues_;
    bool optionsEnded_ = false;
};

} // namespace tools
