// setup.exe driven by its switches, as an administrator installs on many
// machines: /S installs with no window at all, /D= names the target, /LOG=
// writes what happened, /? lists the switches, and the exit status tells the
// outcome.
#include "e2e/driver/Input.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/WindowlessRun.h"
#include "e2e/scenarios/SetupFixture.h"
#include "e2e/scenarios/Texts.h"
#include "engine/InstallEngine.h"
#include "platform/CodePage.h"
#include "support/TestZip.h"

#include <algorithm>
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
        return RunSetup(arguments, content);
    }

    SilentRun RunSetup(const std::string& arguments, const DistributionContent& content) {
        distribution_.emplace(content);
        const std::string outputPath = distribution_->Folder() + "\\console.txt";
        const WindowlessRun ran = RunWatchingForWindows(
            L"\"" + Wide(distribution_->Program()) + L"\" " + Wide(arguments),
            Wide(distribution_->Folder()), Wide(outputPath), std::chrono::seconds(60));
        EXPECT_TRUE(ran.started) << "cannot start setup.exe";
        EXPECT_FALSE(ran.timedOut) << "setup.exe did not end";
        return SilentRun{ran.exitCode, ran.windowSeen, ReadBytes(outputPath)};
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
             "Opening archive " + distribution_->Folder() + "\\setup.dat",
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

TEST_F(SilentInstallTest, ABadCommandLineIsNamedAndTheStatusIs4) {
    const std::string log = logs_ / "setup.log";
    const struct {
        const char* title;
        std::string arguments;
        std::vector<std::string> said; // each on the console
    } cases[] = {
        {"an unknown switch", "/S /Q", {"\"/Q\""}},
        // The usual parsing of \" keeps the quotation mark and swallows /LOG=.
        {"a quoted /D= ending in \\",
         "/S \"/D=" + target_.Path() + "\\\" /LOG=" + log,
         {"a path never holds a quotation mark", "\"/D=C:\\QX4\"", "/D=C:\\Program Files\\QX4"}},
        {"a relative /D=", "/S /D=QX4", {"/D= needs a full path", "\"QX4\""}},
        {"a switch after the unquoted /D=",
         "/S /D=" + target_.Path() + " /LOG=" + log,
         {"must be the last switch"}},
        {"a log that cannot be created",
         "/S /LOG=" + (logs_ / "missing\\setup.log"),
         {"cannot be created"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const SilentRun run = RunSetup(c.arguments);
        EXPECT_EQ(run.exitCode, 4u);
        EXPECT_FALSE(run.windowSeen);
        for (const std::string& said : c.said) {
            EXPECT_NE(run.console.find(said), std::string::npos) << said << "\n" << run.console;
        }
        EXPECT_FALSE(Exists(log));
        EXPECT_FALSE(Exists(target_ / "UNINST"));
    }
}

// The convention of other installers: the last /D= takes the rest of the
// line, blanks included, without quotation marks; "/" is taken as "\".
TEST_F(SilentInstallTest, TheLastDTakesTheRestOfTheLine) {
    const std::string target = target_ / "Program Files\\QX4";
    MakeBaseProduct(target);
    std::string slashed = target;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const SilentRun run =
        RunSetup("/S /LOG=\"" + (logs_ / "setup.log") + "\" /D=" + slashed + "  ");
    EXPECT_EQ(run.exitCode, 0u) << run.console;
    EXPECT_FALSE(run.windowSeen);
    EXPECT_EQ(ReadBytes(target + "\\LIB\\QX4String.txt"), "strings");
    EXPECT_NE(Log().find("Target: " + target + "\r\n"), std::string::npos) << Log();
}

TEST_F(SilentInstallTest, QuestionMarkListsTheSwitchesOnTheConsole) {
    for (const char* arguments : {"/?", "/S /?"}) {
        SCOPED_TRACE(arguments);
        const SilentRun run = RunSetup(arguments);
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_FALSE(run.windowSeen);
        for (const char* part : {"Usage: setup.exe [/S] [/LOG=FILE] [/D=PATH]", "/LOG=FILE",
                                 "setup.exe /S /D=C:\\Program Files\\QX4",
                                 "\"/D=C:\\Program Files\\QX4\"", "4 bad command line"}) {
            EXPECT_NE(run.console.find(part), std::string::npos) << part << "\n" << run.console;
        }
    }
}

// A distribution in a user's folder named in letters the Windows Cyrillic code
// page lacks: the setup reaches its archive and settings file through the
// folder's short name.
TEST_F(SilentInstallTest, ADistributionInAFolderNamedInOtherLetters) {
    for (const char* folder : {"Users\\Müller\\Downloads", "Пайдаланушы Әлия Қасымова"}) {
        SCOPED_TRACE(folder);
        TempFolder target;
        MakeBaseProduct(target.Path());
        DistributionContent content;
        content.archiveBytes = Archive();
        content.folderName = folder;
        content.settings = "[Links]\r\nDesktop=0\r\n";
        const SilentRun run = RunSetup(
            "/S /D=\"" + target.Path() + "\" /LOG=\"" + (logs_ / "setup.log") + "\"", content);
        EXPECT_EQ(run.exitCode, 0u) << run.console;
        EXPECT_FALSE(run.windowSeen);
        EXPECT_EQ(ReadBytes(target / "LIB\\QX4String.txt"), "strings");
        const std::string log = Log();
        for (const std::string& line :
             {std::string("reached by its folder's short name: "),
              std::string("Settings [Links] Desktop: 0"), std::string("Exit status: 0")}) {
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        }
    }
}

// The program's own name is never shortened (its archive's name is made
// from it): one the code page cannot spell is refused with a clear word.
TEST_F(SilentInstallTest, AProgramNameTheCodePageCannotSpellIsRefused) {
    DistributionContent content;
    content.archiveBytes = Archive();
    content.programName = "setup-Ä.exe";
    const SilentRun run = RunSetup(
        "/S /D=\"" + target_.Path() + "\" /LOG=\"" + (logs_ / "setup.log") + "\"", content);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.windowSeen);
    const std::string said = "Программа установки не может работать под именем \"setup-?.exe\"";
    EXPECT_NE(run.console.find(said), std::string::npos) << run.console;
    EXPECT_NE(Log().find(said), std::string::npos) << Log();
    EXPECT_NE(Log().find("Exit status: 2"), std::string::npos) << Log();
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

// Started as from Explorer, with no console to write to, the setup shows the
// switches, and a name it cannot use, in a message box.
TEST_F(SwitchesInTheWindowTest, WithoutAConsoleMessagesComeInABox) {
    Start(StandardContent(), {}, "/?");
    const std::optional<Dialog> switches = WaitForDialog(texts::kInformation, kStartTimeout);
    ASSERT_TRUE(switches);
    EXPECT_NE(switches->text.find("/D=PATH"), std::string::npos) << switches->text;
    ASSERT_TRUE(Answer(*switches, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 0u);

    DistributionContent content = StandardContent();
    content.programName = "setup-Ä.exe";
    Start(content);
    const std::optional<Dialog> error = WaitForDialog(texts::kError, kStartTimeout);
    ASSERT_TRUE(error);
    EXPECT_NE(error->text.find("\"setup-?.exe\""), std::string::npos) << error->text;
    ASSERT_TRUE(Answer(*error, texts::kOk));
    EXPECT_EQ(Program().WaitForExit(kTimeout), 2u);
}

} // namespace
} // namespace e2e
