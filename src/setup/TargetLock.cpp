#include "setup/TargetLock.h"

#include "platform/SystemPaths.h"
#include "profile/PathHash.h"

namespace setup {

std::string TargetMutexName(std::string_view installDir) {
    // With a "\" added, "D:" is the root and not the current directory of
    // drive D; the one the full path keeps is removed again, so that
    // "C:\QX4" and "C:\QX4\" meet.
    std::string full = platform::FullPathName(std::string(installDir) + "\\");
    while (!full.empty() && full.back() == '\\') {
        full.pop_back();
    }
    // A hash: a path may be longer than a mutex name may be, and "\" may not
    // appear in a name after its namespace. Two folders whose hashes meet
    // would only keep one setup waiting for the other.
    // The global namespace, not the session's own ("Local\"): the setup runs
    // with administrator rights and writes into a folder every user of the
    // machine shares, so two administrators in different sessions (a second
    // log-on, remote desktop) must exclude each other too. A mutex needs no
    // privilege in this namespace. Anyone may create the name first; that
    // only keeps the setup from running, which it then says.
    return "Global\\MirvaleSetup.Target." + UpperCasePathHash(full);
}

} // namespace setup
