// Whole installations with the real zip component on archives written by the
// test: what lands where, what is recorded for the uninstaller, what is
// reported, and a second installation over the first.
#include "EngineFixture.h"
#include "engine/FileTree.h"
#include "platform/CodePage.h"
#include "platform/FileStream.h"
#include "support/RestartList.h"

#include <aclapi.h>
#include <map>
#include <sddl.h>
#include <windows.h>

namespace testing_support {
namespace {

using engine::kArchivePassword;

std::string WindowsPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The access list of a file or folder, in the system's notation.
std::string AccessOf(const std::string& path) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(NativePath(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
        return "<none>";
    }
    std::string text = "<none>";
    LPWSTR sddl = nullptr;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr)) {
        text.assign(sddl, sddl + wcslen(sddl));
        LocalFree(sddl);
    }
    LocalFree(descriptor);
    return text;
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST_F(EngineTest, AFullInstallationPlacesRecordsLogsAndReports) {
    profile.ExtraUninstallEntries[0] = "%InstallDir%\\results.dat";
    profile.ExtraUninstallCount = 1;
    profile.SelfCopyName = "setup2.exe";
    profile.CreatedDirs[0] = "%InstallDir%\\Work";
    profile.CreatedDirCount = 1;
    WriteFile(target + "\\Mirvale\\old.txt", "old version");
    WriteVolume(1, {{"Mirvale\\", ""},
                    {"Mirvale\\old.txt", "new version"},
                    {Cp1251(u8"Mirvale\\Примеры\\задача.txt"), "task"},
                    {"readme.txt", "readme", DosDateTime(2016, 2, 29, 10, 30), 0x21}});
    WriteVolume(2, {{"LIB\\QX4String.txt", std::string(100000, 'q')}});

    Install();

    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(target + "\\Mirvale\\old.txt"), "new version");
    EXPECT_EQ(Read(target + Cp1251(u8"\\Mirvale\\Примеры\\задача.txt")), "task");
    EXPECT_EQ(Read(target + "\\readme.txt"), "readme");
    EXPECT_EQ(Read(target + "\\LIB\\QX4String.txt"), std::string(100000, 'q'));
    EXPECT_EQ(Read(target + "\\setup2.exe"), "the setup program");
    // The member's time and attributes come along with the rename.
    EXPECT_EQ(platform::FileDosDateTime(target + "\\readme.txt"), DosDateTime(2016, 2, 29, 10, 30));
    EXPECT_EQ(platform::GetFileAttrs(target + "\\readme.txt").value_or(0) & platform::kAttrReadOnly,
              platform::kAttrReadOnly);
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
    EXPECT_TRUE(platform::DirExists(target + "\\Work"));

    EXPECT_EQ(
        Read(LogPath()),
        Lines({setup::UninstallHeader(profile), target + "\\results.dat",
               target + "\\Mirvale\\old.txt", target + Cp1251(u8"\\Mirvale\\Примеры\\задача.txt"),
               target + "\\readme.txt", target + "\\LIB\\QX4String.txt", target + "\\setup2.exe"}));
    // Only directories the run created for its files are recorded, in upper
    // case; the existing Mirvale folder is not.
    const std::vector<std::string> created(profile.CreatedDirs.begin(),
                                           profile.CreatedDirs.begin() + profile.CreatedDirCount);
    EXPECT_EQ(created, (std::vector<std::string>{
                           target + "\\Work",
                           platform::UpperCaseCp1251(target + Cp1251(u8"\\Mirvale\\Примеры")),
                           platform::UpperCaseCp1251(target + "\\LIB")}));

    EXPECT_EQ(ui.maximum, 200);
    ASSERT_FALSE(ui.positions.empty());
    EXPECT_EQ(ui.positions.back(), 200);
    // One pass over the archives: the bar only moves on, and the members are
    // placed once both volumes have been read.
    EXPECT_TRUE(std::is_sorted(ui.positions.begin(), ui.positions.end()));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{
                               profile.InstallCaption + Cp1251(u8": чтение данных..."),
                               profile.InstallCaption + Cp1251(u8": копирование файлов..."),
                               profile.InstallCaption + Cp1251(u8": создание ярлыков..."),
                               profile.InstallCaption}));
    EXPECT_TRUE(ui.hidden);
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0], Cp1251(u8"Установка задачника Mirvale успешно завершена."));
    EXPECT_TRUE(ui.started.empty());
    // The volumes, held open during the run, are let go of.
    EXPECT_TRUE(platform::EraseFile(setup::ArchiveVolumePath(profile, 1)));
    EXPECT_TRUE(platform::EraseFile(setup::ArchiveVolumePath(profile, 2)));
}

