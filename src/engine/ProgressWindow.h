#pragma once
// The progress window (InstF3): a borderless strip below the main window with
// a status line and a progress bar, and the zip component that extracts the
// archives. The installation engine runs from its activation, once per
// showing; the window cannot be closed by the user, only by the engine ending
// the application, and the user's session cannot end while the engine runs
// (forms/SessionEnd.h).
#include "engine/EngineUi.h"
#include "engine/FormsUnzipHost.h"
#include "engine/InstallEngine.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "profile/SetupProfile.h"
#include "unzip/ZipExtractor.h"

#include <functional>

namespace engine {

class TInstF3 : public forms::Form, private EngineUi {
public:
    explicit TInstF3(setup::TSetupProfile& profile);

    // The work done when the window is first activated after being shown. By
    // default, the installation.
    using Engine = std::function<void(TInstF3&)>;
    void SetEngine(Engine engine) { engine_ = std::move(engine); }

    setup::TSetupProfile& Profile() { return profile_; }
    // The installation's steps also go to this log.
    void SetDiagnosticLog(setup::TDiagnosticLog& log) { log_ = &log; }
    // How the installation shown in this window ended.
    TInstallOutcome Outcome() const { return outcome_; }
    // What the engine asks of the window and of the user.
    EngineUi& Ui() { return *this; }

    forms::Panel Panel1;
    forms::Label Label1;
    forms::ProgressBar ProgressBar1;
    TFormsUnzipHost UnzipHost;
    TZipExtractor ZipExtractor1;

private:
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void Install();

    void SetStatus(const std::string& text) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int position) override;
    void ProcessMessages() override;
    bool AskRetry(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowReport(const std::string& text) override;
    void HideWindow() override;
    void StartProgram(const std::string& file, const std::string& parameters,
                      const std::string& directory) override;
    void EndApplication() override;

    setup::TSetupProfile& profile_;
    Engine engine_;
    bool running_ = false;
    setup::TDiagnosticLog* log_ = nullptr;
    TInstallOutcome outcome_ = TInstallOutcome::NotRun;
};

} // namespace engine
