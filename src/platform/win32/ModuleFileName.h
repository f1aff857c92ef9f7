#pragma once
// The running program's own path in UTF-16, as the system loaded it, for
// callers that keep paths the system's way (the tools' std::filesystem paths)
// as well as for the platform's CP1251 executable paths.
#include <string>

namespace platform {

// The full path of the running executable; empty when the system cannot say.
std::wstring ModuleFileName();

} // namespace platform
