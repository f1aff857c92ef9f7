#include "e2e/driver/Process.h"

#include "e2e/driver/Text.h"

#include <stdexcept>

namespace e2e {

Process Process::Start(const std::string& program, const std::string& workingDirectory,
                       const std::string& arguments, StandardHandles handles) {
    std::wstring commandLine = L"\"" + Wide(program) + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + Wide(arguments);
    }
    const std::wstring directory = Wide(workingDirectory);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (handles == StandardHandles::None) {
        // The handles given are null.
        startup.dwFlags = STARTF_USESTDHANDLES;
    }
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, directory.empty() ? nullptr : directory.c_str(), &startup,
                        &info)) {
        throw std::runtime_error("cannot start " + program + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    UniqueHandle thread(info.hThread);
    return Process(UniqueHandle(info.hProcess), info.dwProcessId);
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Terminate();
        process_ = std::move(other.process_);
        id_ = other.id_;
    }
    return *this;
}

Process::~Process() {
    Terminate();
}

bool Process::Running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(Milliseconds timeout) const {
    if (!process_ ||
        WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

void Process::Terminate() {
    if (Running()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

} // namespace e2e
