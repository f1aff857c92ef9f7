#pragma once
// Writing to a standard stream on Windows, as the command-line tools do: a
// console gets UTF-16 through the wide console API (Cyrillic comes out right
// whatever the console's code page); a file or pipe gets the UTF-8 bytes with
// each line ended by CR LF.
#include <string_view>
#include <windows.h>

namespace tools {

// Whether the handle is a console (a stream that is not redirected).
bool IsConsole(HANDLE handle);

// Writes UTF-8 text; nothing for a missing handle.
void WriteUtf8(HANDLE handle, std::string_view text);

} // namespace tools
