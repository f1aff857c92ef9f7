#include "setup/TargetLock.h"

#include "platform/SystemPaths.h"
#include "platform/TextCase.h"

#include <cstdint>
#include <cstdio>

namespace setup {

namespace {

// FNV-1a, 64 bits: a path may be longer than a mutex name may be, and "\"
// may not appear in a name after its namespace. Two folders whose hashes
// meet would only keep one setup waiting for the other.
std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

std::string TargetMutexName(std::string_view installDir) {
    // With a "\" added, "D:" is the root and not the current directory of
    // drive D; the one the full path keeps is removed again, so that
    // "C:\QX4" and "C:\QX4\" meet.
    std::string full = platform::FullPathName(std::string(installDir) + "\\");
    while (!full.empty() && full.back() == '\\') {
        full.pop_back();
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a64(platform::UpperCaseCp1251(full))));
    // The global namespace, not the session's own ("Local\"): the setup runs
    // with administrator rights and writes into a folder every user of the
    // machine shares, so two administrators in different sessions (a second
    // log-on, remote desktop) must exclude each other too. A mutex needs no
    // privilege in this namespace. Anyone may create the name first; that
    // only keeps the setup from running, which it then says.
    return "Global\\MirvaleSetup.Target." + std::string(hash);
}

} // namespace setup
