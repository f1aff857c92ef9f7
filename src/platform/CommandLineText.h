#pragma once
// The command line the program was started with (Windows only).
#include <string>

namespace platform {

// The whole command line as the system keeps it, the program's name first,
// with nothing taken apart or unquoted (GetCommandLineW), in CP1251; each
// character CP1251 lacks becomes "?".
std::string CommandLineText();

} // namespace platform
