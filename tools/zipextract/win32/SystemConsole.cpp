// The standard streams on Windows: a console gets UTF-16 through the wide
// console API (Cyrillic comes out right whatever the console's code page);
// a redirected stream gets UTF-8 bytes.
#include "Console.h"
#include "platform/CodePage.h"
#include "win32/StandardStream.h"

#include <vector>
#include <windows.h>

namespace zipextract {

namespace {

class Win32Console final : public Console {
public:
    Win32Console()
        : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)),
          in_(GetStdHandle(STD_INPUT_HANDLE)) {}

    void Out(std::string_view text) override { Write(out_, text); }
    void Err(std::string_view text) override { Write(err_, text); }
    bool StdinIsTerminal() const override { return tools::IsConsole(in_); }
    bool StderrIsTerminal() const override { return tools::IsConsole(err_); }

    std::optional<std::string> ReadLine() override {
        if (tools::IsConsole(in_)) {
            return ReadConsoleLine();
        }
        return ReadFileLine();
    }

private:
    // The tool's texts are CP1251.
    static void Write(HANDLE handle, std::string_view text) {
        if (!text.empty()) {
            tools::WriteUtf8(handle, platform::Cp1251ToUtf8(text));
        }
    }

    std::optional<std::string> ReadConsoleLine() {
        std::u16string line;
        for (;;) {
            wchar_t c = 0;
            DWORD got = 0;
            if (!ReadConsoleW(in_, &c, 1, &got, nullptr) || got == 0) {
                if (line.empty()) {
                    return std::nullopt;
                }
                break;
            }
            if (c == L'\n') {
                break;
            }
            if (c != L'\r') {
                line += static_cast<char16_t>(c);
            }
        }
        return platform::Utf16ToCp1251(line);
    }

    std::optional<std::string> ReadFileLine() {
        std::string line;
        for (;;) {
            char c = 0;
            DWORD got = 0;
            if (!ReadFile(in_, &c, 1, &got, nullptr) || got == 0) {
                if (line.empty()) {
                    return std::nullopt;
                }
                break;
            }
            if (c == '\n') {
                break;
            }
            if (c != '\r') {
                line += c;
            }
        }
        return platform::Utf8ToCp1251(line);
    }

    HANDLE out_;
    HANDLE err_;
    HANDLE in_;
};

} // namespace

std::unique_ptr<Console> MakeSystemConsole() {
    return std::make_unique<Win32Console>();
}

} // namespace zipextract
