// The program's own path on Windows, as the system loaded it.
#include "ProgramFolder.h"

#include "platform/win32/ModuleFileName.h"

#include <string>

namespace mkdist {

std::filesystem::path ProgramFolder() {
    const std::wstring path = platform::ModuleFileName();
    if (path.empty()) {
        return {};
    }
    return std::filesystem::path(path).parent_path();
}

} // namespace mkdist
