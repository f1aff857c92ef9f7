#include "engine/ProgressWindow.h"

#include "engine/InstallEngine.h"
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "forms/Dpi.h"
#include "forms/SessionEnd.h"
#include "platform/ShellExecute.h"
#include "platform/SystemPaths.h"
#include "profile/RussianText.h"

namespace engine {

TInstF3::TInstF3(setup::TSetupProfile& profile)
    : Panel1(*this), Label1(Panel1), ProgressBar1(Panel1), ZipExtractor1(&UnzipHost),
      profile_(profile) {
    SetName("InstF3");
    SetBorderStyle(forms::BorderStyle::None);
    SetFont(forms::FontDesign{"MS Sans Serif", 11});
    SetDesignClientSize(632, 65);

    Panel1.SetName("Panel1");
    Panel1.SetBevelWidth(2);
    Panel1.SetAlign(forms::Align::Client);
    Label1.SetName("Label1");
    Label1.SetDesignBounds(16, 13, 0, 0);
    Label1.SetAutoSize(true);
    Label1.SetText(setup::Ru(u8"Копирование файлов"));
    ProgressBar1.SetName("ProgressBar1");
    ProgressBar1.SetDesignBounds(2, 37, 628, 16);
    ProgressBar1.SetMax(100);

    SetUpExtractor(ZipExtractor1);

    engine_ = [](TInstF3& window) { window.Install(); };
    OnShow = [this](Form&) { running_ = false; };
    OnActivate = [this](Form&) { FormShow(); };
    OnCloseQuery = [this](Form&, bool& canClose) { FormCloseQuery(canClose); };
}

void TInstF3::FormShow() {
    // Dialogs of the engine give the activation back to this window; only the
    // first activation of a showing starts the run.
    if (running_ || !engine_) {
        return;
    }
    running_ = true;
    // Until the run has ended or been undone, a log-off or shutdown is asked
    // to wait: cut short, it would leave the target half replaced.
    const forms::EndSessionBlock sessionStays(profile_.InstallCaption +
                                              setup::Ru(u8" ещё не завершена"));
    engine_(*this);
}

void TInstF3::FormCloseQuery(bool& canClose) {
    canClose = false;
}

void TInstF3::Install() {
    TInstallEngine installation(profile_, ZipExtractor1, *this, platform::ExecutablePath());
    if (log_) {
        installation.SetDiagnosticLog(*log_);
    }
    installation.Run();
    outcome_ = installation.Outcome();
}

void TInstF3::SetStatus(const std::string& text) {
    Label1.SetText(text);
}

void TInstF3::SetProgressMaximum(int maximum) {
    ProgressBar1.SetMax(maximum);
}

void TInstF3::SetProgress(int position) {
    ProgressBar1.SetPosition(position);
}

void TInstF3::ProcessMessages() {
    forms::Application::Instance().ProcessMessages();
}

// Only "Повтор" itself tries again. A dialog closed by its close box, or one
// that returned at once because the application was told to end, counts as
// "Далее": taken as "Повтор", it would be asked again and again at once.
bool TInstF3::AskRetry(const std::string& text) {
    return forms::MessageDlg(text, forms::MsgKind::Warning,
                             {forms::MsgButton::Retry, forms::MsgButton::Next}) ==
           forms::ResultOf(forms::MsgButton::Retry);
}

void TInstF3::ShowError(const std::string& text) {
    forms::MessageDlg(text, forms::MsgKind::Error, {forms::MsgButton::Ok});
}

void TInstF3::ShowReport(const std::string& text) {
    forms::MessageDlg(text, forms::MsgKind::Information, {forms::MsgButton::Ok});
}

void TInstF3::HideWindow() {
    Hide();
}

void TInstF3::StartProgram(const std::string& file, const std::string& parameters,
                           const std::string& directory) {
    platform::ShellExecuteFile(file, parameters, directory);
}

void TInstF3::EndApplication() {
    forms::Application::Instance().Terminate();
}

} // namespace engine
