// The install button through the windows: each failed check shows its
// message and leaves the main window as it was; a target that passes them
// places the progress window below the main window and shows it, and the
// automatic start presses the button once.
#include "WindowsFixture.h"
#include "engine/ProgressWindow.h"
#include "forms/Dpi.h"
#include "platform/Files.h"
#include "platform/HeldMutex.h"
#include "setup/TargetLock.h"

namespace testing_support {
namespace {
using forms::literals::operator""_cp;

class InstallButtonTest : public WindowsTest {
protected:
    // A target holding the base product's files.
    std::string BaseProductTarget() {
        const std::string target = dist / "Tarnel";
        platform::ForceDirs(target + "\\lib");
        for (const char* file :
             {"results.dat", "QX4Setup.exe", "QX4Demo.exe", "QX4Load.exe", "QX4Res.exe",
              "readme_en.txt", "license_en.txt", "lib\\QX4_.txt", "lib\\QX4__.txt"}) {
            WriteBytes(target + "\\" + file, "");
        }
        return target;
    }

    void PressInstall(setup::TInstF1& main) { SendMessageW(main.Button4.Handle(), BM_CLICK, 0, 0); }
};

TEST_F(InstallButtonTest, AMissingBaseProductIsReportedWithTheTypedDirectory) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    const std::string target = dist / "Новый"_cp;
    main.Edit1.SetText(target + "\\");
    PressInstall(main);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, std::vector<forms::MsgButton>{forms::MsgButton::Ok});
    EXPECT_NE(dialogs.messages[0].text.find("В каталоге \""_cp + target +
                                            "\" базовый вариант задачника требуемой версии не "
                                            "найден."_cp),
              std::string::npos);
    EXPECT_FALSE(platform::DirExists(target));
    EXPECT_FALSE(IsWindowVisible(main.InstF3()->Handle()));
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    EXPECT_TRUE(main.Enabled());
}

TEST_F(InstallButtonTest, ATargetThatCannotBeWrittenIsReported) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    const std::string target = BaseProductTarget();
    // The probe file cannot be created where a directory of its name is.
    platform::MakeDir(target + "\\$$tfile$.tmp");
    main.Edit1.SetText(target);
    PressInstall(main);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Error);
    EXPECT_EQ(dialogs.messages[0].text,
              "Каталог \""_cp + target +
                  "\" закрыт на запись.\r\nВыберите другой каталог для установки задачника."_cp);
    EXPECT_FALSE(IsWindowVisible(main.InstF3()->Handle()));
}

TEST_F(InstallButtonTest, AValidTargetShowsTheProgressWindowBelowTheMainWindow) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    const std::string target = BaseProductTarget();
    main.Edit1.SetText(target + "\\");

    struct Seen {
        int runs = 0;
        RECT progress{};
        int barLeft = 0, barWidth = 0;
        std::string status;
        bool mainDisabled = false;
    } seen;
    engine::TInstF3& progress = *main.InstF3();
    progress.SetEngine([&](engine::TInstF3& window) {
        ++seen.runs;
        GetWindowRect(window.Handle(), &seen.progress);
        seen.barLeft = window.ProgressBar1.Left();
        seen.barWidth = window.ProgressBar1.Width();
        seen.status = window.Label1.Text();
        seen.mainDisabled = !main.Enabled();
        // A dialog of the engine activates the window again when it closes;
        // the run must not start a second time.
        SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
        app.Queue([&] { app.Terminate(); });
    });
    PressInstall(main);

    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(seen.runs, 1);
    RECT mainRect{};
    GetWindowRect(main.Handle(), &mainRect);
    EXPECT_EQ(seen.progress.left, mainRect.left);
    EXPECT_EQ(seen.progress.top, mainRect.bottom);
    EXPECT_EQ(seen.progress.right - seen.progress.left, mainRect.right - mainRect.left);
    EXPECT_EQ(seen.progress.bottom - seen.progress.top, forms::Scaled(65));
    EXPECT_EQ(seen.barLeft, forms::Scaled(5));
    EXPECT_EQ(seen.barWidth, (mainRect.right - mainRect.left) - forms::Scaled(10));
    EXPECT_EQ(seen.status, "Установка Mirvale: чтение данных..."_cp);
    EXPECT_TRUE(seen.mainDisabled);
    EXPECT_EQ(main.Profile().InstallDir, target);
    ASSERT_TRUE(main.Profile().ExcludedDirList.has_value());
    EXPECT_TRUE(main.Profile().ExcludedDirList->empty());
    // The progress window refuses to close.
    SendMessageW(progress.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(progress.CloseQuery());
}

