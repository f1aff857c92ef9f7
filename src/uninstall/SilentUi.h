#pragma once
// The uninstaller without any window (/S): the question is taken as "Да", a
// file in use is retried for a few seconds and then left as it is, as "Далее"
// leaves it; the report and errors go to the console and the diagnostic log.
#include "profile/DiagnosticLog.h"
#include "uninstall/UninstallUi.h"

#include <chrono>
#include <string>

namespace uninstall {

// How long a file that is in use is retried before it is left as it is.
inline constexpr std::chrono::seconds kSilentRetryTime{5};

class SilentUi : public UninstallUi {
public:
    explicit SilentUi(setup::TDiagnosticLog& log) : log_(log) {}

    bool Confirm(const std::string& title, const std::string& question) override;
    bool AskRetry(const std::string& text) override;
    void ShowReport(const std::string& text) override;
    void ShowError(const std::string& text) override;

private:
    setup::TDiagnosticLog& log_;
    std::string retrying_;
    std::chrono::steady_clock::time_point retryStart_;
};

} // namespace uninstall
