// The uninstaller as a user meets it, through its real windows on the X
// display: a distribution with SYSTEM\dravelko.exe is installed by setup.exe,
// then removed through the exact command of the "Mirvale Uninstall" shortcut
// read back from the .lnk: the question ("Нет" changes nothing, "Да" removes),
// the retry question for a file held open, the report; and no DLL is loaded
// from the uninstaller's folder or its working directory.
#include "e2e/WindowsPath.h"
#include "e2e/driver/Input.h"
#include "e2e/driver/Process.h"
#include "e2e/driver/Screenshot.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/Windows.h"
#include "engine/ArchivePassword.h"
#include "planted/Planting.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/ScratchDir.h"
#include "platform/ShellLink.h"
#include "platform/SystemPaths.h"
#include "profile/InstallLogFormat.h"
#include "profile/UninstallRegistration.h"
#include "support/TestZip.h"
#include "uninstall/UninstallTexts.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testing_support::NativePath;
using testing_support::ScratchDir;

constexpr e2e::Milliseconds kStartTimeout = 30s;
constexpr e2e::Milliseconds kTimeout = 10s;

const std::string kTitle = "Удаление Mirvale";
const std::string kQuestion = "Удалить задачник Mirvale и связанные с ним компоненты?";
const std::string kDone = "Задачник Mirvale полностью удален.";
const std::string kPartial = "Задачник Mirvale удален, за исключением следующих файлов:";

std::string Utf8(const std::string& cp1251) {
    return platform::Cp1251ToUtf8(cp1251);
}

std::string ProgramBytes(const char* path) {
    return platform::ReadFileBytes(e2e::WindowsPath(path)).value_or("");
}

// A message dialog of another process: caption, text and buttons from left to
// right (UTF-8).
struct Dialog {
    HWND window = nullptr;
    std::string text;
    std::vector<std::string> buttons;
};

std::optional<Dialog> WaitForDialog(const e2e::Process& program, const std::string& caption,
                                    e2e::Milliseconds timeout = kTimeout) {
    HWND window = e2e::WaitUntil(timeout, [&]() -> HWND {
        HWND found = e2e::FindTopLevelWindow(program.Id(), e2e::Caption{caption});
        return found != nullptr || !program.Running() ? found : nullptr;
    });
    if (window == nullptr) {
        return std::nullopt;
    }
    Dialog dialog{window, {}, {}};
    std::vector<e2e::ControlInfo> buttons;
    for (const e2e::ControlInfo& control : e2e::Controls(window)) {
        if (!control.visible || control.text.empty()) {
            continue;
        }
        if (CompareStringOrdinal(L"Button", -1, e2e::Wide(control.className).c_str(), -1, TRUE) ==
            CSTR_EQUAL) {
            buttons.push_back(control);
        } else if (dialog.text.empty()) {
            dialog.text = control.text;
        }
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return a.bounds.left < b.bounds.left; });
    for (const e2e::ControlInfo& button : buttons) {
        dialog.buttons.push_back(button.text);
    }
    return dialog;
}

bool Answer(const Dialog& dialog, const std::string& button) {
    return e2e::ClickButton(dialog.window, button) &&
           e2e::WaitForWindowGone(dialog.window, kTimeout);
}

void SaveScreenshot(HWND window, const std::string& name) {
    const std::string folder = e2e::WindowsPath(MIRVALE_UNINSTALL_SCREENSHOT_DIR);
    std::filesystem::create_directories(e2e::Wide(folder));
    Sleep(400); // time to paint
    e2e::WriteBmp(e2e::CaptureWindow(window), folder + "\\" + name + ".bmp");
}