TEST_F(EngineTest, ALogWithoutAHeaderGetsOneAndLeftoversBesideItAreNotInTheWay) {
    struct Case {
        const char* title;
        std::string old;
    };
    const Case cases[] = {
        {"empty", ""},
        {"a path first", Lines({target + "\\gone.txt"})},
    };
    // Left by earlier runs: a folder in the way of a name, a read-only file.
    ASSERT_TRUE(platform::ForceDirs(LogPath() + ".new"));
    WriteFile(LogPath() + ".~1", "left");
    platform::SetFileAttrs(LogPath() + ".~1", platform::kAttrReadOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui = {};
        WriteFile(LogPath(), c.old);
        WriteVolume(1, {{"a.txt", "1"}});

        Install();

        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(Read(LogPath()),
                  Lines({setup::UninstallHeader(profile)}) + c.old + Lines({target + "\\a.txt"}));
        EXPECT_TRUE(platform::DirExists(LogPath() + ".new"));
        EXPECT_EQ(Read(LogPath() + ".~1"), "left");
        EXPECT_EQ(platform::ListDir(target + "\\UNINST").size(), 3u);
    }
}

TEST_F(EngineTest, ASecondInstallationMergesTheLogAndKeepsItsHeader) {
    WriteVolume(1, {{"a.txt", "1"}, {"b.txt", "2"}});
    Install();
    const std::string header = setup::UninstallHeader(profile);
    ASSERT_EQ(Read(LogPath()), Lines({header, target + "\\a.txt", target + "\\b.txt"}));
    WriteFile(LogPath(), Lines({"Old|header|", target + "\\A.TXT", target + "\\gone.txt"}));
    platform::SetFileAttrs(LogPath(), platform::kAttrReadOnly);

    RecordingEngineUi second;
    WriteVolume(1, {{"a.txt", "1"}, {"c.txt", "3"}});
    engine::TInstallEngine(profile, extractor, second, selfPath).Run();
    EXPECT_TRUE(second.errors.empty());
    EXPECT_EQ(Read(LogPath()), Lines({"Old|header|", target + "\\A.TXT", target + "\\gone.txt",
                                      target + "\\c.txt"}));
}

TEST_F(EngineTest, ALockedFileIsRetriedAndSkippedWithDalee) {
    WriteFile(target + "\\busy.dll", "old");
    WriteFile(target + "\\free.dll", "old free");
    WriteVolume(1, {{"busy.dll", "new"}, {"free.dll", "new free"}});
    HANDLE held = CreateFileW((NativePath(target) / "busy.dll").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // "Повтор" while the file is held, then "Далее".
    ui.retry = [](int n) { return n < 2; };

    Install();
    CloseHandle(held);

    ASSERT_EQ(ui.retryQuestions.size(), 3u);
    EXPECT_EQ(ui.retryQuestions[0],
              Cp1251(u8"Ошибка при обновлении файла \"") + target +
                  Cp1251(u8"\\busy.dll\". Возможно, прежняя версия файла используется в одном из "
                         u8"работающих приложений. Закройте все приложения, кроме программы "
                         u8"установки Mirvale, и повторите попытку обновления, нажав кнопку "
                         u8"\"Повтор\".\r\nПри повторном возникновении ошибки нажмите кнопку "
                         u8"\"Далее\"."));
    EXPECT_EQ(Read(target + "\\busy.dll"), "old");
    EXPECT_EQ(Read(target + "\\free.dll"), "new free");
    EXPECT_TRUE(ui.errors.empty());
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find(Cp1251(u8"Не удалось обновить следующие файлы: \r\n\"") + target +
                                 "\\busy.dll\".\r\n"),
              std::string::npos);
    EXPECT_EQ(Read(LogPath()), Lines({setup::UninstallHeader(profile), target + "\\free.dll"}));
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
}

