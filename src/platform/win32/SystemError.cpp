#include "platform/SystemError.h"

#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

std::string LastSystemErrorText() {
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) {
        return {};
    }
    wchar_t buffer[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return "error " + std::to_string(code);
    }
    return Narrow(text);
}

} // namespace platform
