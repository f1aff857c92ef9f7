#include "setup/MainWindow.h"

#include "engine/ProgressWindow.h"
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "forms/Dpi.h"
#include "platform/Files.h"
#include "profile/RussianText.h"
#include "profile/SetupMessages.h"
#include "setup/ComponentChooser.h"
#include "setup/InstallDriver.h"
#include "setup/TextViewer.h"
#include "setup/TextViewerSource.h"

namespace setup {
namespace {

constexpr COLORREF kTitleColor = RGB(0, 0, 192);
constexpr COLORREF kShadowColor = RGB(128, 128, 128);

// The title lines' fonts: Arial at the character heights of the layout.
forms::FontDesign Arial(int height, bool boldItalic = false) {
    return forms::FontDesign{"Arial", height, boldItalic, boldItalic};
}

forms::MsgKind KindOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return forms::MsgKind::Warning;
    case MessageKind::Error:
        return forms::MsgKind::Error;
    case MessageKind::Information:
        return forms::MsgKind::Information;
    case MessageKind::Confirmation:
        return forms::MsgKind::Confirmation;
    }
    return forms::MsgKind::Error;
}

} // namespace

// What the install driver asks of the windows.
class TInstF1::DriverUi : public InstallDriverUi {
public:
    explicit DriverUi(TInstF1& main) : main_(main) {}

    std::string TargetText() override { return main_.Edit1.Text(); }

    void ShowMessage(MessageKind kind, const std::string& text) override {
        main_.log_.Line("Check: " + text);
        forms::MessageDlg(text, KindOf(kind), {forms::MsgButton::Ok});
    }

    bool IsComponentChecked(int item) override {
        return main_.instF4_->CheckListBox1.Checked(item);
    }

    void SetComponentChecked(int item, bool checked) override {
        main_.instF4_->CheckListBox1.SetChecked(item, checked);
    }

    bool ShowChooser() override { return main_.instF4_->ShowModal() == forms::ModalResult::Ok; }

    void StartProgress(const std::string& statusLine) override {
        TInstF3& progress = *main_.instF3_;
        progress.SetBounds(main_.Left(), main_.Top() + main_.Height(), main_.Width(),
                           progress.Height());
        progress.ProgressBar1.SetBounds(forms::Scaled(5), progress.ProgressBar1.Top(),
                                        progress.Width() - forms::Scaled(10),
                                        progress.ProgressBar1.Height());
        progress.Label1.SetText(statusLine);
        progress.ShowModal();
    }

private:
    TInstF1& main_;
};

TInstF1::TInstF1(std::string exePath, TRunOptions options, TDiagnosticLog* log)
    : Label2(*this), Label1(*this), Label3(*this), Label4(*this), Label6(*this), Bevel1(*this),
      Label5(*this), Edit1(*this), Button1(*this), Bevel2(*this), Button2(*this), Button3(*this),
      Button4(*this), Button5(*this), exePath_(std::move(exePath)), options_(std::move(options)),
      log_(log ? *log : TDiagnosticLog::None()) {
    LayOut();
    OnCreate = [this](Form&) { FormCreate(); };
    OnShow = [this](Form&) { FormShow(); };
    OnCloseQuery = [this](Form&, bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](Form&, forms::CloseAction&) { FormClose(); };
    OnKeyDown = [this](Form&, int& key, forms::ShiftState) { FormKeyDown(key); };
    OnKeyPress = [this](Form&, char& key) { FormKeyPress(key); };
    Timer1.OnTimer = [this](forms::Timer&) { Timer1Timer(); };
    Button1.OnClick = [this](forms::Button&) { Button1Click(); };
    Button2.OnClick = [this](forms::Button& sender) { Button2Click(sender); };
    Button3.OnClick = [this](forms::Button& sender) { Button2Click(sender); };
    Button4.OnClick = [this](forms::Button&) { Button4Click(); };
    Button5.OnClick = [this](forms::Button&) { Button5Click(); };
}