class UninstallWindowTest : public ::testing::Test {
protected:
    // The system directory of the test's Wine prefix holds the uninstaller
    // only while a test of it runs: the setup installs a system file only
    // over an older one, and other tests install without it.
    void SetUp() override {
        RemoveUninstaller();
        for (const char* file :
             {"results.dat", "QX4Setup.exe", "QX4Demo.exe", "QX4Load.exe", "QX4Res.exe",
              "readme_en.txt", "license_en.txt", "lib\\QX4_.txt", "lib\\QX4__.txt"}) {
            Write(target + "\\" + file, "base product");
        }
    }
    void TearDown() override {
        RemoveUninstaller();
        platform::DeleteRegistryTree(platform::RegistryRoot::LocalMachine, Key());
        std::error_code ignored;
        std::filesystem::remove_all(NativePath(Group()), ignored);
    }

    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(platform::ForceDirs(path.substr(0, path.rfind('\\'))));
        ASSERT_TRUE(platform::ReplaceFileContents(path, bytes)) << path;
    }
    static bool Exists(const std::string& path) { return platform::GetFileAttrs(path).has_value(); }

    static std::string Uninstaller() { return platform::SystemDirectory() + "\\dravelko.exe"; }
    static void RemoveUninstaller() {
        platform::SetFileAttrs(Uninstaller(), 0);
        platform::EraseFile(Uninstaller());
    }
    static std::string Group() {
        return platform::SpecialFolderPath(platform::SpecialFolder::Programs) + "\\Mirvale";
    }
    std::string Log() const { return target + "\\UNINST\\mirvale2_0.log"; }
    std::string Key() const { return setup::UninstallKeyPath(Log()); }
    bool Registered() const {
        return platform::RegistryKeyExists(platform::RegistryRoot::LocalMachine, Key());
    }

    // Installs a distribution without a window: setup.exe and its archive,
    // which carries the product and SYSTEM\dravelko.exe.
    void Install() {
        const std::string setupExe = dist / "setup.exe";
        Write(setupExe, ProgramBytes(MIRVALE_SETUP_EXE));
        Write(
            dist / "setup.dat",
            testing_support::TestZip({{"Mirvale\\readme.txt", "Mirvale 2.2\r\n"},
                                      {"Mirvale\\Mirvale.chm", "help"},
                                      {"LIB\\QX4String.txt", "strings"},
                                      {"Docs\\Examples\\first.txt", "example"},
                                      {"SYSTEM\\dravelko.exe", ProgramBytes(MIRVALE_DRAVELKO_EXE)}},
                                     engine::kArchivePassword));
        e2e::Process setup = e2e::Process::Start(Utf8(setupExe), Utf8(dist.Path()),
                                                 "/S \"/D=" + Utf8(target) + "\"");
        ASSERT_EQ(setup.WaitForExit(60s), 0u);
        ASSERT_TRUE(platform::FileExists(Uninstaller()));
        ASSERT_TRUE(Registered());
        listed = setup::SplitLines(platform::ReadFileBytes(Log()).value_or(""));
        ASSERT_GT(listed.size(), 1u);
        listed.erase(listed.begin());
    }

    // The "Mirvale Uninstall" shortcut of the Start menu, read back through
    // the shell, started as the shell starts it.
    e2e::Process StartUninstallShortcut() {
        const auto link = platform::ReadShellLink(Group() + "\\Mirvale Uninstall.lnk");
        EXPECT_TRUE(link);
        if (!link) {
            throw std::runtime_error("no uninstall shortcut");
        }
        EXPECT_EQ(link->target, Uninstaller());
        EXPECT_EQ(link->arguments, "\"" + Log() + "\"");
        return e2e::Process::Start(Utf8(link->target), Utf8(link->workDir), Utf8(link->arguments));
    }

    std::optional<Dialog> WaitForQuestion(const e2e::Process& program) {
        auto question = WaitForDialog(program, kTitle, kStartTimeout);
        EXPECT_TRUE(question) << "no question";
        if (question) {
            EXPECT_EQ(question->text, kQuestion);
            EXPECT_EQ(question->buttons, (std::vector<std::string>{"Да", "Нет"}));
        }
        return question;
    }

    ScratchDir scratch;
    ScratchDir dist;
    std::string target = scratch / "QX4";
    std::vector<std::string> listed; // the log's paths
};

TEST_F(UninstallWindowTest, TheStartMenuShortcutAsksRemovesAndReports) {
    Install();
    ASSERT_TRUE(Exists(Group() + "\\Mirvale Info.lnk"));

    // "Нет": nothing changes.
    {
        e2e::Process program = StartUninstallShortcut();
        const auto question = WaitForQuestion(program);
        ASSERT_TRUE(question);
        SaveScreenshot(question->window, "uninstall-question");
        ASSERT_TRUE(Answer(*question, "Нет"));
        EXPECT_EQ(program.WaitForExit(kTimeout), 2u);
        for (const std::string& path : listed) {
            EXPECT_TRUE(platform::FileExists(path)) << path;
        }
        EXPECT_TRUE(Exists(Log()));
        EXPECT_TRUE(Registered());
    }

    // "Да": everything the log lists goes, and the report says so.
    e2e::Process program = StartUninstallShortcut();
    const auto question = WaitForQuestion(program);
    ASSERT_TRUE(question);
    ASSERT_TRUE(Answer(*question, "Да"));
    const auto report = WaitForDialog(program, "Информация");
    ASSERT_TRUE(report) << "no report";
    EXPECT_EQ(report->text, kDone);
    EXPECT_EQ(report->buttons, std::vector<std::string>{"OK"});
    SaveScreenshot(report->window, "uninstall-report");
    ASSERT_TRUE(Answer(*report, "OK"));
    EXPECT_EQ(program.WaitForExit(kTimeout), 0u);

    for (const std::string& path : listed) {
        EXPECT_FALSE(Exists(path)) << path;
    }
    EXPECT_FALSE(Exists(target + "\\Mirvale"));
    EXPECT_FALSE(Exists(target + "\\Docs"));
    EXPECT_FALSE(Exists(target + "\\UNINST"));
    EXPECT_FALSE(Exists(Group()));
    EXPECT_FALSE(Registered());
    // The base product, LIB with it, is untouched.
    EXPECT_EQ(platform::ReadFileBytes(target + "\\results.dat"), "base product");
    EXPECT_EQ(platform::ReadFileBytes(target + "\\lib\\QX4__.txt"), "base product");
    EXPECT_FALSE(Exists(target + "\\LIB\\QX4String.txt"));
}

