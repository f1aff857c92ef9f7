// dravelko.exe run as administrators run it, without a window (/S): its exit
// status for every outcome, what it writes to the console and to the
// diagnostic log (/LOG=), a file in use retried for a few seconds, and the
// log's path given without quotes.
#include "UninstallFixture.h"
#include "e2e/WindowsPath.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/WindowlessRun.h"
#include "e2e/driver/Windows.h"
#include "platform/CodePage.h"

#include <chrono>

namespace testing_support {
namespace {

struct SilentRun {
    DWORD status = 0xFFFFFFFF;
    bool windowSeen = false;
    std::string console; // UTF-8
};

class UninstallProgramTest : public InstalledProduct {
protected:
    // Runs dravelko.exe with the arguments (CP1251), its standard output
    // going to a file, watching for any window while it runs.
    SilentRun Run(const std::string& arguments) {
        const std::string output = scratch / "console.txt";
        const e2e::WindowlessRun ran =
            e2e::RunWatchingForWindows(L"\"" + e2e::Wide(e2e::WindowsPath(MIRVALE_DRAVELKO_EXE)) +
                                           L"\" " + NativePath(arguments).wstring(),
                                       {}, NativePath(output).wstring(), std::chrono::seconds(60));
        EXPECT_TRUE(ran.started) << "cannot start dravelko.exe";
        EXPECT_FALSE(ran.timedOut) << "dravelko.exe did not end";
        return SilentRun{ran.exitCode, ran.windowSeen,
                         platform::ReadFileBytes(output).value_or("")};
    }

    static std::string Utf8(const std::string& cp1251) { return platform::Cp1251ToUtf8(cp1251); }
};

TEST_F(UninstallProgramTest, EveryOutcomeHasItsStatus) {
    const std::string file = install + "\\Mirvale\\readme.txt";
    const std::string diagnostics = scratch / "uninstall.log";
    const struct {
        const char* title;
        std::optional<std::vector<std::string>> logLines; // none: no log
        std::string arguments;
        DWORD status;
        std::string console; // a part of it (UTF-8)
        bool fileGone;
    } cases[] = {
        {"everything removed", std::vector<std::string>{file}, "/S \"" + log + "\"", 0,
         "Задачник Mirvale полностью удален.", true},
        {"nothing listed", std::vector<std::string>{}, "\"" + log + "\" /s", 2,
         "Задачник Mirvale полностью удален.", false},
        {"a path left alone", std::vector<std::string>{file, "C:\\elsewhere.txt"},
         "/S \"" + log + "\"", 1,
         "Задачник Mirvale удален, за исключением следующих файлов:\r\nC:\\elsewhere.txt", true},
        {"no log", std::nullopt, "/S \"" + log + "\"", 3, "Не найден журнал установки", false},
        {"a bad switch", std::vector<std::string>{file}, "/S /Q \"" + log + "\"", 4,
         "dravelko: unknown switch \"/Q\"", false},
        {"no log given", std::nullopt, "/S", 4, "dravelko: no installation log given", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Write(file);
        std::error_code ignored;
        std::filesystem::remove(NativePath(log), ignored);
        if (c.logLines) {
            WriteLog(*c.logLines);
        }
        const SilentRun run = Run(c.arguments + " \"/LOG=" + diagnostics + "\"");
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.windowSeen);
        EXPECT_NE(run.console.find(c.console), std::string::npos) << run.console;
        EXPECT_EQ(!Exists(file), c.fileGone);
        EXPECT_TRUE(Exists(install + "\\results.dat"));
        if (c.status != 4) {
            const std::string written = Utf8(platform::ReadFileBytes(diagnostics).value_or(""));
            EXPECT_NE(written.find("Exit status: " + std::to_string(c.status)), std::string::npos)
                << written;
            if (c.fileGone) {
                EXPECT_NE(written.find("Removed: " + Utf8(file)), std::string::npos) << written;
            }
        }
    }
}

TEST_F(UninstallProgramTest, AFileInUseIsRetriedForAFewSecondsThenLeft) {
    const std::string busy = install + "\\Mirvale\\busy.dll";
    Write(busy, "held");
    WriteLog({busy});
    Register();
    HANDLE held =
        CreateFileW(NativePath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    const SilentRun run = Run("/S \"" + log + "\"");
    const auto took = std::chrono::steady_clock::now() - start;
    CloseHandle(held);
    EXPECT_EQ(run.status, 1u);
    EXPECT_FALSE(run.windowSeen);
    EXPECT_GE(took, std::chrono::seconds(5)); // retried, not given up at once
    EXPECT_NE(run.console.find("Задачник Mirvale удален, за исключением следующих файлов:\r\n" +
                               Utf8(busy)),
              std::string::npos)
        << run.console;
    EXPECT_EQ(platform::ReadFileBytes(busy), "held");
    EXPECT_TRUE(Exists(log));
    EXPECT_TRUE(Registered());
}

TEST_F(UninstallProgramTest, TheLogsPathWithBlanksNeedsNoQuotes) {
    const std::string spaced = scratch / "Q  X4";
    const std::string spacedLog = spaced + "\\UNINST\\m.log";
    Write(spaced + "\\a.txt");
    Write(spaced + "\\keep.txt");
    const setup::TUninstallTexts t = TestTexts();
    Write(spacedLog, t.title + "|" + t.question + "|" + t.doneText + "|" + t.partialText + "|\r\n" +
                         spaced + "\\a.txt\r\n");
    const SilentRun run = Run("/S " + spacedLog);
    EXPECT_EQ(run.status, 0u);
    EXPECT_FALSE(Exists(spaced + "\\a.txt"));
    EXPECT_FALSE(Exists(spaced + "\\UNINST"));
    EXPECT_TRUE(Exists(spaced + "\\keep.txt"));
}

} // namespace
} // namespace testing_support
