#pragma once
// The zip component's way to the user inside setup.exe: its message boxes are
// the program's own message dialogs with the component's English captions,
// its file-open dialog is the system's, its directory chooser is the
// program's own, and the cursor and message processing are the framework's.
#include "forms/WaitCursor.h"
#include "unzip/UnzipHost.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TFormsUnzipHost : public TUnzipHost {
public:
    TFormsUnzipHost() = default;

    // The answer is always one of the box's buttons: anything else (the close
    // box of a Yes/No dialog, say) counts as its cancelling one.
    TBoxAnswer ShowMessageBox(TBoxKind kind, std::string_view caption, std::string_view text,
                              TBoxButtons buttons) override;

    // Handles the pending messages, at most once in kMessageInterval. Does
    // nothing while no application object exists.
    void ProcessMessages() override;
    static constexpr std::chrono::milliseconds kMessageInterval{20};

    // A state, not a count: one false ends any number of trues.
    void SetWaitCursor(bool wait) override;

    std::optional<std::string> OpenFileDialog(std::string_view title, std::string_view filter,
                                              std::string_view initialDir) override;

    // The chooser asks before it accepts a directory that does not exist;
    // such a directory is then created here with its parents. When that
    // fails the user is told and nothing is chosen.
    std::optional<std::string> ChooseDirectory(std::string_view startDir) override;

private:
    std::optional<forms::WaitCursor> waitCursor_;
    std::optional<std::chrono::steady_clock::time_point> lastProcessed_;
};

} // namespace engine
