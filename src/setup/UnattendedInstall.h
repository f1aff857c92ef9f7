#pragma once
// An installation without any window (/S): the checks of the install
// button, the components as the settings preselect them, and the engine
// with every question answered as a person who wants the installation to
// complete would: a file in use is retried for up to ten seconds and then
// left as it is, as "Далее" leaves it. What a window would show goes to the
// console and to the diagnostic log.
#include "profile/CommandLine.h"
#include "profile/DiagnosticLog.h"

#include <chrono>
#include <string>

namespace setup {

// How long a file that is in use is retried before it is left as it is.
inline constexpr std::chrono::seconds kUnattendedRetryTime{10};

TExitStatus RunUnattended(const std::string& exePath, const TRunOptions& options,
                          TDiagnosticLog& log);

} // namespace setup
