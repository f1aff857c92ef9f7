// While an installation runs: a second setup into the same target is
// turned away with status 2, however the first one holds it (another
// program that holds its lock, or a real setup waiting at the locked-file
// question); the main window cannot be closed from outside and a log-off is
// asked to wait; once the run is over the program ends as before.
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/WindowlessRun.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "engine/InstallEngine.h"
#include "platform/CodePage.h"
#include "platform/NamedMutex.h"
#include "setup/TargetLock.h"
#include "support/TestZip.h"

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

const std::string kAnotherSetupText = "Другая программа установки уже работает с каталогом \"";

struct SilentRun {
    DWORD exitCode = 0xFFFFFFFF;
    bool windowSeen = false;
    std::string console; // UTF-8
};

// How often the text occurs.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class RunInProgressTest : public SetupTest {
protected:
    void SetUp() override {
        MakeBaseProduct(target_.Path());
        MakeDirectories(target_ / "Mirvale");
        WriteBytes(target_ / "Mirvale\\readme.txt", "old readme");
    }

    static std::string Archive() {
        return testing_support::TestZip({{"Mirvale\\readme.txt", "Mirvale 2.2\r\n"},
                                         {"Mirvale\\Mirvale.chm", "help"},
                                         {"LIB\\QX4String.txt", "strings"}},
                                        engine::kArchivePassword);
    }

    DistributionContent Content() const {
        DistributionContent content = StandardContent();
        content.archiveBytes = Archive();
        return content;
    }

    // The old readme held open without delete sharing, as a viewer would:
    // the run stops at the locked-file question until it is let go.
    void HoldReadme() {
        held_ = CreateFileW(Wide(target_ / "Mirvale\\readme.txt").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held_, INVALID_HANDLE_VALUE);
    }
    void LetGoOfReadme() {
        if (held_ != INVALID_HANDLE_VALUE) {
            CloseHandle(held_);
            held_ = INVALID_HANDLE_VALUE;
        }
    }
    void TearDown() override { LetGoOfReadme(); }

    // Starts the windowed setup and presses its install button; the main
    // window, or null.
    HWND StartAndInstall(const std::string& arguments = {}) {
        Start(Content(), std::nullopt, arguments);
        HWND main = WaitForMainWindow();
        if (main != nullptr) {
            SetText(ControlOf(main, "Edit1").handle, target_.Path());
            Click(ControlOf(main, "Button4").handle);
        }
        return main;
    }

    // Runs the distribution's setup.exe without windows, its output going to
    // a file, and watches for any window while it runs.
    SilentRun RunSilently(const Distribution& dist, const std::string& arguments) {
        const std::string outputPath = logs_ / "console.txt";
        const WindowlessRun ran =
            RunWatchingForWindows(L"\"" + Wide(dist.Program()) + L"\" " + Wide(arguments),
                                  Wide(dist.Folder()), Wide(outputPath), std::chrono::seconds(60));
        EXPECT_TRUE(ran.started) << "cannot start setup.exe";
        EXPECT_FALSE(ran.timedOut) << "setup.exe did not end";
        return SilentRun{ran.exitCode, ran.windowSeen, ReadBytes(outputPath)};
    }

    // The target as another administrator might type it: in lower case,
    // with a "." step. (A trailing "\" would escape the closing quote.)
    std::string OtherSpellingOfTarget() const {
        std::string text = target_.Path();
        std::transform(text.begin(), text.end(), text.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        return text + "\\.";
    }

    // The lock that a setup into the target holds.
    std::string TargetLockName() const {
        return setup::TargetMutexName(platform::Utf8ToCp1251(target_.Path()));
    }

    void ExpectNothingInstalled() {
        EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "old readme");
        EXPECT_FALSE(Exists(target_ / "LIB\\QX4String.txt"));
        EXPECT_FALSE(Exists(target_ / "Mirvale\\Mirvale.chm"));
        EXPECT_FALSE(Exists(target_ / "UNINST"));
        EXPECT_FALSE(Exists(target_ / "TEMP"));
    }

    TempFolder target_;
    TempFolder logs_;
    StartMenuGroupCleanup startMenu_;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(RunInProgressTest, ASilentSetupIntoATargetInUseSaysSoAndEndsWithStatus2) {
    // A stand-in for the other setup: this program holds the target's lock.
    const platform::NamedMutexLock otherSetup(TargetLockName());
    ASSERT_TRUE(otherSetup.Owned());
    const Distribution dist(Content());
    const SilentRun run = RunSilently(dist, "/S /D=\"" + OtherSpellingOfTarget() + "\" /LOG=\"" +
                                                (logs_ / "2.log") + "\"");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.windowSeen);
    EXPECT_NE(run.console.find(kAnotherSetupText), std::string::npos) << run.console;
    EXPECT_NE(ReadBytes(logs_ / "2.log").find("Nothing was installed"), std::string::npos);
    ExpectNothingInstalled();
}

