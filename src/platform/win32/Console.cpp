#include "platform/Console.h"

#include "platform/CodePage.h"
#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE Output() {
    static const HANDLE output = [] {
        HANDLE standard = GetStdHandle(STD_OUTPUT_HANDLE);
        if (standard != nullptr && standard != INVALID_HANDLE_VALUE) {
            return standard;
        }
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return INVALID_HANDLE_VALUE;
        }
        // Kept open for the rest of the program's life.
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return output;
}

} // namespace

bool WriteConsoleLine(std::string_view text) {
    const HANDLE output = Output();
    if (output == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        const std::wstring wide = Wide(text) + L"\r\n";
        DWORD written = 0;
        return WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != FALSE;
    }
    // A pipe or a file: UTF-8, which every tool reading it understands.
    const std::string bytes = Cp1251ToUtf8(text) + "\r\n";
    DWORD written = 0;
    return WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
           FALSE;
}

} // namespace platform
