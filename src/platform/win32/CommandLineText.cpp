#include "platform/CommandLineText.h"

#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

std::string CommandLineText() {
    return Narrow(GetCommandLineW());
}

} // namespace platform
