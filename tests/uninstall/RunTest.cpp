// Whole uninstallations in this process, on the real file system and registry
// (under Wine): what goes and what stays, the paths that are left alone, a
// file in use, the question answered "Нет", and every log that is refused.
#include "UninstallFixture.h"
#include "profile/DiagnosticLog.h"
#include "support/DirectoryLink.h"
#include "uninstall/UninstallTexts.h"
#include "uninstall/Uninstaller.h"

namespace testing_support {
namespace {

using uninstall::TUninstallStatus;

class UninstallRunTest : public InstalledProduct {
protected:
    TUninstallStatus Uninstall(const std::string& logPath) {
        return uninstall::RunUninstall(logPath, ui, setup::TDiagnosticLog::None());
    }
    TUninstallStatus Uninstall() { return Uninstall(log); }

    std::string Remains(const std::vector<std::string>& paths) const {
        std::string text = TestTexts().partialText;
        for (const std::string& path : paths) {
            text += "\r\n" + path;
        }
        return text;
    }
};

TEST_F(UninstallRunTest, EverythingListedGoesWithTheFoldersThatBecameEmptyAndTheKey) {
    const std::vector<std::string> files = {
        install + "\\Mirvale\\readme.txt",
        install + "\\Mirvale\\Mirvale.chm",
        install + Cp1251(u8"\\Mirvale\\Примеры\\Глубже\\задача.txt"),
        install + "\\LIB\\QX4String.txt", // beside the base product's lib\QX4_.txt
        install + "\\UNINST\\MirvaleUninstall.lnk",
        group + "\\Mirvale Info.lnk",
        group + "\\Mirvale Uninstall.lnk",
    };
    for (const std::string& file : files) {
        Write(file);
    }
    ASSERT_TRUE(platform::SetFileAttrs(files[3], platform::kAttrReadOnly));
    platform::ForceDirs(install + "\\Empty"); // empty before, and not the product's
    // Repeats and other letter case, as a merged log may hold them.
    std::vector<std::string> listed = files;
    listed.push_back(platform::UpperCaseCp1251(files[0]));
    WriteLog(listed);
    Register();

    EXPECT_EQ(Uninstall(), TUninstallStatus::Removed);

    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].title, TestTexts().title);
    EXPECT_EQ(ui.questions[0].text, TestTexts().question);
    EXPECT_EQ(ui.reports, std::vector<std::string>{TestTexts().doneText});
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.retryQuestions.empty());
    for (const std::string& file : files) {
        EXPECT_FALSE(Exists(file)) << file;
    }
    EXPECT_FALSE(Exists(install + "\\Mirvale"));
    EXPECT_FALSE(Exists(install + "\\UNINST"));
    EXPECT_FALSE(Exists(group));
    EXPECT_FALSE(Registered());
    // The base product and what was not the product's stay.
    EXPECT_EQ(platform::ReadFileBytes(install + "\\results.dat"), "base product");
    EXPECT_EQ(platform::ReadFileBytes(install + "\\lib\\QX4_.txt"), "base product");
    EXPECT_TRUE(platform::DirExists(install + "\\Empty"));
    EXPECT_TRUE(platform::DirExists(programs));
}

TEST_F(UninstallRunTest, TheInstallationFolderGoesOnlyWhenNothingElseIsInIt) {
    const std::string alone = scratch / "Alone";
    const std::string aloneLog = alone + "\\UNINST\\m.log";
    Write(alone + "\\a.txt");
    const setup::TUninstallTexts t = TestTexts();
    Write(aloneLog, t.title + "|" + t.question + "|" + t.doneText + "|" + t.partialText + "|\r\n" +
                        alone + "\\a.txt\r\n");
    EXPECT_EQ(Uninstall(aloneLog), TUninstallStatus::Removed);
    EXPECT_FALSE(Exists(alone));
    EXPECT_TRUE(platform::DirExists(scratch.Path()));

    // The base product keeps the other one.
    Write(install + "\\a.txt");
    WriteLog({install + "\\a.txt"});
    EXPECT_EQ(Uninstall(), TUninstallStatus::Removed);
    EXPECT_FALSE(Exists(install + "\\UNINST"));
    EXPECT_TRUE(Exists(install + "\\results.dat"));
}

TEST_F(UninstallRunTest, AnswerNoChangesNothing) {
    Write(install + "\\Mirvale\\readme.txt");
    WriteLog({install + "\\Mirvale\\readme.txt"});
    Register();
    ui.answer = false;

    EXPECT_EQ(Uninstall(), TUninstallStatus::NothingRemoved);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.reports.empty());
    EXPECT_TRUE(Exists(install + "\\Mirvale\\readme.txt"));
    EXPECT_TRUE(Exists(log));
    EXPECT_TRUE(Registered());
}

