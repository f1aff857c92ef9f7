#pragma once
// The terminal zipextract talks to. Every text going in or out is CP1251; the
// system console converts it for the screen (UTF-8 on Linux; UTF-16 for a
// Windows console, UTF-8 when the output is redirected). Tests supply their
// own console that records the output and scripts the input.
#include "ConsoleOutput.h"

#include <memory>
#include <optional>
#include <string>

namespace zipextract {

class Console : public tools::ConsoleOutput {
public:
    virtual bool StdinIsTerminal() const = 0;

    // One line of standard input without its line end; nothing at its end.
    virtual std::optional<std::string> ReadLine() = 0;
};

// The process's own standard streams.
std::unique_ptr<Console> MakeSystemConsole();

} // namespace zipextract