TEST_F(EngineTest, ALockedFileReleasedBeforeRetryIsReplaced) {
    WriteFile(target + "\\busy.dll", "old");
    WriteVolume(1, {{"busy.dll", "new"}});
    HANDLE held = CreateFileW((NativePath(target) / "busy.dll").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ui.retry = [&](int) {
        CloseHandle(held);
        return true;
    };
    Install();
    EXPECT_EQ(ui.retryQuestions.size(), 1u);
    EXPECT_EQ(Read(target + "\\busy.dll"), "new");
    EXPECT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(Read(LogPath()), Lines({setup::UninstallHeader(profile), target + "\\busy.dll"}));
}

TEST_F(EngineTest, SystemMembersReplaceOnlyOlderFilesAndAreNeverRecorded) {
    const std::uint32_t memberTime = DosDateTime(2015, 11, 20);
    struct Case {
        const char* name;
        std::optional<std::uint32_t> installedTime; // none: not installed
        bool replaced;
    };
    const Case cases[] = {
        {"older.dll", DosDateTime(2014, 1, 1), true},
        {"same.dll", memberTime, false},
        {"newer.dll", DosDateTime(2016, 1, 1), false},
        {"missing.dll", std::nullopt, true},
    };
    std::vector<TestZipMember> members;
    for (const Case& c : cases) {
        if (c.installedTime) {
            WriteFile(system + "\\" + c.name, "installed");
            platform::SetFileDosDateTime(system + "\\" + c.name, *c.installedTime);
        }
        members.push_back({std::string("SYSTEM\\") + c.name, "member", memberTime});
    }
    members.push_back({"SYSTEM\\" + std::string(201, 'x'), "too long", memberTime});
    members.push_back({"plain.txt", "plain", memberTime});
    WriteVolume(1, members);

    Install();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(system + "\\" + c.name), c.replaced ? "member" : "installed");
    }
    EXPECT_EQ(Read(LogPath()), Lines({setup::UninstallHeader(profile), target + "\\plain.txt"}));
    // A name too long for the system directory is not cut: it is reported.
    EXPECT_EQ(ui.errors.size(), 0u);
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find(Cp1251(u8"Не удалось создать следующие файлы: \r\n\"") + system +
                                 "\\" + std::string(201, 'x') + "\".\r\n"),
              std::string::npos);
    EXPECT_TRUE(platform::ListDir(system).size() == 4);
}

TEST_F(EngineTest, ASystemFileWhoseReplacementCannotMoveInIsPutBack) {
    WriteFile(system + "\\older.dll", "installed");
    platform::SetFileDosDateTime(system + "\\older.dll", DosDateTime(2014, 1, 1));
    WriteVolume(1, {{"SYSTEM\\older.dll", "member"}, {"plain.txt", "plain"}});
    // The extracted file is held open (without delete sharing) when the
    // first member is placed: it cannot be moved to its place.
    HANDLE held = INVALID_HANDLE_VALUE;
    ui.onStatus = [&](const std::string& status) {
        if (status == profile.InstallCaption + Cp1251(u8": копирование файлов...")) {
            held = CreateFileW((NativePath(target) / "TEMP" / "1" / "SYSTEM" / "older.dll").c_str(),
                               GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        }
    };

    Install();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CloseHandle(held);

    EXPECT_EQ(Read(system + "\\older.dll"), "installed");
    EXPECT_EQ(platform::ListDir(system).size(), 1u);
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find(Cp1251(u8"Не удалось обновить следующие файлы: \r\n\"") + system +
                                 "\\older.dll\".\r\n"),
              std::string::npos)
        << ui.reports[0];
}

TEST_F(EngineTest, TheReplacedFileOfARunningProgramIsDeletedAtTheNextStart) {
    // A program's DLL, loaded: Windows (and Wine) let it be renamed, not
    // deleted.
    const std::string dll = target + "\\prog.dll";
    ASSERT_TRUE(platform::CopyFileTo(WindowsPath(MIRVALE_LOADABLE_DLL), dll, false));
    const HMODULE loaded =
        LoadLibraryExW(NativePath(dll).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(loaded, nullptr);
    WriteVolume(1, {{"prog.dll", "new version"}});

    const std::string log = InstallWithLog();

    const std::string backup = dll + ".~1";
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(dll), "new version");
    EXPECT_TRUE(platform::FileExists(backup));
    EXPECT_NE(log.find("Cannot be deleted now (in use); Windows deletes it when it next starts: " +
                       backup),
              std::string::npos)
        << log;
    EXPECT_TRUE(ListedForTheNextStart(backup));
    FreeLibrary(loaded);
}

