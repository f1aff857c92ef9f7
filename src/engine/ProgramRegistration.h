#pragma once
// The installed product in the system's list of installed programs: at the end
// of a successful installation, once the installation log is saved, and only
// when the uninstaller is in the system directory, the setup writes the
// product's key below HKEY_LOCAL_MACHINE (its name made from the log's path:
// profile/UninstallRegistration.h). The uninstaller removes the key once it
// has removed everything. A failure is a line in the diagnostic log and
// nothing more: the installation stands, and its report does not change.
#include "profile/DiagnosticLog.h"
#include "profile/SetupProfile.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One value of the key: a string or a 32-bit number.
struct TRegistrationValue {
    std::string name;
    std::variant<std::string, std::uint32_t> data;

    bool operator==(const TRegistrationValue&) const = default;
};

// The values, in the order they are written: DisplayName, Publisher,
// DisplayVersion, InstallLocation, DisplayIcon, UninstallString (the
// uninstall shortcut's command), QuietUninstallString (the same with "/S"),
// EstimatedSize (in KB), NoModify and NoRepair (both 1).
std::vector<TRegistrationValue> RegistrationValues(const setup::TSetupProfile& profile,
                                                   const std::string& logPath,
                                                   std::uint32_t estimatedSizeKb);

// The size of the files the log lists, in KB rounded up: what removing the
// product frees.
std::uint32_t EstimatedSizeKb(const std::string& logPath);

// Writes the key of the product installed with the log at logPath, when the
// uninstaller is there; says in the diagnostic log what happened.
void RegisterInstalledProgram(const setup::TSetupProfile& profile, const std::string& logPath,
                              setup::TDiagnosticLog& log);

} // namespace engine
