// The profile's paths and settings in the diagnostic log; apart from the log
// itself, so that a program that keeps a log without a setup profile (the
// uninstaller) does not carry the profile's construction.
#include "profile/DiagnosticLog.h"
#include "profile/SetupProfile.h"

namespace setup {

void LogProfile(const TSetupProfile& p, TDiagnosticLog& log) {
    const auto text = [&](std::string_view name, const std::string& value) {
        log.Line(std::string(name) + ": " + value);
    };
    const auto flag = [&](std::string_view name, bool value) {
        log.Line(std::string(name) + ": " + (value ? "1" : "0"));
    };
    text("Setup folder", p.StartDir);
    for (int n = 1; n <= p.ArchiveCount; ++n) {
        text("Archive", ArchiveVolumePath(p, n));
    }
    text("Program Files", p.ProgramFilesDir);
    text("System directory", p.SystemDir);
    text("Start menu programs", p.ProgramsDir);
    text("Desktop", p.DesktopDir);
    text("Settings [Main] InstallDir", p.IniInstallDir);
    flag("Settings [Main] AutoRun", p.AutoRun);
    flag("Settings [Main] SelectDialog", p.SelectDialog);
    flag("Settings [Main] FinalMessage", p.FinalMessage);
    flag("Settings [Links] StartMenu", p.StartMenu);
    flag("Settings [Links] Desktop", p.Desktop);
    flag("Settings [Setup] Run", p.Run);
    text("Settings [Setup] Params", p.Params);
    for (int i = 0; i < p.ExcludeDirCount; ++i) {
        text("Settings [ExcludeDir] " + std::to_string(i + 1),
             p.ExcludeDirs[static_cast<std::size_t>(i)]);
    }
}

} // namespace setup