void TInstF1::LayOut() {
    SetName("InstF1");
    SetBorderStyle(forms::BorderStyle::Dialog);
    SetPosition(forms::Position::DesktopCenter);
    SetFont(forms::FontDesign{"MS Sans Serif", 14});
    SetDesignClientSize(778, 305);
    SetKeyPreview(true);

    const struct {
        forms::Label& label;
        const char* name;
        int left, top, width, height;
        forms::FontDesign font;
        bool transparent;
    } labels[] = {
        {Label2, "Label2", 27, 22, 731, 40, Arial(33, true), true},
        {Label1, "Label1", 25, 21, 731, 39, Arial(33, true), true},
        {Label3, "Label3", 25, 73, 744, 28, Arial(23), false},
        {Label4, "Label4", 25, 119, 731, 24, Arial(17), false},
        {Label6, "Label6", 25, 118, 731, 24, Arial(20), true},
    };
    for (const auto& l : labels) {
        l.label.SetName(l.name);
        l.label.SetDesignBounds(l.left, l.top, l.width, l.height);
        l.label.SetFont(l.font);
        l.label.SetTransparent(l.transparent);
    }
    Label2.SetColor(kShadowColor);
    Label4.SetAlignment(forms::Alignment::Right);

    Bevel1.SetName("Bevel1");
    Bevel1.SetDesignBounds(10, 156, 758, 11);
    Label5.SetName("Label5");
    Label5.SetDesignBounds(25, 192, 0, 0);
    Label5.SetFont(forms::FontDesign{"MS Sans Serif", 15});
    Label5.SetAutoSize(true);
    Edit1.SetName("Edit1");
    Edit1.SetDesignBounds(384, 188, 267, 24);
    Bevel2.SetName("Bevel2");
    Bevel2.SetDesignBounds(10, 226, 758, 12);

    const struct {
        forms::Button& button;
        const char* name;
        int left, top, width, height;
    } buttons[] = {
        {Button1, "Button1", 667, 186, 92, 31},  {Button2, "Button2", 18, 256, 220, 31},
        {Button3, "Button3", 255, 256, 219, 31}, {Button4, "Button4", 522, 256, 109, 31},
        {Button5, "Button5", 650, 256, 109, 31},
    };
    for (const auto& b : buttons) {
        b.button.SetName(b.name);
        b.button.SetDesignBounds(b.left, b.top, b.width, b.height);
    }
    Button1.SetText(Ru(u8"Обзор..."));
    Button2.SetTag(kViewReadme);
    Button3.SetTag(kViewLicense);
    Button3.SetText(Ru(u8"Лицензионное соглашение"));
    Button4.SetText(Ru(u8"Установка"));
    Button4.SetDefault(true);
    Button5.SetText(Ru(u8"Выход"));
    SetActiveControl(&Button4);

    Timer1.SetInterval(200);
    Timer1.SetEnabled(false);
}

// Edit1 begins 20 pixels after the end of the prompt's text (not of the
// label, which is a little wider than its text) and keeps its right edge, so
// it grows or shrinks with the prompt.
void TInstF1::PlaceEdit1() {
    const int right = forms::Scaled(384 + 267);
    const int left = Label5.Left() + Label5.TextWidth() + forms::Scaled(20);
    Edit1.SetBounds(left, Edit1.Top(), right - left, Edit1.Height());
}

