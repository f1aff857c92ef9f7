#pragma once
// The uninstaller's windows: the question under the log's title, the retry
// question, the report and the errors, as the program's message dialogs.
#include "uninstall/UninstallUi.h"

namespace uninstall {

class WindowUi : public UninstallUi {
public:
    bool Confirm(const std::string& title, const std::string& question) override;
    bool AskRetry(const std::string& text) override;
    void ShowReport(const std::string& text) override;
    void ShowError(const std::string& text) override;
};

} // namespace uninstall
