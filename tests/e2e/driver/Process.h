#pragma once
// A program started by the driver. A process still running when its owner goes
// away is terminated, so a failed scenario never leaves a program behind.
#include "e2e/driver/Handles.h"
#include "e2e/driver/Wait.h"

#include <optional>
#include <string>

namespace e2e {

// The standard handles a started program gets.
enum class StandardHandles {
    Inherited, // what the system hands down from the driver (Wine hands down its output)
    None,      // none, as a program started from Explorer has
};

class Process {
public:
    // Starts the program with the given working directory; the command line is
    // the quoted program path followed by arguments (may be empty). Throws
    // std::runtime_error when the program cannot be started.
    static Process Start(const std::string& program, const std::string& workingDirectory,
                         const std::string& arguments = {},
                         StandardHandles handles = StandardHandles::Inherited);

    Process(Process&&) noexcept = default;
    Process& operator=(Process&&) noexcept;
    ~Process();

    DWORD Id() const { return id_; }
    bool Running() const;
    // The exit code once the process has ended within the timeout.
    std::optional<DWORD> WaitForExit(Milliseconds timeout) const;
    void Terminate();
    // Lets the program run on after this object is gone.
    void Release() { process_.reset(); }

private:
    Process(UniqueHandle process, DWORD id) : process_(std::move(process)), id_(id) {}

    UniqueHandle process_;
    DWORD id_ = 0;
};

} // namespace e2e
