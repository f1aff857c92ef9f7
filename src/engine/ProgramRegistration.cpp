#include "engine/ProgramRegistration.h"

#include "platform/Errors.h"
#include "platform/FileStream.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "profile/InstallLogFormat.h"
#include "profile/UninstallRegistration.h"

namespace engine {

namespace {

constexpr std::string_view kMachine = "HKEY_LOCAL_MACHINE\\";

bool WriteValue(const std::string& key, const TRegistrationValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
        return platform::WriteRegistryString(platform::RegistryRoot::LocalMachine, key, value.name,
                                             *text);
    }
    return platform::WriteRegistryDword(platform::RegistryRoot::LocalMachine, key, value.name,
                                        std::get<std::uint32_t>(value.data));
}

} // namespace

std::vector<TRegistrationValue> RegistrationValues(const setup::TSetupProfile& profile,
                                                   const std::string& logPath,
                                                   std::uint32_t estimatedSizeKb) {
    const std::string uninstaller = setup::UninstallerPath(profile);
    const std::string command = setup::UninstallCommand(uninstaller, logPath);
    return {
        {"DisplayName", profile.ProductName},
        {"Publisher", profile.Publisher},
        {"DisplayVersion", profile.ProductVersion},
        {"InstallLocation", profile.InstallDir},
        {"DisplayIcon", uninstaller + ",0"},
        {"UninstallString", command},
        {"QuietUninstallString", command + " /S"},
        {"EstimatedSize", estimatedSizeKb},
        {"NoModify", std::uint32_t{1}},
        {"NoRepair", std::uint32_t{1}},
    };
}

std::uint32_t EstimatedSizeKb(const std::string& logPath) {
    const std::vector<std::string> lines =
        setup::SplitLines(platform::ReadFileBytes(logPath).value_or(std::string()));
    std::uint64_t bytes = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!platform::FileExists(lines[i])) {
            continue;
        }
        try {
            platform::FileStream file(lines[i], platform::kOpenRead | platform::kShareDenyNone);
            bytes += static_cast<std::uint64_t>(file.Size());
        } catch (const EGeneralError&) {
            // A file that cannot be opened counts for nothing.
        }
    }
    const std::uint64_t kb = (bytes + 1023) / 1024;
    return kb > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kb);
}

void RegisterInstalledProgram(const setup::TSetupProfile& profile, const std::string& logPath,
                              setup::TDiagnosticLog& log) {
    const std::string uninstaller = setup::UninstallerPath(profile);
    if (!platform::FileExists(uninstaller)) {
        log.Line("Not listed among the installed programs: the uninstaller " + uninstaller +
                 " is missing");
        return;
    }
    const std::string key = setup::UninstallKeyPath(logPath);
    for (const TRegistrationValue& value :
         RegistrationValues(profile, logPath, EstimatedSizeKb(logPath))) {
        if (!WriteValue(key, value)) {
            // Half a key would show a broken entry in the list.
            platform::DeleteRegistryTree(platform::RegistryRoot::LocalMachine, key);
            log.Line("Not listed among the installed programs: the value " + value.name + " of " +
                     std::string(kMachine) + key + " could not be written");
            return;
        }
    }
    log.Line("Listed among the installed programs: " + std::string(kMachine) + key);
}

} // namespace engine
