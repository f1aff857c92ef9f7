#pragma once
// The exit status of the uninstaller, in every mode.

namespace uninstall {

enum class TUninstallStatus : int {
    Removed = 0,              // everything the log lists is gone, the log too
    RemovedWithRemaining = 1, // the report lists what remains
    NothingRemoved = 2,       // answered "Нет", or the log lists nothing
    BadLog = 3,               // the log is missing, unreadable or not an installation log
    BadCommandLine = 4,
};

} // namespace uninstall
