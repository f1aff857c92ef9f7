#pragma once
// What the installation engine needs of its window and of the user: the
// status line and the progress bar, the few questions and messages of a run,
// and the end of the program. The progress window supplies it; tests supply
// their own.
#include <string>

namespace engine {

class EngineUi {
public:
    virtual ~EngineUi() = default;

    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void SetProgress(int position) = 0;
    // Lets the window repaint and the user's input be handled.
    virtual void ProcessMessages() = 0;

    // A file cannot be replaced: the warning with "Повтор" and "Далее". True
    // for another try.
    virtual bool AskRetry(const std::string& text) = 0;
    // The error that ends a run which cannot go on ("OK" only).
    virtual void ShowError(const std::string& text) = 0;
    // The final report ("OK" only).
    virtual void ShowReport(const std::string& text) = 0;

    // Hides the progress window before the final report.
    virtual void HideWindow() = 0;
    // Starts the installed program through the shell, without waiting.
    virtual void StartProgram(const std::string& file, const std::string& parameters,
                              const std::string& directory) = 0;
    // Ends the application: the run is over.
    virtual void EndApplication() = 0;

protected:
    EngineUi() = default;
    EngineUi(const EngineUi&) = default;
    EngineUi& operator=(const EngineUi&) = default;
};

} // namespace engine
