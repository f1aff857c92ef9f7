#include "TempDir.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SystemError.h"

#include <chrono>
#include <cstdint>

namespace zipextract {

namespace {

// The next number of a sequence that differs from run to run (splitmix64): a
// name that is taken is skipped, so the numbers need not be unpredictable,
// only unlikely to meet another run's.
std::uint64_t NextNumber(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Removes what dir holds, then dir. A link is removed itself and never
// entered; a read-only file is made writable first. What cannot be removed
// stays: the scratch folder is the user's own temporary folder's business
// then.
void RemoveFolder(const std::string& dir) {
    for (const platform::DirEntry& entry : platform::ListDir(dir)) {
        const std::string path = dir + "\\" + entry.name;
        if ((entry.attributes & platform::kAttrReparsePoint) != 0) {
            platform::RemoveLink(path);
        } else if ((entry.attributes & platform::kAttrDirectory) != 0) {
            RemoveFolder(path);
        } else {
            if ((entry.attributes & platform::kAttrReadOnly) != 0) {
                platform::SetFileAttrs(path, entry.attributes & ~platform::kAttrReadOnly);
            }
            platform::EraseFile(path);
        }
    }
    platform::RemoveEmptyDir(dir);
}

} // namespace

TempDir::TempDir() {
    const std::string base = platform::TempFolder();
    if (base.empty() || !platform::DirExists(base)) {
        throw EGeneralError("Cannot find the temporary folder" +
                            (base.empty() ? std::string() : " " + base));
    }
    std::uint64_t state =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
    // A root (C:\ on Windows, / elsewhere) already ends in the separator.
    const std::string folder = base.ends_with('\\') ? base : base + "\\";
    std::string reason;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            folder + "zipextract-" + std::to_string(NextNumber(state) % 1000000000);
        if (platform::MakeDir(candidate)) {
            path_ = candidate;
            return;
        }
        // A name that is taken is passed over; any other failure ends the
        // search.
        reason = platform::LastSystemErrorText();
        if (!platform::GetFileAttrs(candidate)) {
            break;
        }
    }
    throw EGeneralError("Cannot create a temporary directory in " + base +
                        (reason.empty() ? std::string() : ": " + reason));
}

TempDir::~TempDir() {
    RemoveFolder(path_);
}

} // namespace zipextract
