#pragma once
// Writing the installation log that the uninstaller reads (its format:
// profile/InstallLogFormat.h). A later installation into the same directory
// extends the log instead of replacing it.
#include "profile/InstallLogFormat.h"
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// InstallDir + "\UNINST\" + UninstallLogName.
std::string InstallLogPath(const setup::TSetupProfile& profile);

// An earlier log extended by this run's list (header first): every path of the
// list that the log does not hold yet, compared without regard to letter
// case, is appended in order; the log's own header and lines stay as they are.
// A log without a header (empty, or a first line without "|") gets this
// run's header in front: the uninstaller takes its texts from the first line.
std::vector<std::string> MergeInstallLog(std::vector<std::string> existing,
                                         const std::vector<std::string>& uninstallList);

// Writes the run's list (header first) to logPath, merged with the log an
// earlier installation left there. The old log is replaced in one step, so a
// failure leaves it as it was. Raises EInstallError naming the file that
// could not be written (the log, or the new file beside it) and the cause.
void SaveInstallLog(const std::string& logPath, const std::vector<std::string>& uninstallList);

} // namespace engine
