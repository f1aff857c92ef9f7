#include "profile/DiagnosticLog.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileStream.h"
#include "profile/SetupProfile.h"

#include <chrono>
#include <ctime>

namespace setup {

namespace {

// The local time of day as "HH:MM:SS.mmm".
std::string TimeOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

TDiagnosticLog::TDiagnosticLog() = default;

TDiagnosticLog::TDiagnosticLog(std::string_view path) {
    try {
        file_ = std::make_unique<platform::FileStream>(path, platform::kOpenCreate);
    } catch (const EGeneralError&) {
        file_.reset();
    }
}

TDiagnosticLog::~TDiagnosticLog() = default;

TDiagnosticLog& TDiagnosticLog::None() {
    static TDiagnosticLog none;
    return none;
}

void TDiagnosticLog::Line(std::string_view text) {
    if (!file_) {
        return;
    }
    std::string line = TimeOfDay() + " ";
    // Continuation lines of a multi-line text are indented under the first.
    for (std::size_t from = 0;;) {
        const auto end = text.find("\r\n", from);
        line += platform::Cp1251ToUtf8(text.substr(from, end - from));
        line += "\r\n";
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 2;
        line += "             ";
    }
    file_->Write(line.data(), static_cast<std::int32_t>(line.size()));
}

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