TEST_F(RunInProgressTest, AWindowedSetupIntoATargetInUseSaysSoAndEndsWithStatus2) {
    const platform::NamedMutexLock otherSetup(TargetLockName());
    ASSERT_TRUE(otherSetup.Owned());
    HWND main = StartAndInstall();
    ASSERT_NE(main, nullptr);
    const std::optional<Dialog> message = WaitForDialog("Предупреждение");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, kAnotherSetupText + target_.Path() +
                                 "\".\r\nДождитесь окончания её работы и запустите установку "
                                 "задачника снова.");
    SaveScreenshot(message->window, "another-setup-running");
    ASSERT_TRUE(Answer(*message, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 2u);
    ExpectNothingInstalled();
}

TEST_F(RunInProgressTest, ASecondSetupWhileTheFirstWaitsAtAQuestionIsTurnedAway) {
    HoldReadme();
    HWND main = StartAndInstall();
    ASSERT_NE(main, nullptr);
    const std::optional<Dialog> retry = WaitForDialog("Предупреждение", kStartTimeout);
    ASSERT_TRUE(retry);
    ASSERT_EQ(retry->buttons, (std::vector<std::string>{"Повтор", "Далее"}));

    // The same distribution's setup, started again.
    const SilentRun second = RunSilently(Dist(), "/S /D=\"" + OtherSpellingOfTarget() + "\"");
    EXPECT_EQ(second.exitCode, 2u);
    EXPECT_FALSE(second.windowSeen);
    EXPECT_NE(second.console.find(kAnotherSetupText), std::string::npos) << second.console;
    EXPECT_TRUE(Program().Running());

    // The first one goes on undisturbed: its staging folder was not touched.
    LetGoOfReadme();
    ASSERT_TRUE(Answer(*retry, "Повтор"));
    const std::optional<Dialog> report = WaitForDialog("Информация", kStartTimeout);
    ASSERT_TRUE(report);
    ASSERT_TRUE(Answer(*report, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 0u);
    EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "Mirvale 2.2\r\n");
    EXPECT_EQ(ReadBytes(target_ / "LIB\\QX4String.txt"), "strings");
    EXPECT_FALSE(Exists(target_ / "TEMP"));
}

TEST_F(RunInProgressTest, TheWindowCannotBeClosedAndALogOffWaitsUntilTheRunIsOver) {
    const auto queryEndSession = [](HWND window) {
        DWORD_PTR answer = 0xDEAD;
        EXPECT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                      SMTO_ABORTIFHUNG, 5000, &answer),
                  0);
        return answer;
    };
    HoldReadme();
    const std::string log = logs_ / "setup.log";
    Start(Content(), std::nullopt, "/LOG=\"" + log + "\"");
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    // Before the run a log-off may go ahead.
    EXPECT_NE(queryEndSession(main), 0u);
    SetText(ControlOf(main, "Edit1").handle, target_.Path());
    Click(ControlOf(main, "Button4").handle);
    const std::optional<Dialog> retry = WaitForDialog("Предупреждение", kStartTimeout);
    ASSERT_TRUE(retry);

    // Close requests to the disabled main window, as a task list sends them.
    PostMessageW(main, WM_CLOSE, 0, 0);
    RequestClose(main);
    EXPECT_FALSE(WaitForDialog(texts::kConfirmation, kAbsenceWait)) << "an exit question";
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(IsWindow(retry->window)) << "the question was answered without the user";
    EXPECT_EQ(WindowCount("Предупреждение"), 1u);
    // A log-off is asked to wait.
    EXPECT_EQ(queryEndSession(main), 0u);

    LetGoOfReadme();
    ASSERT_TRUE(Answer(*retry, "Повтор"));
    const std::optional<Dialog> report = WaitForDialog("Информация", kStartTimeout);
    ASSERT_TRUE(report);
    ASSERT_TRUE(Answer(*report, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 0u);
    EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "Mirvale 2.2\r\n");
    EXPECT_EQ(ReadBytes(target_ / "LIB\\QX4String.txt"), "strings");
    // The question was asked once: nothing answered it over and over.
    const std::string lines = ReadBytes(log);
    EXPECT_EQ(Occurrences(lines, "In use: "), 1u) << lines;
    EXPECT_NE(lines.find("Close refused: the installation is running"), std::string::npos);
}

} // namespace
} // namespace e2e
