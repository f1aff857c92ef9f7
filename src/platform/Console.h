#pragma once
// Text for whoever started the program from a console (Windows only): a GUI
// program has no console of its own, so it writes to the standard output it
// was given, or else to the console of the process that started it.
#include <string_view>

namespace platform {

// Writes one line (CP1251) and a line break. Does nothing when there is
// neither a standard output nor a parent console.
void WriteConsoleLine(std::string_view text);

} // namespace platform
