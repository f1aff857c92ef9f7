#pragma once
// The uninstaller's own texts; the title, the question and the report's
// sentences come from the log's header. Every text is CP1251; "\r\n" breaks a
// line.
#include "profile/InstallLogFormat.h"
#include "uninstall/UninstallLog.h"

#include <string>
#include <string_view>
#include <vector>

namespace uninstall {

// The error box for a log that is refused; systemReason is the system's words
// for why it could not be read (may be empty).
std::string BadLogMessage(TLogProblem problem, std::string_view logPath,
                          std::string_view systemReason = {});

// The question for a file that a running program holds ("Повтор" or "Далее").
std::string RemovalInUseMessage(std::string_view path);

// The report: the done text when nothing remains, otherwise the heading and
// the remaining paths, one a line.
std::string UninstallReport(const setup::TUninstallTexts& texts,
                            const std::vector<std::string>& remaining);

} // namespace uninstall
