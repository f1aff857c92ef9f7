// The standard streams on Linux, written as they come (UTF-8).
#include "Console.h"

#include <cstdio>
#include <unistd.h>

namespace mkdist {

namespace {

class PosixConsole final : public Console {
public:
    ~PosixConsole() override { std::fflush(stdout); }

    void Out(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
    void Err(std::string_view text) override {
        // What was printed before the problem stays before it.
        std::fflush(stdout);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    bool StderrIsTerminal() const override { return isatty(STDERR_FILENO) != 0; }
};

} // namespace

std::unique_ptr<Console> MakeSystemConsole() {
    return std::make_unique<PosixConsole>();
}

} // namespace mkdist
