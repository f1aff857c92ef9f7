#include "profile/ProgramFilesDir.h"

#include "platform/Files.h"
#include "platform/Registry.h"

namespace setup {

std::string FindProgramFilesDir(const ProgramFilesQueries& queries) {
    std::string found = queries.registryValue();
    if (!found.empty()) {
        return found;
    }
    for (char drive = 'C'; drive <= 'Z'; ++drive) {
        for (const char* folder : {":\\Program Files (x86)", ":\\Program Files"}) {
            const std::string dir = drive + std::string(folder);
            if (queries.dirExists(dir + "\\")) {
                return dir;
            }
        }
    }
    for (char drive = 'C'; drive <= 'Z'; ++drive) {
        if (queries.dirExists(drive + std::string(":\\"))) {
            return drive + std::string(":");
        }
    }
    return {};
}

std::string FindProgramFilesDir() {
    return FindProgramFilesDir({[] {
                                    return platform::ReadRegistryString(
                                               platform::RegistryRoot::LocalMachine,
                                               "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                               "ProgramFilesDir", platform::RegistryAccess::Full)
                                        .value_or(std::string());
                                },
                                [](const std::string& dir) { return platform::DirExists(dir); }});
}

} // namespace setup
