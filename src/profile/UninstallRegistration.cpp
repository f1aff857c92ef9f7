#include "profile/UninstallRegistration.h"

#include "profile/PathHash.h"

namespace setup {

std::string UninstallerPath(const TSetupProfile& profile) {
    return profile.SystemDir + "\\" + std::string(kUninstallerFile);
}

std::string UninstallKeyName(std::string_view logPath) {
    return "Dravelko-" + UpperCasePathHash(logPath);
}

std::string UninstallKeyPath(std::string_view logPath) {
    return std::string(kInstalledProgramsKey) + "\\" + UninstallKeyName(logPath);
}

std::string UninstallCommand(std::string_view uninstallerPath, std::string_view logPath) {
    return "\"" + std::string(uninstallerPath) + "\" \"" + std::string(logPath) + "\"";
}

} // namespace setup