TEST_F(EngineTest, KeepFilesNeverReplaceButAreRecordedAndExcludedDirectoriesStayOut) {
    profile.KeepFiles[0] = "Data\\results.dat";
    profile.KeepFiles[1] = "Data\\fresh.dat";
    profile.KeepFileCount = 2;
    profile.ExcludedDirList = std::vector<std::string>{"EXTRA"};
    WriteFile(target + "\\Data\\results.dat", "the user's results");
    WriteVolume(1, {{"DATA\\RESULTS.DAT", "empty results"},
                    {"Data\\fresh.dat", "fresh"},
                    {"Extra\\Docs\\a.txt", "excluded"},
                    {"extra.txt", "at the root"}});
    Install();
    EXPECT_EQ(Read(target + "\\Data\\results.dat"), "the user's results");
    EXPECT_EQ(Read(target + "\\Data\\fresh.dat"), "fresh");
    EXPECT_FALSE(platform::DirExists(target + "\\Extra"));
    EXPECT_EQ(Read(target + "\\extra.txt"), "at the root");
    EXPECT_EQ(Read(LogPath()),
              Lines({setup::UninstallHeader(profile), target + "\\DATA\\RESULTS.DAT",
                     target + "\\Data\\fresh.dat", target + "\\extra.txt"}));
    EXPECT_TRUE(ui.reports.size() == 1 && ui.errors.empty());
}

TEST_F(EngineTest, CreatedDirectoriesAreRecordedUpTo101) {
    for (int i = 0; i < 99; ++i) {
        profile.CreatedDirs[static_cast<std::size_t>(i)] = scratch / ("pre" + std::to_string(i));
    }
    profile.CreatedDirCount = 99;
    WriteVolume(1, {{"d1\\a", "a"}, {"d2\\b", "b"}, {"d3\\c", "c"}, {"d1\\x\\y\\d", "d"}});
    Install();
    EXPECT_EQ(profile.CreatedDirCount, 101);
    EXPECT_EQ(profile.CreatedDirs[99], platform::UpperCaseCp1251(target + "\\d1"));
    EXPECT_EQ(profile.CreatedDirs[100], platform::UpperCaseCp1251(target + "\\d2"));
    // Still created, no longer recorded.
    EXPECT_EQ(Read(target + "\\d3\\c"), "c");
    EXPECT_EQ(Read(target + "\\d1\\x\\y\\d"), "d");
}

TEST_F(EngineTest, AnArchiveWhoseLastEntryIsADirectoryInstallsCompletely) {
    WriteVolume(1, {{"a.txt", "a"}, {"Empty\\", ""}});
    Install();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(target + "\\a.txt"), "a");
    EXPECT_EQ(Read(LogPath()), Lines({setup::UninstallHeader(profile), target + "\\a.txt"}));
    EXPECT_EQ(ui.reports.size(), 1u);
}

TEST_F(EngineTest, TheProgramIsStartedAfterTheReportWhenAllWentWell) {
    profile.RunProgram = "%InstallDir%\\run.exe";
    profile.RunParams = "/x";
    profile.RunDir = "%InstallDir%";
    profile.RunNotice = " notice";
    profile.FinalMessage = false;
    WriteVolume(1, {{"run.exe", "program"}});
    Install();
    EXPECT_TRUE(ui.reports.empty());
    ASSERT_EQ(ui.started.size(), 1u);
    EXPECT_EQ(ui.started[0].file, target + "\\run.exe");
    EXPECT_EQ(ui.started[0].parameters, "/x");
    EXPECT_EQ(ui.started[0].directory, target);
}

TEST_F(EngineTest, AStagingFolderWithReadOnlyFilesDoesNotStayBehind) {
    profile.ExcludedDirList = std::vector<std::string>{"SKIPPED"};
    WriteVolume(1,
                {{"Skipped\\ro.txt", "read-only", DosDateTime(2015, 1, 1), 0x01}, {"a.txt", "a"}});
    Install();
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
    EXPECT_FALSE(platform::DirExists(target + "\\Skipped"));
}

