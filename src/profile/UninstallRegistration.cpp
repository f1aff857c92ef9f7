#include "profile/UninstallRegistration.h"

#include "platform/TextCase.h"

#include <cstdint>

namespace setup {

std::string UninstallerPath(const TSetupProfile& profile) {
    return profile.SystemDir + "\\" + std::string(kUninstallerFile);
}

std::string UninstallKeyName(std::string_view logPath) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : platform::UpperCaseCp1251(logPath)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3u;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name = "Dravelko-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += kDigits[(hash >> shift) & 0xF];
    }
    return name;
}

std::string UninstallKeyPath(std::string_view logPath) {
    return std::string(kInstalledProgramsKey) + "\\" + UninstallKeyName(logPath);
}

std::string UninstallCommand(std::string_view uninstallerPath, std::string_view logPath) {
    return "\"" + std::string(uninstallerPath) + "\" \"" + std::string(logPath) + "\"";
}

} // namespace setup
