#pragma once
// Standard output and standard error of a command-line tool, behind an
// interface so that tests can record what a tool writes. Each tool says in
// which encoding its texts are.
#include <string_view>

namespace tools {

class ConsoleOutput {
public:
    ConsoleOutput() = default;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;
    virtual ~ConsoleOutput() = default;

    virtual void Out(std::string_view text) = 0;
    virtual void Err(std::string_view text) = 0;

    virtual bool StderrIsTerminal() const = 0;
};

} // namespace tools
