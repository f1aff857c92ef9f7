#pragma once
// The installation log that the uninstaller reads: a header line with its four
// texts, then one absolute path a line, CP1251 with "\r\n" after every line.
// A later installation into the same directory extends the log instead of
// replacing it.
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The uninstaller's header: title, question, text after a complete removal and
// heading of what remains, each followed by "|".
std::string UninstallHeader(const setup::TSetupProfile& profile);

// InstallDir + "\UNINST\" + UninstallLogName.
std::string InstallLogPath(const setup::TSetupProfile& profile);

// The lines of a text: split at "\r\n", "\r" or "\n"; a break at the very end
// does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by "\r\n".
std::string JoinLines(const std::vector<std::string>& lines);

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
