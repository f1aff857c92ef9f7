#include "setup/UnattendedInstall.h"

#include "engine/EngineUi.h"
#include "engine/InstallEngine.h"
#include "platform/Console.h"
#include "profile/SetupMessages.h"
#include "setup/InstallDriver.h"
#include "unzip/ZipExtractor.h"

#include <thread>

namespace setup {

namespace {

// Says what a window would have shown: on the console and in the log.
void Say(TDiagnosticLog& log, const std::string& text) {
    platform::WriteConsoleLine(text);
    log.Line(text);
}

class UnattendedEngineUi : public engine::EngineUi {
public:
    explicit UnattendedEngineUi(TDiagnosticLog& log) : log_(log) {}

    void SetStatus(const std::string& text) override { log_.Line(text); }
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    void ProcessMessages() override {}

    // Each file in use gets its own ten seconds, tried twice a second.
    bool AskRetry(const std::string& text) override {
        const auto now = std::chrono::steady_clock::now();
        if (text != retrying_) {
            retrying_ = text;
            retryStart_ = now;
        }
        if (now - retryStart_ >= kUnattendedRetryTime) {
            log_.Line("Still in use after " + std::to_string(kUnattendedRetryTime.count()) +
                      " seconds: left as it is");
            retrying_.clear();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return true;
    }
    void ShowError(const std::string& text) override { Say(log_, text); }
    void ShowReport(const std::string& text) override { Say(log_, text); }
    void HideWindow() override {}
    // Nobody is there to use the program.
    void StartProgram(const std::string& file, const std::string&, const std::string&) override {
        log_.Line("Not started in a silent installation: " + file);
    }
    void EndApplication() override {}

private:
    TDiagnosticLog& log_;
    std::string retrying_;
    std::chrono::steady_clock::time_point retryStart_;
};

class UnattendedDriverUi : public InstallDriverUi {
public:
    UnattendedDriverUi(TSetupProfile& profile, std::string exePath, std::string target,
                       TDiagnosticLog& log)
        : profile_(profile), exePath_(std::move(exePath)), target_(std::move(target)), log_(log),
          marks_(InitialComponentMarks(profile)) {}

    std::string TargetText() override { return target_; }
    void ShowMessage(MessageKind, const std::string& text) override { Say(log_, text); }
    bool IsComponentChecked(int item) override { return marks_[static_cast<std::size_t>(item)]; }
    void SetComponentChecked(int item, bool checked) override {
        marks_[static_cast<std::size_t>(item)] = checked;
    }
    bool ShowChooser() override { return true; }
    void StartProgress(const std::string& statusLine) override {
        log_.Line(statusLine);
        TZipExtractor extractor;
        engine::SetUpExtractor(extractor);
        UnattendedEngineUi ui(log_);
        engine::TInstallEngine installation(profile_, extractor, ui, exePath_);
        installation.SetDiagnosticLog(log_);
        installation.Run();
        outcome_ = installation.Outcome();
    }

    engine::TInstallOutcome Outcome() const { return outcome_; }

private:
    TSetupProfile& profile_;
    std::string exePath_;
    std::string target_;
    TDiagnosticLog& log_;
    std::vector<bool> marks_;
    engine::TInstallOutcome outcome_ = engine::TInstallOutcome::NotRun;
};

} // namespace

TExitStatus RunUnattended(const std::string& exePath, const TRunOptions& options,
                          TDiagnosticLog& log) {
    log.Line("Silent installation by " + exePath);
    TSetupProfile profile = BuildSetupProfile(exePath);
    LogProfile(profile, log);
    if (const std::optional<int> missing = FirstMissingArchiveVolume(profile)) {
        Say(log, MissingArchiveMessage(profile, *missing));
        return TExitStatus::NothingInstalled;
    }
    const std::string target = options.targetDir.value_or(DefaultTargetText(profile));
    log.Line("Target: " + target);
    UnattendedDriverUi ui(profile, exePath, target, log);
    const InstallDriverResult checks = RunInstallDriver(profile, ui);
    if (checks != InstallDriverResult::Started) {
        log.Line("Nothing was installed");
        return TExitStatus::NothingInstalled;
    }
    return engine::ExitStatusOf(ui.Outcome());
}

} // namespace setup
