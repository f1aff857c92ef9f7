// Program start-up: the command line, then either the unattended installation
// (/S, no window at all) or the application with its main window (whose
// creation builds the setup profile and the other windows) and the message
// loop, which runs until the application is told to terminate. The exit
// status tells how the run ended.
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "platform/CodePage.h"
#include "platform/Console.h"
#include "platform/LibrarySearch.h"
#include "platform/SystemPaths.h"
#include "platform/TextCase.h"
#include "profile/CommandLine.h"
#include "profile/DiagnosticLog.h"
#include "setup/MainWindow.h"
#include "setup/UnattendedInstall.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The arguments after the program's name, in CP1251. A character the code
// page lacks becomes "?", which no switch or path accepts.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) {
        const std::wstring_view argument = __wargv[i];
        arguments.push_back(
            platform::Utf16ToCp1251(std::u16string(argument.begin(), argument.end())));
    }
    return arguments;
}

int Finish(setup::TDiagnosticLog& log, setup::TExitStatus status) {
    log.Line("Exit status: " + std::to_string(static_cast<int>(status)));
    return static_cast<int>(status);
}

int BadCommandLine(const std::vector<std::string>& arguments, const std::string& problem) {
    const std::string text = "setup: " + problem + ".";
    bool silent = false;
    for (const std::string& argument : arguments) {
        silent = silent || platform::SameTextCp1251(argument, "/S");
    }
    if (silent) {
        platform::WriteConsoleLine(text);
    } else {
        forms::Application application;
        forms::MessageDlg(text, forms::MsgKind::Error, {forms::MsgButton::Ok});
    }
    return static_cast<int>(setup::TExitStatus::BadCommandLine);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything loads a DLL: none may come from the distribution's
    // folder or the current directory.
    platform::RestrictLibrarySearchToSystem();

    const std::vector<std::string> arguments = Arguments();
    const auto parsed = setup::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<setup::TCommandLineError>(&parsed)) {
        return BadCommandLine(arguments, error->message);
    }
    const setup::TRunOptions& options = std::get<setup::TRunOptions>(parsed);
    std::optional<setup::TDiagnosticLog> log;
    if (options.logFile) {
        log.emplace(*options.logFile);
        if (!log->IsOpen()) {
            return BadCommandLine(arguments,
                                  "the log file \"" + *options.logFile + "\" cannot be created");
        }
    } else {
        log.emplace();
    }

    const std::string exePath = platform::ExecutablePath();
    if (options.silent) {
        return Finish(*log, setup::RunUnattended(exePath, options, *log));
    }
    forms::Application application;
    auto& main = application.CreateForm<setup::TInstF1>(exePath, options, &*log);
    application.Run();
    return Finish(*log, main.ExitStatus());
}