TEST_F(UninstallRunTest, ALogThatListsNothingGoesItself) {
    WriteLog({});
    Register();
    EXPECT_EQ(Uninstall(), TUninstallStatus::NothingRemoved);
    EXPECT_EQ(ui.reports, std::vector<std::string>{TestTexts().doneText});
    EXPECT_FALSE(Exists(install + "\\UNINST"));
    EXPECT_FALSE(Registered());
}

// The log may have been written by someone else: whatever the rules do not
// allow is left alone and reported as remaining, and the rest goes.
TEST_F(UninstallRunTest, PathsTheRulesDoNotAllowAreLeftAloneAndListed) {
    const ScratchDir outside;
    Write(outside / "victim.txt", "not the product's");
    Write(outside / "behind the link.txt", "not the product's");
    Write(install + "\\Mirvale\\readme.txt");
    Write(install + "\\Mirvale\\Docs\\guide.txt");
    Write(group + "\\notes.txt", "not a shortcut");
    ASSERT_TRUE(MakeDirectoryLink(NativePath(install + "\\Linked").wstring(),
                                  NativePath(outside.Path()).wstring()));
    const std::vector<std::string> refused = {
        install + "\\Mirvale\\Docs",               // a folder
        "Mirvale\\readme.txt",                     // relative
        install + "\\Mirvale\\..\\results.dat",    // ".." on the way up
        outside / "victim.txt",                    // outside the installation folder
        install,                                   // the installation folder itself
        group + "\\notes.txt",                     // not a shortcut in the Start menu
        install + "\\Linked\\behind the link.txt", // through a link
        install + "\\results.dat:stream",          // not a plain name
    };
    std::vector<std::string> listed = refused;
    listed.insert(listed.begin() + 2, install + "\\Mirvale\\readme.txt");
    WriteLog(listed);
    Register();

    EXPECT_EQ(Uninstall(), TUninstallStatus::RemovedWithRemaining);

    EXPECT_FALSE(Exists(install + "\\Mirvale\\readme.txt"));
    // Refused while the log was read, then the folder and the link as the
    // files were removed: each in the log's order among its kind.
    EXPECT_EQ(ui.reports,
              std::vector<std::string>{Remains({refused[1], refused[2], refused[3], refused[4],
                                                refused[5], refused[7], refused[0], refused[6]})});
    EXPECT_TRUE(platform::DirExists(install + "\\Mirvale\\Docs"));
    EXPECT_EQ(platform::ReadFileBytes(install + "\\Mirvale\\Docs\\guide.txt"), "x");
    EXPECT_EQ(platform::ReadFileBytes(install + "\\results.dat"), "base product");
    EXPECT_EQ(platform::ReadFileBytes(outside / "victim.txt"), "not the product's");
    EXPECT_EQ(platform::ReadFileBytes(outside / "behind the link.txt"), "not the product's");
    EXPECT_EQ(platform::ReadFileBytes(group + "\\notes.txt"), "not a shortcut");
    // While anything it lists remains, the log stays, and so does the key:
    // the product can still be removed later.
    EXPECT_TRUE(Exists(log));
    EXPECT_TRUE(Registered());
}

