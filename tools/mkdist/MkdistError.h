#pragma once
// What stops a build of a distribution: one sentence (UTF-8) that names the
// file or folder at fault. The run reports it and ends with status 1.
#include <functional>
#include <stdexcept>
#include <string>

namespace mkdist {

class MkdistError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build was stopped from outside (Ctrl-C, SIGTERM): it ends at its next
// step, cleaning up as after an error.
class BuildInterrupted : public MkdistError {
public:
    BuildInterrupted() : MkdistError("interrupted") {}
};

// Asked at every step of a build; true once the build is to stop. Empty: it
// never is.
using InterruptedFn = std::function<bool()>;

inline void StopIfInterrupted(const InterruptedFn& interrupted) {
    if (interrupted && interrupted()) {
        throw BuildInterrupted();
    }
}

} // namespace mkdist