void TInstF1::FormCreate() {
    auto& application = forms::Application::Instance();

    profile_ = BuildSetupProfile(exePath_);
    log_.Line("Installation by " + exePath_);
    LogProfile(profile_, log_);
    for (forms::Label* label : {&Label1, &Label3, &Label4, &Label6}) {
        label->SetColor(kTitleColor);
    }
    application.SetTitle(profile_.AppTitle);
    SetText(profile_.WindowCaption);
    Label1.SetText(profile_.ProductTitle);
    Label3.SetText(profile_.ProductSubtitle);
    Label4.SetText(profile_.AuthorLine);
    Label5.SetText(profile_.TargetPrompt);
    Edit1.SetText(profile_.ProgramFilesDir + profile_.DefaultDirName);
    PlaceEdit1();

    if (const std::optional<int> missing = FirstMissingArchiveVolume(profile_)) {
        const std::string message = MissingArchiveMessage(profile_, *missing);
        log_.Line(message);
        forms::MessageDlg(message, forms::MsgKind::Error, {forms::MsgButton::Ok});
        Minimize();
        application.Terminate();
        return;
    }

    Label2.SetText(Label1.Text());
    Label6.SetText(VersionLineText(profile_));
    Button2.SetText(Ru(u8"Описание ") + profile_.ProductNounGen);

    if (!platform::FileExists(profile_.StartDir + "\\readme.txt")) {
        Button2.SetVisible(false);
        Button3.SetLeft(Button2.Left());
    }
    if (!platform::FileExists(profile_.StartDir + "\\license.txt")) {
        Button3.SetVisible(false);
    }

    instF2_ = &application.CreateForm<TInstF2>(profile_);
    instF3_ = &application.CreateForm<TInstF3>(profile_);
    instF3_->SetDiagnosticLog(log_);
    instF4_ = &application.CreateForm<TInstF4>();

    TInstF4& chooser = *instF4_;
    if (profile_.AllowEmptySelection) {
        chooser.DetachCheckHandler();
    }
    if (profile_.ComponentCount > 0) {
        chooser.SetText(profile_.ChooserCaption);
        chooser.StaticText1.SetText(profile_.ChooserPrompt);
        chooser.FitListHeight(profile_.ChooserExtraHeight);
    }
    const std::vector<bool> marks = InitialComponentMarks(profile_);
    for (int i = 0; i < profile_.ComponentCount; ++i) {
        chooser.CheckListBox1.AddItem(profile_.ComponentNames[static_cast<std::size_t>(i)]);
        chooser.CheckListBox1.SetChecked(i, marks[static_cast<std::size_t>(i)]);
    }

    if (!profile_.IniInstallDir.empty()) {
        Edit1.SetText(profile_.IniInstallDir);
    }
    if (options_.targetDir) {
        Edit1.SetText(*options_.targetDir);
    }
}

TExitStatus TInstF1::ExitStatus() const {
    return engine::ExitStatusOf(instF3_ ? instF3_->Outcome() : engine::TInstallOutcome::NotRun);
}

void TInstF1::FormShow() {
    if (profile_.AutoRun) {
        Timer1.SetEnabled(true);
    }
}

void TInstF1::Timer1Timer() {
    Timer1.SetEnabled(false);
    Button4Click();
}

void TInstF1::Button1Click() {
    const std::string typed = Edit1.Text();
    const std::string start = platform::DirExists(typed) ? typed : profile_.ProgramFilesDir;
    if (const std::optional<std::string> chosen = forms::ChooseDirectory(start)) {
        Edit1.SetText(*chosen);
    }
}

void TInstF1::Button2Click(forms::Button& sender) {
    instF2_->ShowTextFile(sender.Tag());
}

void TInstF1::Button4Click() {
    DriverUi ui(*this);
    log_.Line("Install button, target: " + Edit1.Text());
    if (RunInstallDriver(profile_, ui) == InstallDriverResult::AnotherSetupRunning) {
        // Its message has been shown; nothing was installed.
        forms::Application::Instance().Terminate();
    }
}

void TInstF1::Button5Click() {
    Close();
}

void TInstF1::FormCloseQuery(bool& canClose) {
    // While the installation runs, the window is disabled and nobody can ask
    // it to close, but a WM_CLOSE may still be sent to it: it stays, without
    // a question, so that the run is neither ended nor robbed of
    // ExcludedDirList.
    if (instF3_ != nullptr && instF3_->Modal()) {
        log_.Line("Close refused: the installation is running");
        canClose = false;
        return;
    }
    canClose =
        forms::MessageDlg(ExitConfirmationText(profile_), forms::MsgKind::Confirmation,
                          {forms::MsgButton::Yes, forms::MsgButton::No}) == forms::ModalResult::Yes;
}

void TInstF1::FormKeyDown(int key) {
    if (key != forms::keys::kF1) {
        return;
    }
    if (Button2.Visible()) {
        Button2Click(Button2);
    } else if (Button3.Visible()) {
        Button2Click(Button3);
    }
}

void TInstF1::FormKeyPress(char key) {
    if (key == 27) {
        Close();
    }
}

void TInstF1::FormClose() {
    profile_.ExcludedDirList.reset();
}

} // namespace setup
