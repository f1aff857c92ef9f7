// The install button's checks of the target directory, each ending in an
// error message after which the main window stays; and the automatic start.
#include "e2e/driver/Handles.h"
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"

namespace e2e {
namespace {

class InstallChecksTest : public SetupTest {
protected:
    // Types the target, presses the install button and returns the error.
    std::optional<Dialog> InstallInto(HWND main, const std::string& target) {
        const HWND edit = ControlOf(main, "Edit1").handle;
        SetText(edit, target);
        EXPECT_EQ(WindowText(edit), target);
        Click(ControlOf(main, "Button4").handle);
        return WaitForDialog(texts::kError);
    }

    // After an error the main window is back, with the target as typed.
    void ExpectMainWindowBack(HWND main, const std::string& target) {
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_TRUE(Program().Running());
        EXPECT_EQ(ControlOf(main, "Edit1").text, target);
    }

    TempFolder targets_;
};

TEST_F(InstallChecksTest, AMissingBaseProductFileNamesTheTypedDirectory) {
    struct Case {
        const char* name;
        std::string typed;
        std::string shown; // the directory in the message
    };
    const std::string absent = targets_ / "Нет такого каталога";
    const std::string partial = targets_ / "Tarnel";
    MakeBaseProduct(partial, {"lib\\QX4__.txt"});
    const Case cases[] = {
        {"absent directory, one trailing backslash", absent + "\\", absent},
        {"last file missing, two trailing backslashes", partial + "\\\\", partial + "\\"},
        {"last file missing, as typed", partial, partial},
        {"drive root", "C:\\", "C:"},
    };

    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Dialog> error = InstallInto(main, c.typed);
        ASSERT_TRUE(error) << "no error message";
        EXPECT_EQ(error->text, texts::BaseProductMessage(c.shown));
        EXPECT_EQ(error->buttons, std::vector<std::string>{texts::kOk});
        if (&c == &cases[0]) {
            SaveScreenshot(error->window, "base-product-missing");
        }
        ASSERT_TRUE(Answer(*error, texts::kOk));
        ExpectMainWindowBack(main, c.typed);
    }
    EXPECT_FALSE(Exists(absent)) << "the check must come before the directory is made";
}

TEST_F(InstallChecksTest, EnterInTheTargetBoxPressesTheInstallButton) {
    const std::string target = targets_ / "Нет такого каталога";
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    const HWND edit = ControlOf(main, "Edit1").handle;
    SetText(edit, target);
    PressKeyOn(edit, VK_RETURN);
    const std::optional<Dialog> error = WaitForDialog(texts::kError);
    ASSERT_TRUE(error) << "Enter did not start the checks";
    EXPECT_EQ(error->text, texts::BaseProductMessage(target));
    ASSERT_TRUE(Answer(*error, texts::kOk));
    ExpectMainWindowBack(main, target);
}

TEST_F(InstallChecksTest, AnEmptyTargetNeverStartsTheInstallation) {
    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    SetText(ControlOf(main, "Edit1").handle, "");
    Click(ControlOf(main, "Button4").handle);
    EXPECT_EQ(WaitForNamedWindow("InstF3", kAbsenceWait), nullptr);
    // Whatever the setup says about it, it says it in a message.
    if (HWND message = FindNamedWindow(Program().Id(), "MessageDialog")) {
        EXPECT_TRUE(ClickButton(message, texts::kOk));
        EXPECT_TRUE(WaitForWindowGone(message, kTimeout));
    }
    ExpectMainWindowBack(main, "");
}

TEST_F(InstallChecksTest, ATargetThatCannotBeWrittenIsRefused) {
    // The write test creates "$$tfile$.tmp" in the target; a directory of that
    // name, or the file held open by another program, makes it fail.
    const std::string blockedByDirectory = targets_ / "Tarnel с каталогом";
    MakeBaseProduct(blockedByDirectory);
    MakeDirectories(blockedByDirectory + "\\$$tfile$.tmp");
    const std::string blockedByLock = targets_ / "Tarnel с файлом";
    MakeBaseProduct(blockedByLock);
    const std::string lockedFile = blockedByLock + "\\$$tfile$.tmp";
    WriteBytes(lockedFile, "held");
    UniqueHandle lock(CreateFileW(Wide(lockedFile).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(lock.get(), INVALID_HANDLE_VALUE);

    Start();
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    for (const std::string& target : {blockedByDirectory, blockedByLock}) {
        SCOPED_TRACE(target);
        const std::optional<Dialog> error = InstallInto(main, target + "\\");
        ASSERT_TRUE(error) << "no error message";
        EXPECT_EQ(error->text, texts::NotWritableMessage(target));
        EXPECT_EQ(error->buttons, std::vector<std::string>{texts::kOk});
        ASSERT_TRUE(Answer(*error, texts::kOk));
        ExpectMainWindowBack(main, target + "\\");
    }
    EXPECT_TRUE(Exists(blockedByDirectory + "\\$$tfile$.tmp"));
}

TEST_F(InstallChecksTest, PassedChecksShowTheProgressWindowRightBelowTheMainWindow) {
    const std::string target = targets_ / "Tarnel";
    MakeBaseProduct(target);
    DistributionContent content = StandardContent();
    // Should the installation run, it leaves the Start menu and the desktop
    // alone and starts nothing.
    content.settings = "[Links]\r\nStartMenu=0\r\nDesktop=0\r\n[Setup]\r\nRun=0\r\n";
    // The archive's one file is held open in the target: the installation
    // stops at the question about it, with the progress window on the screen.
    MakeDirectories(target + "\\Mirvale");
    WriteBytes(target + "\\Mirvale\\readme.txt", "old");
    HANDLE held = CreateFileW(Wide(target + "\\Mirvale\\readme.txt").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Start(content);
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    SetText(ControlOf(main, "Edit1").handle, target);
    Click(ControlOf(main, "Button4").handle);

    const std::optional<Dialog> question = WaitForDialog("Предупреждение", kStartTimeout);
    HWND progress = WaitForNamedWindow("InstF3");
    CloseHandle(held);
    ASSERT_NE(progress, nullptr) << "no progress window";
    ASSERT_TRUE(question);
    EXPECT_FALSE(FindTopLevelWindow(Program().Id(), Caption{texts::kError})) << "a check failed";
    const Bounds mainFrame = ScreenBounds(main);
    const Bounds frame = ScreenBounds(progress);
    EXPECT_EQ(frame.left, mainFrame.left);
    EXPECT_EQ(frame.width, mainFrame.width);
    EXPECT_EQ(frame.top, mainFrame.top + mainFrame.height);
    // The progress bar spans the window with equal margins.
    const Bounds bar = ControlOf(progress, "ProgressBar1").bounds;
    EXPECT_EQ(frame.width - bar.left - bar.width, bar.left);
    EXPECT_GT(bar.left, 0);
    ASSERT_TRUE(Answer(*question, "Далее"));
    const std::optional<Dialog> report = WaitForDialog("Информация", kStartTimeout);
    ASSERT_TRUE(report);
    ASSERT_TRUE(Answer(*report, texts::kOk));
}

TEST_F(InstallChecksTest, AutoRunPressesTheInstallButtonOnce) {
    const std::string target = texts::kDefaultTarget + "-e2e-нет";
    DistributionContent content = StandardContent();
    content.settings = "[Main]\r\n"
                       "InstallDir=%ProgramFilesDir%\\QX4-e2e-нет\r\n"
                       "AutoRun=1\r\n";
    Start(content);
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ControlOf(main, "Edit1").text, target);

    std::optional<Dialog> error = WaitForDialog(texts::kError);
    ASSERT_TRUE(error) << "the installation did not start by itself";
    EXPECT_EQ(error->text, texts::BaseProductMessage(target));
    // The timer must not fire again while the message is up...
    Sleep(1000);
    EXPECT_EQ(WindowCount(texts::kError), 1u);
    ASSERT_TRUE(Answer(*error, texts::kOk));
    // ...nor after it.
    EXPECT_FALSE(WaitForDialog(texts::kError, kAbsenceWait)) << "started a second time";
    ExpectMainWindowBack(main, target);

    // The button repeats the checks.
    Click(ControlOf(main, "Button4").handle);
    error = WaitForDialog(texts::kError);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text, texts::BaseProductMessage(target));
    ASSERT_TRUE(Answer(*error, texts::kOk));
}

TEST_F(InstallChecksTest, OnlyATrueAutoRunSettingStartsByItself) {
    struct Case {
        std::optional<std::string> settings;
        bool starts;
    };
    const Case cases[] = {
        {"[main]\r\nautorun=0x1\r\n", true},
        {"[Main]\r\nAutoRun=0\r\n", false},
        {"[Main]\r\nAutoRun=yes\r\n", false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.value_or("no settings file"));
        DistributionContent content = StandardContent();
        content.settings = c.settings;
        Start(content);
        HWND main = WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(ControlOf(main, "Edit1").text, texts::kDefaultTarget);
        const std::optional<Dialog> error =
            WaitForDialog(texts::kError, c.starts ? kTimeout : kAbsenceWait);
        EXPECT_EQ(error.has_value(), c.starts);
        if (error) {
            EXPECT_EQ(error->text, texts::BaseProductMessage(texts::kDefaultTarget));
        }
    }
}

} // namespace
} // namespace e2e
