#pragma once
// Text for whoever started the program from a console (Windows only): a GUI
// program has no console of its own, so it writes to the standard output it
// was given, or else to the console of the process that started it.
#include <string_view>

namespace platform {

// Writes one line (CP1251; it may hold "\r\n" breaks) and a line break.
// False, with nothing written, when there is neither a standard output nor a
// parent console, or the writing fails.
bool WriteConsoleLine(std::string_view text);

} // namespace platform
