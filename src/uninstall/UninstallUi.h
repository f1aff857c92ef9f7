#pragma once
// What the uninstaller needs of the user: the question before anything is
// removed, the retry question for a file in use, the report and the error
// that refuses a log. The window (WindowUi.h) and the silent run
// (SilentUi.h) supply it; tests supply their own.
#include <string>

namespace uninstall {

class UninstallUi {
public:
    virtual ~UninstallUi() = default;

    // The log's question under the log's title ("Да" or "Нет"). True for "Да".
    virtual bool Confirm(const std::string& title, const std::string& question) = 0;
    // A file cannot be removed: the warning with "Повтор" and "Далее". True
    // for another try.
    virtual bool AskRetry(const std::string& text) = 0;
    // The report at the end ("OK" only).
    virtual void ShowReport(const std::string& text) = 0;
    // The error that refuses the log ("OK" only).
    virtual void ShowError(const std::string& text) = 0;

protected:
    UninstallUi() = default;
    UninstallUi(const UninstallUi&) = default;
    UninstallUi& operator=(const UninstallUi&) = default;
};

} // namespace uninstall