TEST_F(EngineTest, AnArchiveMadeByInfoZipInstallsByteForByte) {
    // Deflated at level 9 and encrypted with the installer's password.
    WriteFile(setup::ArchiveVolumePath(profile, 1), Read(WindowsPath(MIRVALE_ENGINE_PRODUCT_ZIP)));
    profile.ArchiveCount = 1;
    Install();
    EXPECT_TRUE(ui.errors.empty());
    const std::string product = WindowsPath(MIRVALE_ENGINE_PRODUCT_DIR);
    for (const char* file : {"Mirvale\\tasks.txt", "Mirvale\\readme.txt", "LIB\\QX4String.txt"}) {
        SCOPED_TRACE(file);
        const std::string expected = Read(product + "\\" + file);
        ASSERT_NE(expected, "<missing>");
        EXPECT_EQ(Read(target + "\\" + file), expected);
    }
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
    EXPECT_EQ(ui.reports.size(), 1u);
}

TEST_F(EngineTest, AMemberThatTwoVolumesCarryIsPlacedTwiceAndTheLaterOneStays) {
    WriteVolume(1, {{"Mirvale\\same.txt", "from the first volume"}, {"a.txt", "a"}});
    WriteVolume(2, {{"Mirvale\\same.txt", "from the second volume"}, {"SAME.TXT", "root"}});
    WriteVolume(3, {{"same.txt", "the third"}});

    const std::string log = InstallWithLog();

    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Read(target + "\\Mirvale\\same.txt"), "from the second volume");
    EXPECT_EQ(Read(target + "\\same.txt"), "the third");
    // The first volume's file, replaced in this run, leaves no backup behind.
    EXPECT_EQ(platform::ListDir(target + "\\Mirvale").size(), 1u);
    EXPECT_EQ(
        Read(LogPath()),
        Lines({setup::UninstallHeader(profile), target + "\\Mirvale\\same.txt", target + "\\a.txt",
               target + "\\Mirvale\\same.txt", target + "\\SAME.TXT", target + "\\same.txt"}));
    const std::size_t placed = log.find("Placed: " + target + "\\Mirvale\\same.txt");
    ASSERT_NE(placed, std::string::npos) << log;
    EXPECT_NE(log.find("Replaced: " + target + "\\Mirvale\\same.txt", placed), std::string::npos)
        << log;
    EXPECT_NE(log.find("Replaced: " + target + "\\same.txt"), std::string::npos) << log;
    EXPECT_FALSE(platform::DirExists(target + "\\TEMP"));
}