TEST_F(InstallButtonTest, DuringTheRunTheWindowStaysAndTheSessionWaits) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    main.Edit1.SetText(BaseProductTarget());
    const auto queryEndSession = [](HWND window) {
        return SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    };
    // Before the run a log-off may go ahead.
    EXPECT_NE(queryEndSession(main.Handle()), FALSE);

    struct Seen {
        bool mainVisible = false;
        bool terminated = true;
        std::size_t questions = 99;
        bool excludedDirList = false;
        LRESULT main = TRUE, progress = TRUE, utility = TRUE;
    } seen;
    engine::TInstF3& progress = *main.InstF3();
    progress.SetEngine([&](engine::TInstF3& window) {
        // A close request sent from outside to the disabled main window, as
        // the engine lets the window's messages through.
        PostMessageW(main.Handle(), WM_CLOSE, 0, 0);
        app.ProcessMessages();
        seen.mainVisible = IsWindowVisible(main.Handle()) != FALSE;
        seen.terminated = app.Terminated();
        seen.questions = dialogs.messages.size();
        seen.excludedDirList = main.Profile().ExcludedDirList.has_value();
        seen.main = queryEndSession(main.Handle());
        seen.progress = queryEndSession(window.Handle());
        seen.utility = queryEndSession(app.UtilityWindow());
        app.Queue([&] { app.Terminate(); });
    });
    PressInstall(main);

    EXPECT_TRUE(seen.mainVisible);
    EXPECT_FALSE(seen.terminated);
    EXPECT_EQ(seen.questions, 0u) << "no exit question during the run";
    EXPECT_TRUE(seen.excludedDirList);
    EXPECT_EQ(seen.main, FALSE);
    EXPECT_EQ(seen.progress, FALSE);
    EXPECT_EQ(seen.utility, FALSE);
    // The run's end ends the program, and the session may end again.
    EXPECT_TRUE(app.Terminated());
    EXPECT_NE(queryEndSession(main.Handle()), FALSE);
    EXPECT_EQ(main.ExitStatus(), setup::TExitStatus::NothingInstalled);
}

TEST_F(InstallButtonTest, OnlyRetryItselfTriesAgain) {
    setup::TInstF1& main = CreateMain();
    engine::EngineUi& ui = main.InstF3()->Ui();
    const struct {
        const char* title;
        forms::ModalResult answer;
        bool retry;
    } cases[] = {
        {"Повтор", forms::ResultOf(forms::MsgButton::Retry), true},
        {"Далее", forms::ResultOf(forms::MsgButton::Next), false},
        {"the close box", forms::ModalResult::Cancel, false},
        {"no answer: the application was told to end", forms::ModalResult::None, false},
    };
    for (const auto& c : cases) {
        dialogs.answers = {c.answer};
        EXPECT_EQ(ui.AskRetry("in use"), c.retry) << c.title;
    }
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.messages[0].buttons,
              (std::vector<forms::MsgButton>{forms::MsgButton::Retry, forms::MsgButton::Next}));
}

TEST_F(InstallButtonTest, ASecondSetupIntoTheSameTargetSaysSoAndEnds) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    const std::string target = BaseProductTarget();
    testing_support::HeldMutex firstSetup(setup::TargetMutexName(target));
    ASSERT_TRUE(firstSetup.Owned());
    main.Edit1.SetText(target);
    bool started = false;
    main.InstF3()->SetEngine([&](engine::TInstF3&) { started = true; });
    PressInstall(main);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Warning);
    EXPECT_EQ(
        dialogs.messages[0].text.rfind(
            "Другая программа установки уже работает с каталогом \""_cp + target + "\"."_cp, 0),
        0u);
    EXPECT_FALSE(started);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(main.ExitStatus(), setup::TExitStatus::NothingInstalled);
}

TEST_F(InstallButtonTest, AutoRunPressesTheButtonOnceAfterTheWindowIsShown) {
    dist.WriteSettings("[Main]\r\nAutoRun=1\r\nInstallDir=" + (dist / "nowhere") + "\r\n");
    setup::TInstF1& main = CreateMain();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(main.Edit1.Text(), dist / "nowhere");
    main.Show();
    EXPECT_TRUE(main.Timer1.Enabled());
    ASSERT_TRUE(testing_forms::PumpUntil([&] { return !dialogs.messages.empty(); }));
    EXPECT_FALSE(main.Timer1.Enabled());
    Sleep(500);
    app.ProcessMessages();
    EXPECT_EQ(dialogs.messages.size(), 1u); // the base product is missing, once
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    PressInstall(main); // the user may try again
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(InstallButtonTest, AnEmptyTargetNeverStartsTheInstallation) {
    setup::TInstF1& main = CreateMain();
    main.Show();
    for (const char* text : {"", "   "}) {
        main.Edit1.SetText(text);
        PressInstall(main);
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].kind, forms::MsgKind::Error);
    EXPECT_FALSE(IsWindowVisible(main.InstF3()->Handle()));
    EXPECT_FALSE(app.Terminated());
}

} // namespace
} // namespace testing_support
