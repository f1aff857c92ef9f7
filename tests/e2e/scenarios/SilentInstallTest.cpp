// setup.exe driven by its switches, as an administrator installs on many
// machines: /S installs with no window at all, /D= names the target, /LOG=
// writes what happened, and the exit status tells the outcome.
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "engine/InstallEngine.h"
#include "platform/CodePage.h"
#include "support/TestZip.h"

#include <filesystem>

namespace e2e {
namespace {

struct SilentRun {
    DWORD exitCode = 0xFFFFFFFF;
    bool windowSeen = false;
    std::string console; // what the program wrote to its standard output (UTF-8)
};

class SilentInstallTest : public testing::Test {
protected:
    void SetUp() override {
        MakeBaseProduct(target_.Path());
        MakeDirectories(target_ / "Mirvale");
    }

    static std::string Archive(bool damaged = false) {
        std::vector<testing_support::TestZipMember> members = {
            {"Mirvale\\readme.txt", "Mirvale 2.2\r\n"},
            {"Mirvale\\Mirvale.chm", "help"},
            {"LIB\\QX4String.txt", "strings"},
            {"Docs\\guide.txt", "guide"},
        };
        members[2].corruptCrc = damaged;
        return testing_support::TestZip(members, engine::kArchivePassword);
    }

