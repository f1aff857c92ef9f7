// The standard streams on Windows: a console gets UTF-16 through the wide
// console API (Cyrillic names come out right whatever the console's code
// page); a redirected stream gets the UTF-8 bytes, lines ended by CR LF.
#include "Console.h"
#include "win32/StandardStream.h"

#include <windows.h>

namespace mkdist {

namespace {

class Win32Console final : public Console {
public:
    Win32Console() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {}

    void Out(std::string_view text) override { tools::WriteUtf8(out_, text); }
    void Err(std::string_view text) override { tools::WriteUtf8(err_, text); }
    bool StderrIsTerminal() const override { return tools::IsConsole(err_); }

private:
    HANDLE out_;
    HANDLE err_;
};

} // namespace

std::unique_ptr<Console> MakeSystemConsole() {
    return std::make_unique<Win32Console>();
}

} // namespace mkdist
