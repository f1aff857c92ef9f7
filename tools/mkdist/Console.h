#pragma once
// The terminal mkdist talks to. Texts are UTF-8, as file names and arguments
// are on Linux. Tests supply their own console that records the output.
#include <memory>
#include <string_view>

namespace mkdist {

class Console {
public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    virtual ~Console() = default;

    // Standard output and standard error.
    virtual void Out(std::string_view text) = 0;
    virtual void Err(std::string_view text) = 0;

    virtual bool StderrIsTerminal() const = 0;
};

// The process's own standard streams.
std::unique_ptr<Console> MakeSystemConsole();

} // namespace mkdist