// Folders whose destination is new take their place whole; the result must
// be what placing every member by itself gives, in every file, folder, line
// and record, also after an abort that takes the run back.
TEST_F(EngineTest, FoldersMovedWholeLeaveWhatPlacingMemberByMemberLeaves) {
    const std::string stale = Cp1251(u8"Mirvale\\Старое");
    const auto prepare = [&] {
        engine::DeleteTree(target);
        engine::DeleteTree(system);
        ASSERT_TRUE(platform::ForceDirs(target + "\\" + stale));
        ASSERT_TRUE(platform::ForceDirs(system));
        WriteFile(target + "\\Mirvale\\old.txt", "old version");
        WriteFile(target + "\\Docs\\keep.ini", "the user's settings");
        profile.CreatedDirCount = 0;
        // Room for four more: which four is a matter of order.
        for (int n = 0; n < 97; ++n) {
            profile.CreatedDirs[static_cast<std::size_t>(n)] =
                scratch / ("pre" + std::to_string(n));
        }
        profile.CreatedDirCount = 97;
    };
    profile.KeepFiles[0] = "Docs\\keep.ini";
    profile.KeepFiles[1] = "Fresh\\Cfg\\keep2.ini";
    profile.KeepFileCount = 2;
    profile.ExcludedDirList = std::vector<std::string>{"EXTRA"};
    WriteVolume(1, {
                       {"Mirvale\\old.txt", "new version"},
                       {stale + Cp1251(u8"\\Новое\\файл.txt"), "below an existing folder"},
                       {"Mirvale\\Tasks\\Deep\\Deeper\\t1.txt", "t1"},
                       {"Mirvale\\Tasks\\t2.txt", "t2", DosDateTime(2016, 2, 29), 0x21},
                       {"Mirvale\\Tasks\\Deep\\t3.txt", "t3"},
                       {"Docs\\keep.ini", "fresh settings"},
                       {"Docs\\manual.txt", "manual"},
                       {"Fresh\\Cfg\\keep2.ini", "new keep file"},
                       {"Fresh\\Cfg\\other.ini", "other"},
                       {"Split\\one.txt", "one"},
                       {"root.txt", "between the halves"},
                       {"Split\\two.txt", "two"},
                       {"Hollow\\", ""},
                       {"Hollow\\Empty\\", ""},
                       {"Hollow\\h.txt", "h"},
                       {"Extra\\x.txt", "excluded"},
                       {"SYSTEM\\lib.dll", "system"},
                       {"Twice\\t.txt", "first"},
                       {"Twice\\T.TXT", "second"},
                   });
    WriteVolume(2, {{"Mirvale\\Tasks\\t4.txt", "t4"},
                    {"Lib\\Sub\\l.txt", "l"},
                    {"Lib\\Sub\\m.txt", "m"},
                    {"Lib\\n.txt", "n"}});

    struct Result {
        std::map<std::string, std::string> files, systemFiles;
        std::string log;
        std::vector<std::string> createdDirs;
        std::vector<std::string> reports;
        std::vector<std::string> access;
    };
    const auto run = [&](bool folderMoves, bool logWritable) {
        prepare();
        if (!logWritable) {
            // A directory where the log goes: the run is undone at its end.
            platform::MakeDir(target + "\\UNINST");
            platform::MakeDir(LogPath());
        }
        ui = {};
        const std::string diagnosticPath = scratch / "moves.log";
        {
            setup::TDiagnosticLog diagnostic(diagnosticPath);
            engine::TInstallEngine installation(profile, extractor, ui, selfPath);
            installation.SetDiagnosticLog(diagnostic);
            installation.SetFolderMoves(folderMoves);
            installation.Run();
        }
        const std::string diagnostic = Read(diagnosticPath);
        // The new folders that hold nothing to decide on are moved whole;
        // the others are not.
        for (const std::string& folder :
             {stale + Cp1251(u8"\\Новое"), std::string("Mirvale\\Tasks"), std::string("Lib"),
              std::string("Fresh"), std::string("Split"), std::string("Hollow"),
              std::string("Twice")}) {
            const bool whole = folderMoves && (folder.find("Mirvale") == 0 || folder == "Lib");
            EXPECT_EQ(diagnostic.find("Folder moved into place whole: " +
                                      platform::Cp1251ToUtf8(target + "\\" + folder)) !=
                          std::string::npos,
                      whole)
                << folder << "\n"
                << diagnostic;
        }
        Result result{
            Contents(target),
            Contents(system),
            logWritable ? Read(LogPath()) : std::string(),
            {profile.CreatedDirs.begin(), profile.CreatedDirs.begin() + profile.CreatedDirCount},
            ui.reports,
            {}};
        for (const char* path :
             {"\\Mirvale\\Tasks", "\\Mirvale\\Tasks\\t2.txt", "\\Mirvale\\Tasks\\Deep\\Deeper",
              "\\Mirvale\\Tasks\\Deep\\Deeper\\t1.txt", "\\Lib\\Sub\\m.txt"}) {
            result.access.push_back(path + std::string(": ") + AccessOf(target + path));
        }
        return result;
    };

    for (const bool logWritable : {true, false}) {
        SCOPED_TRACE(logWritable ? "installed" : "taken back");
        const Result byMember = run(false, logWritable);
        const Result byFolder = run(true, logWritable);
        EXPECT_EQ(byFolder.files, byMember.files);
        EXPECT_EQ(byFolder.systemFiles, byMember.systemFiles);
        EXPECT_EQ(byFolder.log, byMember.log);
        EXPECT_EQ(byFolder.createdDirs, byMember.createdDirs);
        EXPECT_EQ(byFolder.reports, byMember.reports);
        // A moved folder passes its new parent's access on to everything in
        // it, as each member placed by itself gets it.
        EXPECT_EQ(byFolder.access, byMember.access);
        if (logWritable) {
            EXPECT_EQ(byFolder.files.at(target + "\\Mirvale\\Tasks\\Deep\\Deeper\\t1.txt"), "t1");
            EXPECT_EQ(byFolder.files.at(target + "\\Mirvale\\Tasks\\t2.txt"), "t2 (read-only)");
            EXPECT_EQ(platform::FileDosDateTime(target + "\\Mirvale\\Tasks\\t2.txt"),
                      DosDateTime(2016, 2, 29));
            EXPECT_EQ(byFolder.files.at(target + "\\Lib\\n.txt"), "n");
            EXPECT_EQ(byFolder.createdDirs.size(), 101u);
        } else {
            EXPECT_EQ(byFolder.files.count(target + "\\Lib\\n.txt"), 0u);
        }
    }
}

} // namespace
} // namespace testing_support
