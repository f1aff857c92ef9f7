// The standard streams on Windows: a console gets UTF-16 through the wide
// console API (Cyrillic names come out right whatever the console's code
// page); a redirected stream gets the UTF-8 bytes, lines ended by CR LF.
#include "Console.h"

#include <string>
#include <windows.h>

namespace mkdist {

namespace {

class Win32Console final : public Console {
public:
    Win32Console() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {}

    void Out(std::string_view text) override { Write(out_, text); }
    void Err(std::string_view text) override { Write(err_, text); }
    bool StderrIsTerminal() const override { return IsConsole(err_); }

private:
    static bool IsConsole(HANDLE handle) {
        DWORD mode = 0;
        return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
    }

    static void Write(HANDLE handle, std::string_view text) {
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) {
            return;
        }
        if (IsConsole(handle)) {
            const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                 static_cast<int>(text.size()), nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(size), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                size);
            DWORD done = 0;
            WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
            return;
        }
        std::string bytes;
        bytes.reserve(text.size() + 8);
        for (char c : text) {
            if (c == '\n') {
                bytes += '\r';
            }
            bytes += c;
        }
        DWORD done = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    }

    HANDLE out_;
    HANDLE err_;
};

} // namespace

std::unique_ptr<Console> MakeSystemConsole() {
    return std::make_unique<Win32Console>();
}

} // namespace mkdist
