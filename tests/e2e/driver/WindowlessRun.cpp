#include "e2e/driver/WindowlessRun.h"

#include "e2e/driver/Handles.h"
#include "e2e/driver/Windows.h"

#include <chrono>

namespace e2e {

WindowlessRun RunWatchingForWindows(std::wstring commandLine, const std::wstring& workingDirectory,
                                    const std::wstring& outputFile, Milliseconds timeout) {
    WindowlessRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const UniqueHandle output(CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          &inherit, CREATE_ALWAYS, 0, nullptr));
    if (output.get() == INVALID_HANDLE_VALUE) {
        return run;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup,
                        &info)) {
        return run;
    }
    run.started = true;
    const UniqueHandle process(info.hProcess);
    const UniqueHandle thread(info.hThread);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (WaitForSingleObject(process.get(), 20) == WAIT_TIMEOUT) {
        run.windowSeen = run.windowSeen || !TopLevelWindows(info.dwProcessId).empty();
        if (!run.timedOut && std::chrono::steady_clock::now() > deadline) {
            TerminateProcess(process.get(), 99);
            run.timedOut = true;
        }
    }
    GetExitCodeProcess(process.get(), &run.exitCode);
    return run;
}

} // namespace e2e