    // Runs setup.exe of a fresh distribution with the arguments, its standard
    // output going to a file, and watches for any window while it runs.
    SilentRun RunSetup(const std::string& arguments, const std::string& archive = Archive()) {
        DistributionContent content;
        content.archiveBytes = archive;
        distribution_.emplace(content);
        const std::string outputPath = distribution_->Folder() + "\\console.txt";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE output = CreateFileW(Wide(outputPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                    &inherit, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(output, INVALID_HANDLE_VALUE);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        std::wstring commandLine =
            L"\"" + Wide(distribution_->Program()) + L"\" " + Wide(arguments);
        PROCESS_INFORMATION info{};
        SilentRun run;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            Wide(distribution_->Folder()).c_str(), &startup, &info)) {
            ADD_FAILURE() << "cannot start setup.exe";
            CloseHandle(output);
            return run;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (WaitForSingleObject(info.hProcess, 20) == WAIT_TIMEOUT) {
            run.windowSeen = run.windowSeen || !TopLevelWindows(info.dwProcessId).empty();
            if (std::chrono::steady_clock::now() > deadline) {
                TerminateProcess(info.hProcess, 99);
                ADD_FAILURE() << "setup.exe did not end";
            }
        }
        GetExitCodeProcess(info.hProcess, &run.exitCode);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        CloseHandle(output);
        run.console = ReadBytes(outputPath);
        return run;
    }

    std::string Log() const { return ReadBytes(logs_ / "setup.log"); }

    TempFolder target_;
    TempFolder logs_;
    std::optional<Distribution> distribution_;
    StartMenuGroupCleanup startMenu_;
};

TEST_F(SilentInstallTest, ACompleteInstallationShowsNoWindowAndEndsWithStatus0) {
    const SilentRun run =
        RunSetup("/S /D=\"" + target_.Path() + "\" /LOG=\"" + (logs_ / "setup.log") + "\"");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.windowSeen);
    EXPECT_EQ(ReadBytes(target_ / "LIB\\QX4String.txt"), "strings");
    EXPECT_TRUE(Exists(target_ / "UNINST\\mirvale2_0.log"));
    const std::string success = "Установка задачника Mirvale успешно завершена.";
    EXPECT_NE(run.console.find(success), std::string::npos) << run.console;
    const std::string log = Log();
    for (const std::string& line : std::vector<std::string>{
             "Settings [Main] AutoRun: 0", "Target: " + target_.Path(),
             "Checking archive " + distribution_->Folder() + "\\setup.dat",
             "Placed: " + target_.Path() + "\\LIB\\QX4String.txt",
             "Directory created: " + target_.Path() + "\\Docs",
             "Installation log written: " + target_.Path() + "\\UNINST\\mirvale2_0.log",
             "Report: " + success, "Exit status: 0"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

TEST_F(SilentInstallTest, EveryOutcomeHasItsStatus) {
    struct Case {
        const char* title;
        std::string target;
        bool damaged;
        DWORD status;
        std::string console; // a part of what it says
    };
    const std::string missing = logs_ / "no base product here";
    const Case cases[] = {
        {"base product missing", missing, false, 2,
         "базовый вариант задачника требуемой версии не найден"},
        {"damaged archive", target_.Path(), true, 3,
         "Ошибка при чтении данных. Вероятно, испорчен файл setup.dat."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const SilentRun run = RunSetup("/S /D=\"" + c.target + "\"", Archive(c.damaged));
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_FALSE(run.windowSeen);
        EXPECT_NE(run.console.find(c.console), std::string::npos) << run.console;
        EXPECT_FALSE(Exists(c.target + "\\UNINST"));
        EXPECT_FALSE(Exists(c.target + "\\Docs"));
        EXPECT_FALSE(Exists(c.target + "\\Mirvale\\Mirvale.chm"));
    }
    EXPECT_FALSE(Exists(missing));
}

TEST_F(SilentInstallTest, AFileInUseIsRetriedThenLeftAndTheStatusIs1) {
    WriteBytes(target_ / "Mirvale\\readme.txt", "old readme");
    HANDLE held = CreateFileW(Wide(target_ / "Mirvale\\readme.txt").c_str(), GENERIC_READ, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    const SilentRun run = RunSetup("/S /D=\"" + target_.Path() + "\"");
    const auto took = std::chrono::steady_clock::now() - start;
    CloseHandle(held);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_FALSE(run.windowSeen);
    EXPECT_GE(took, std::chrono::seconds(10)); // it was retried, not given up at once
    EXPECT_EQ(ReadBytes(target_ / "Mirvale\\readme.txt"), "old readme");
    EXPECT_EQ(ReadBytes(target_ / "LIB\\QX4String.txt"), "strings");
    EXPECT_NE(run.console.find("Не удалось обновить следующие файлы: \r\n\"" + target_.Path() +
                               "\\Mirvale\\readme.txt\"."),
              std::string::npos)
        << run.console;
}

TEST_F(SilentInstallTest, ABadSwitchIsNamedAndTheStatusIs4) {
    const SilentRun silent = RunSetup("/S /Q");
    EXPECT_EQ(silent.exitCode, 4u);
    EXPECT_FALSE(silent.windowSeen);
    EXPECT_NE(silent.console.find("\"/Q\""), std::string::npos) << silent.console;
    EXPECT_FALSE(Exists(target_ / "UNINST"));
}

class SwitchesInTheWindowTest : public SetupTest {};

TEST_F(SwitchesInTheWindowTest, TargetAndLogAlsoWorkWithTheWindow) {
    TempFolder target;
    MakeBaseProduct(target.Path());
    StartMenuGroupCleanup startMenu;
    TempFolder logs;
    DistributionContent content = StandardContent();
    content.archiveBytes =
        testing_support::TestZip({{"LIB\\QX4String.txt", "strings"}}, engine::kArchivePassword);
    Start(content, {}, "/D=\"" + target.Path() + "\" /LOG=\"" + (logs / "setup.log") + "\"");
    HWND main = WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ControlOf(main, "Edit1").text, target.Path());
    Click(ControlOf(main, "Button4").handle);
    const std::optional<Dialog> report = WaitForDialog("Информация", kStartTimeout);
    ASSERT_TRUE(report);
    ASSERT_TRUE(Answer(*report, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 0u);
    const std::string log = ReadBytes(logs / "setup.log");
    EXPECT_NE(log.find("Placed: " + target.Path() + "\\LIB\\QX4String.txt"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Exit status: 0"), std::string::npos) << log;

    // A bad switch without /S is named in a message box.
    Start(StandardContent(), {}, "/X");
    const std::optional<Dialog> error = WaitForDialog(texts::kError, kStartTimeout);
    ASSERT_TRUE(error);
    EXPECT_NE(error->text.find("\"/X\""), std::string::npos) << error->text;
    ASSERT_TRUE(Answer(*error, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 4u);
}

} // namespace
} // namespace e2e
