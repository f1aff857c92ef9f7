// The uninstaller's start-up: the command line, then the run with the message
// dialogs or, with /S, without any window. The exit status tells how the run
// ended.
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "platform/CodePage.h"
#include "platform/Console.h"
#include "platform/LibrarySearch.h"
#include "profile/DiagnosticLog.h"
#include "uninstall/SilentUi.h"
#include "uninstall/UninstallCommandLine.h"
#include "uninstall/Uninstaller.h"
#include "uninstall/WindowUi.h"

#include <optional>
#include <string>
#include <windows.h>

namespace {

using uninstall::TUninstallStatus;

int BadCommandLine(std::string_view commandLine, const std::string& problem) {
    const std::string text = "dravelko: " + problem + ".";
    if (uninstall::AsksForSilence(commandLine)) {
        platform::WriteConsoleLine(text);
    } else {
        forms::Application application;
        forms::MessageDlg(text, forms::MsgKind::Error, {forms::MsgButton::Ok});
    }
    return static_cast<int>(TUninstallStatus::BadCommandLine);
}

} // namespace

// The system hands over the command line after the program's name as it was
// written, quotes and all: the log's path may come with or without them.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLineText, int) {
    // Before anything loads a DLL: none may come from the program's folder or
    // the current directory.
    platform::RestrictLibrarySearchToSystem();

    const std::wstring_view wide = commandLineText != nullptr ? commandLineText : L"";
    const std::string commandLine =
        platform::Utf16ToCp1251(std::u16string(wide.begin(), wide.end()));
    const auto parsed = uninstall::ParseUninstallCommandLine(commandLine);
    if (const auto* error = std::get_if<uninstall::TUninstallCommandLineError>(&parsed)) {
        return BadCommandLine(commandLine, error->message);
    }
    const uninstall::TUninstallOptions& options = std::get<uninstall::TUninstallOptions>(parsed);
    std::optional<setup::TDiagnosticLog> log;
    if (options.diagnosticLog) {
        log.emplace(*options.diagnosticLog);
        if (!log->IsOpen()) {
            return BadCommandLine(commandLine, "the log file \"" + *options.diagnosticLog +
                                                   "\" cannot be created");
        }
    } else {
        log.emplace();
    }

    TUninstallStatus status;
    if (options.silent) {
        uninstall::SilentUi ui(*log);
        status = uninstall::RunUninstall(options.logPath, ui, *log);
    } else {
        forms::Application application;
        uninstall::WindowUi ui;
        status = uninstall::RunUninstall(options.logPath, ui, *log);
    }
    log->Line("Exit status: " + std::to_string(static_cast<int>(status)));
    return static_cast<int>(status);
}
