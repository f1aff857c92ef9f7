// Program start-up: the command line (/? shows the switches and ends), the
// diagnostic log, the program's own path (the files beside it must be
// reachable), then either the unattended installation (/S, no window at all)
// or the application with its main window (whose creation builds the setup
// profile and the other windows) and the message loop, which runs until the
// application is told to terminate. The exit status tells how the run ended.
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "platform/CommandLineText.h"
#include "platform/Console.h"
#include "platform/LibrarySearch.h"
#include "platform/SystemPaths.h"
#include "profile/CommandLine.h"
#include "profile/DiagnosticLog.h"
#include "profile/PathText.h"
#include "profile/SetupMessages.h"
#include "setup/MainWindow.h"
#include "setup/UnattendedInstall.h"

#include <optional>
#include <string>
#include <windows.h>

namespace {

int Finish(setup::TDiagnosticLog& log, setup::TExitStatus status) {
    log.Line("Exit status: " + std::to_string(static_cast<int>(status)));
    return static_cast<int>(status);
}

// What must be said before any window of the setup exists: on the console in
// a silent run, which never shows a window, else in a message box.
void Tell(bool silent, const std::string& text, forms::MsgKind kind) {
    if (silent) {
        platform::WriteConsoleLine(text);
        return;
    }
    forms::Application application;
    forms::MessageDlg(text, kind, {forms::MsgButton::Ok});
}

int BadCommandLine(bool silent, const std::string& problem) {
    Tell(silent, "setup: " + problem + ".", forms::MsgKind::Error);
    return static_cast<int>(setup::TExitStatus::BadCommandLine);
}

// /?: the switches on the console where there is one (started from cmd or
// PowerShell, or with its output captured); otherwise in a message box, but
// never in a silent run.
int ShowSwitches(bool silent) {
    const std::string text =
        setup::SwitchesText(setup::FileNamePart(platform::ExecutablePathAsNamed()));
    if (!platform::WriteConsoleLine(text) && !silent) {
        forms::Application application;
        forms::MessageDlg(text, forms::MsgKind::Information, {forms::MsgButton::Ok});
    }
    return static_cast<int>(setup::TExitStatus::Installed);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a DLL: none may come from the distribution's
    // folder or the current directory.
    platform::RestrictLibrarySearchToSystem();

    // The command line as the system keeps it: the last /D= takes the rest of
    // it as it stands.
    const auto parsed = setup::ParseCommandLine(platform::CommandLineText());
    if (const auto* error = std::get_if<setup::TCommandLineError>(&parsed)) {
        return BadCommandLine(error->silent, error->message);
    }
    const setup::TRunOptions& options = std::get<setup::TRunOptions>(parsed);
    if (options.showSwitches) {
        return ShowSwitches(options.silent);
    }
    std::optional<setup::TDiagnosticLog> log;
    if (options.logFile) {
        log.emplace(*options.logFile);
        if (!log->IsOpen()) {
            return BadCommandLine(options.silent,
                                  "the log file \"" + *options.logFile + "\" cannot be created");
        }
    } else {
        log.emplace();
    }

    // The archive and the settings file are opened through this path: a
    // folder whose name CP1251 cannot spell is given by its short name.
    const std::string exePath = platform::ExecutablePath();
    const std::string namedPath = platform::ExecutablePathAsNamed();
    if (exePath.empty()) {
        const std::string message = setup::UnusableProgramPathMessage(namedPath);
        log->Line(message);
        Tell(options.silent, message, forms::MsgKind::Error);
        return Finish(*log, setup::TExitStatus::NothingInstalled);
    }
    if (exePath != namedPath) {
        log->Line("Setup program " + namedPath + " reached by its folder's short name: " + exePath);
    }

    if (options.silent) {
        return Finish(*log, setup::RunUnattended(exePath, options, *log));
    }
    forms::Application application;
    auto& main = application.CreateForm<setup::TInstF1>(exePath, options, &*log);
    application.Run();
    return Finish(*log, main.ExitStatus());
}