TEST_F(UninstallRunTest, AFileInUseIsAskedAboutUntilDaleeLeavesIt) {
    const std::string busy = install + "\\Mirvale\\busy.dll";
    Write(busy, "held");
    Write(install + "\\Mirvale\\free.txt");
    WriteLog({busy, install + "\\Mirvale\\free.txt"});
    Register();
    HANDLE held =
        CreateFileW(NativePath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ui.retry = [](int n) { return n < 2; }; // "Повтор" twice, then "Далее"

    EXPECT_EQ(Uninstall(), TUninstallStatus::RemovedWithRemaining);
    CloseHandle(held);

    EXPECT_EQ(ui.retryQuestions, std::vector<std::string>(3, uninstall::RemovalInUseMessage(busy)));
    EXPECT_EQ(ui.reports, std::vector<std::string>{Remains({busy})});
    EXPECT_EQ(platform::ReadFileBytes(busy), "held");
    EXPECT_FALSE(Exists(install + "\\Mirvale\\free.txt"));
    EXPECT_TRUE(Exists(log));
    EXPECT_TRUE(Registered());

    // Once the program has let go, a second run finishes the job.
    RecordingUninstallUi second;
    EXPECT_EQ(uninstall::RunUninstall(log, second, setup::TDiagnosticLog::None()),
              TUninstallStatus::Removed);
    EXPECT_EQ(second.reports, std::vector<std::string>{TestTexts().doneText});
    EXPECT_FALSE(Exists(install + "\\Mirvale"));
    EXPECT_FALSE(Registered());
}

TEST_F(UninstallRunTest, AFileReleasedWhileAskedIsRemoved) {
    const std::string busy = install + "\\busy.dll";
    Write(busy);
    WriteLog({busy});
    HANDLE held =
        CreateFileW(NativePath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ui.retry = [&](int) {
        CloseHandle(held);
        return true;
    };
    EXPECT_EQ(Uninstall(), TUninstallStatus::Removed);
    EXPECT_EQ(ui.retryQuestions.size(), 1u);
    EXPECT_FALSE(Exists(busy));
}

TEST_F(UninstallRunTest, ARefusedLogIsAnErrorAndNothingIsRemoved) {
    const std::string product = install + "\\Mirvale\\readme.txt";
    Write(product);
    const setup::TUninstallTexts t = TestTexts();
    const std::string header =
        t.title + "|" + t.question + "|" + t.doneText + "|" + t.partialText + "|\r\n";
    const std::string line = product + "\r\n";
    const std::string cannot = Cp1251(u8"\r\nУдаление невозможно.");
    const std::string notALog = [](const std::string& path) {
        return Cp1251(u8"Файл \"") + path + Cp1251(u8"\" не является журналом установки: ");
    }(log);
    platform::ForceDirs(install + "\\UNINST\\folder.log");

    const struct {
        const char* title;
        std::string path;                 // the argument
        std::optional<std::string> bytes; // written to the path before the run
        std::string message;
    } cases[] = {
        {"missing", install + "\\UNINST\\gone.log", std::nullopt,
         Cp1251(u8"Не найден журнал установки \"") + install + "\\UNINST\\gone.log\"." + cannot},
        {"a folder", install + "\\UNINST\\folder.log", std::nullopt,
         Cp1251(u8"Не найден журнал установки \"") + install + "\\UNINST\\folder.log\"." + cannot},
        {"three texts", log, "T|Q|D|\r\n" + line,
         notALog + Cp1251(u8"в его первой строке нет четырех текстов программы удаления.") +
             cannot},
        {"not text", log, header + std::string("\0\0", 2) + line,
         notALog + Cp1251(u8"это не текстовый файл.") + cannot},
        {"too large", log, header + line + std::string(16 * 1024 * 1024, 'a'),
         notALog + Cp1251(u8"его размер больше 16 МБ.") + cannot},
        {"not in UNINST", install + "\\LOGS\\m.log", header + line,
         Cp1251(u8"Файл \"") + install + "\\LOGS\\m.log" +
             Cp1251(u8"\" не является журналом установки: он находится не в папке UNINST "
                    u8"каталога установки.") +
             cannot},
        {"in a drive's root", "C:\\UNINST\\m.log", std::nullopt,
         Cp1251(u8"Файл \"C:\\UNINST\\m.log\" не является журналом установки: его папка UNINST "
                u8"находится в корневом каталоге диска.") +
             cannot},
        {"with ..", install + "\\UNINST\\..\\UNINST\\mirvale2_0.log", std::nullopt,
         Cp1251(u8"Путь к журналу установки \"") + install +
             Cp1251(u8"\\UNINST\\..\\UNINST\\mirvale2_0.log\" должен быть полным, без частей "
                    u8"\".\" и \"..\".") +
             cannot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.bytes) {
            Write(c.path, *c.bytes);
        }
        RecordingUninstallUi refused;
        EXPECT_EQ(uninstall::RunUninstall(c.path, refused, setup::TDiagnosticLog::None()),
                  TUninstallStatus::BadLog);
        EXPECT_EQ(refused.errors, std::vector<std::string>{c.message});
        EXPECT_TRUE(refused.questions.empty());
        EXPECT_TRUE(refused.reports.empty());
        EXPECT_TRUE(Exists(product));
        if (c.bytes) {
            EXPECT_TRUE(Exists(c.path));
        }
    }
}

TEST_F(UninstallRunTest, ALogHeldByAnotherProgramCannotBeRead) {
    Write(install + "\\a.txt");
    WriteLog({install + "\\a.txt"});
    HANDLE held =
        CreateFileW(NativePath(log).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Uninstall(), TUninstallStatus::BadLog);
    CloseHandle(held);
    ASSERT_EQ(ui.errors.size(), 1u);
    const std::string start = Cp1251(u8"Не удалось прочитать журнал установки \"") + log + "\" (";
    EXPECT_EQ(ui.errors[0].substr(0, start.size()), start) << ui.errors[0];
    EXPECT_GT(ui.errors[0].size(), start.size() + 4 + 21) << "the system's reason";
    EXPECT_TRUE(Exists(install + "\\a.txt"));
}

} // namespace
} // namespace testing_support
