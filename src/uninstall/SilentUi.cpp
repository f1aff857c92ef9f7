#include "uninstall/SilentUi.h"

#include "platform/Console.h"

#include <thread>

namespace uninstall {

bool SilentUi::Confirm(const std::string& title, const std::string& question) {
    log_.Line(title + ": " + question + " Taken as Yes (/S)");
    return true;
}

// Each file in use gets its own few seconds, tried twice a second.
bool SilentUi::AskRetry(const std::string& text) {
    const auto now = std::chrono::steady_clock::now();
    if (text != retrying_) {
        retrying_ = text;
        retryStart_ = now;
    }
    if (now - retryStart_ >= kSilentRetryTime) {
        log_.Line("Still in use after " + std::to_string(kSilentRetryTime.count()) +
                  " seconds: left as it is");
        retrying_.clear();
        return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
}

void SilentUi::ShowReport(const std::string& text) {
    platform::WriteConsoleLine(text);
}

void SilentUi::ShowError(const std::string& text) {
    platform::WriteConsoleLine(text);
}

} // namespace uninstall