TEST_F(UninstallWindowTest, AFileHeldOpenIsAskedAboutThenReportedAsRemaining) {
    Install();
    const std::string busy = target + "\\Mirvale\\readme.txt";
    HANDLE held =
        CreateFileW(NativePath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    e2e::Process program = StartUninstallShortcut();
    const auto question = WaitForQuestion(program);
    ASSERT_TRUE(question);
    ASSERT_TRUE(Answer(*question, "Да"));
    const std::string retryText = Utf8(uninstall::RemovalInUseMessage(busy));
    for (const char* button : {"Повтор", "Далее"}) {
        SCOPED_TRACE(button);
        const auto retry = WaitForDialog(program, "Предупреждение");
        ASSERT_TRUE(retry) << "no retry question";
        EXPECT_EQ(retry->text, retryText);
        EXPECT_EQ(retry->buttons, (std::vector<std::string>{"Повтор", "Далее"}));
        if (std::string(button) == "Повтор") {
            SaveScreenshot(retry->window, "uninstall-file-in-use");
        }
        ASSERT_TRUE(Answer(*retry, button));
    }
    const auto report = WaitForDialog(program, "Информация");
    ASSERT_TRUE(report) << "no report";
    EXPECT_EQ(report->text, kPartial + "\r\n" + Utf8(busy));
    SaveScreenshot(report->window, "uninstall-partial-report");
    ASSERT_TRUE(Answer(*report, "OK"));
    EXPECT_EQ(program.WaitForExit(kTimeout), 1u);
    CloseHandle(held);

    EXPECT_TRUE(Exists(busy));
    EXPECT_FALSE(Exists(target + "\\Mirvale\\Mirvale.chm"));
    EXPECT_TRUE(Exists(Log()));
    EXPECT_TRUE(Registered());

    // The list of installed programs still offers the removal: its silent
    // command finishes it.
    const auto quiet = platform::ReadRegistryString(platform::RegistryRoot::LocalMachine, Key(),
                                                    "QuietUninstallString");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(*quiet, "\"" + Uninstaller() + "\" \"" + Log() + "\" /S");
    const std::string arguments = quiet->substr(Uninstaller().size() + 3);
    e2e::Process silent = e2e::Process::Start(Utf8(Uninstaller()), {}, Utf8(arguments));
    EXPECT_EQ(silent.WaitForExit(60s), 0u);
    EXPECT_FALSE(Exists(target + "\\Mirvale"));
    EXPECT_FALSE(Exists(target + "\\UNINST"));
    EXPECT_FALSE(Registered());
}

// The markers are what counts (tests/planted): a marker DLL planted under the
// names of the DLLs the uninstaller loads, beside it and in its working
// directory, is never run while the question is shown.
TEST(UninstallPlantedDlls, NoneIsLoadedFromItsFolderOrTheWorkingDirectory) {
    const ScratchDir programDir;
    const ScratchDir workDir;
    const ScratchDir installed;
    const std::filesystem::path program = NativePath(programDir.Path()) / L"dravelko.exe";
    std::filesystem::copy_file(e2e::Wide(e2e::WindowsPath(MIRVALE_DRAVELKO_EXE)), program);
    planted::PlantMarkers(program.parent_path());
    planted::PlantMarkers(NativePath(workDir.Path()));
    const std::string log = installed / "QX4\\UNINST\\m.log";
    ASSERT_TRUE(platform::ForceDirs(installed / "QX4\\UNINST"));
    ASSERT_TRUE(platform::ReplaceFileContents(
        log,
        platform::Utf8ToCp1251(kTitle + "|" + kQuestion + "|" + kDone + "|" + kPartial + "|\r\n") +
            installed / "QX4\\a.txt\r\n"));

    e2e::Process run = e2e::Process::Start(e2e::Utf8(program.wstring()), Utf8(workDir.Path()),
                                           "\"" + Utf8(log) + "\"");
    const auto question = WaitForDialog(run, kTitle, kStartTimeout);
    ASSERT_TRUE(question) << "no question";
    ASSERT_TRUE(Answer(*question, "Нет"));
    EXPECT_EQ(run.WaitForExit(kTimeout), 2u);
    EXPECT_EQ(planted::LoadedMarkers(program.parent_path()), std::vector<std::wstring>{});
    EXPECT_EQ(planted::LoadedMarkers(NativePath(workDir.Path())), std::vector<std::wstring>{});
}

} // namespace
