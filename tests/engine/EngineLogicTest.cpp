// The engine's decisions as values: which members go where, the progress
// arithmetic, the final report in every form, the log's merge and the
// expansion of the profile's paths.
#include "engine/FinalReport.h"
#include "engine/InstallLog.h"
#include "engine/InstallProgress.h"
#include "engine/MemberClassification.h"
#include "engine/ProfileExpansion.h"
#include "engine/StagedFolders.h"
#include "platform/ScratchDir.h"
#include "profile/SetupProfile.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

setup::TSetupProfile ProductProfile() {
    ScratchDir dir;
    setup::TSetupProfile profile = setup::BuildSetupProfile(dir / "setup.exe");
    profile.InstallDir = "C:\\Tarnel";
    return profile;
}

TEST(MemberClassification, SystemEntriesExcludedDirectoriesAndKeepFiles) {
    setup::TSetupProfile profile = ProductProfile();
    profile.SystemDir = "C:\\WINDOWS\\system32";
    profile.ExcludedDirList = std::vector<std::string>{"EXTRA", Cp1251(u8"ДОК")};
    profile.KeepFiles[0] = "Data\\Results.dat";
    profile.KeepFileCount = 1;

    struct Case {
        std::string stored;
        bool system, excluded, keep;
    };
    const Case cases[] = {
        {"SYSTEM\\lib.dll", true, false, false},
        {"system\\sub\\lib.dll", true, false, false},
        {"SYSTEMS\\lib.dll", false, false, false},
        {"SYSTEM", false, false, false},
        {"Extra\\Docs\\a.txt", false, true, false},
        {" extra \\a.txt", false, true, false},
        {Cp1251(u8"док\\a.txt"), false, true, false},
        {"Extras\\a.txt", false, false, false},
        {"a.txt", false, false, false},
        {"Docs\\Extra\\a.txt", false, false, false},
        {"DATA\\results.DAT", false, false, true},
        {"results.dat", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(engine::IsSystemEntry(c.stored), c.system);
        EXPECT_EQ(engine::IsExcludedDir(profile, engine::StoredDirectory(c.stored)), c.excluded);
        EXPECT_EQ(engine::IsKeepFile(profile, c.stored), c.keep);
    }
    // Before the install driver has made the list, nothing is excluded.
    profile.ExcludedDirList.reset();
    EXPECT_FALSE(engine::IsExcludedDir(profile, "EXTRA"));
}

TEST(MemberClassification, SystemDestinationTakesTheNameAfterThePrefixUpTo200Characters) {
    setup::TSetupProfile profile = ProductProfile();
    profile.SystemDir = "C:\\WINDOWS\\system32";
    EXPECT_EQ(engine::SystemDestination(profile, "SYSTEM\\lib.dll"),
              "C:\\WINDOWS\\system32\\lib.dll");
    const std::string longest(200, 'a');
    EXPECT_EQ(engine::SystemDestination(profile, "SYSTEM\\" + longest),
              "C:\\WINDOWS\\system32\\" + longest);
    EXPECT_TRUE(engine::FitsSystemDirectory("SYSTEM\\" + longest));
    // Never a file under a cut name.
    EXPECT_FALSE(engine::FitsSystemDirectory("SYSTEM\\" + longest + "b"));
}

TEST(InstallProgress, BarMaximumAndPositions) {
    EXPECT_EQ(engine::ProgressMaximum(2, 4), 220);
    EXPECT_EQ(engine::ProgressMaximum(1, 0), 100);
    EXPECT_EQ(engine::ArchiveProgress(2, 50), 150);
    EXPECT_EQ(engine::ArchiveProgress(1, 0), 0);
    EXPECT_EQ(engine::ArchiveProgress(3, 100), 300);
}

struct ReportCase {
    const char* title;
    engine::TInstallFailures failures;
    int linkCount = 4;
    bool startMenu = true;
    bool finalMessage = true;
    std::u8string expected;
    bool show = true;
};

TEST(FinalReport, EveryForm) {
    const std::string quote = "\"";
    const ReportCase cases[] = {
        {"success with the group sentence",
         {},
         4,
         true,
         true,
         u8"Установка задачника Mirvale успешно завершена.\r\nЯрлыки задачника Mirvale "
         u8"помещены в группу \"Mirvale\" раздела \"Программы\" меню \"Пуск\"."},
        {"success without shortcuts",
         {},
         0,
         true,
         true,
         u8"Установка задачника Mirvale успешно завершена."},
        {"success without the Start menu",
         {},
         4,
         false,
         true,
         u8"Установка задачника Mirvale успешно завершена."},
        {"success not shown",
         {},
         4,
         true,
         false,
         u8"Установка задачника Mirvale успешно завершена.\r\nЯрлыки задачника Mirvale "
         u8"помещены в группу \"Mirvale\" раздела \"Программы\" меню \"Пуск\".",
         false},
        {"one file not replaced",
         {"\"C:\\T\\a.dll\", ", "", "", ""},
         4,
         true,
         false,
         u8"Установка задачника Mirvale завершена.\r\n"
         u8"Ярлыки задачника Mirvale помещены в группу \"Mirvale\" раздела \"Программы\" меню "
         u8"\"Пуск\".\r\n"
         u8"Не удалось обновить следующие файлы: \r\n\"C:\\T\\a.dll\".\r\n"
         u8"Из-за указанных проблем задачник Mirvale может работать не вполне корректно.\r\n"
         u8"Рекомендуется перезагрузить компьютер и повторно выполнить установку задачника "
         u8"Mirvale."},
        {"every list, two entries in one",
         {"\"a\", \"b\", ", "\"c\", ", "\"d\", ", ""},
         0,
         true,
         true,
         u8"Установка задачника Mirvale завершена.\r\n"
         u8"Не удалось обновить следующие файлы: \r\n\"a\", \"b\".\r\n"
         u8"Не удалось создать следующие файлы: \r\n\"c\".\r\n"
         u8"Не удалось создать следующие ярлыки: \r\n\"d\".\r\n"
         u8"Из-за указанных проблем задачник Mirvale может работать не вполне корректно.\r\n"
         u8"Рекомендуется перезагрузить компьютер и повторно выполнить установку задачника "
         u8"Mirvale."},
        {"the group failure stands for the shortcuts",
         {"", "\"c\", ", "\"d\", ",
          Cp1251(u8"Не удалось создать программную группу \"Mirvale\".\r\n")},
         4,
         true,
         true,
         u8"Установка задачника Mirvale завершена.\r\n"
         u8"Не удалось создать следующие файлы: \r\n\"c\".\r\n"
         u8"Не удалось создать программную группу \"Mirvale\".\r\n"
         u8"Из-за указанных проблем задачник Mirvale может работать не вполне корректно.\r\n"
         u8"Рекомендуется перезагрузить компьютер и повторно выполнить установку задачника "
         u8"Mirvale."},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.title);
        setup::TSetupProfile profile = ProductProfile();
        profile.LinkCount = c.linkCount;
        profile.StartMenu = c.startMenu;
        profile.FinalMessage = c.finalMessage;
        const engine::TFinalReport report = engine::ComposeFinalReport(profile, c.failures, false);
        EXPECT_EQ(report.text, Cp1251(c.expected));
        EXPECT_EQ(report.show, c.show);
        EXPECT_EQ(report.hasFailures, c.failures.Any());
        EXPECT_FALSE(report.startProgram);
    }
}

TEST(FinalReport, TheProgramStartsOnlyAfterASuccessWhenItIsThereAndAllowed) {
    setup::TSetupProfile profile = ProductProfile();
    profile.LinkCount = 0;
    profile.RunProgram = "C:\\Tarnel\\QX4Demo.exe";
    profile.RunNotice = Cp1251(u8"\r\nСейчас будет запущена программа.");
    const std::string success = Cp1251(u8"Установка задачника Mirvale успешно завершена.");

    auto report = engine::ComposeFinalReport(profile, {}, true);
    EXPECT_TRUE(report.startProgram);
    EXPECT_EQ(report.text, success + profile.RunNotice);

    report = engine::ComposeFinalReport(profile, {}, false);
    EXPECT_FALSE(report.startProgram);
    EXPECT_EQ(report.text, success);

    profile.Run = false;
    report = engine::ComposeFinalReport(profile, {}, true);
    EXPECT_FALSE(report.startProgram);
    EXPECT_EQ(report.text, success);

    profile.Run = true;
    report = engine::ComposeFinalReport(profile, {"\"a\", ", "", "", ""}, true);
    EXPECT_FALSE(report.startProgram);
    EXPECT_EQ(report.text.find(profile.RunNotice), std::string::npos);
}

TEST(InstallLog, MergeKeepsTheOldHeaderAndAddsOnlyNewPathsOnce) {
    const std::vector<std::string> existing = {"Old|header|", "C:\\T\\A", "C:\\T\\B"};
    const std::vector<std::string> recorded = {"New|header|", "c:\\t\\a", "C:\\T\\C", "C:\\T\\C"};
    EXPECT_EQ(engine::MergeInstallLog(existing, recorded),
              (std::vector<std::string>{"Old|header|", "C:\\T\\A", "C:\\T\\B", "C:\\T\\C"}));
    // Letter case by the Cyrillic code page's rules too.
    EXPECT_EQ(
        engine::MergeInstallLog({"H|", Cp1251(u8"C:\\ДОК\\Ёж")}, {"N|", Cp1251(u8"c:\\док\\ёж")}),
        (std::vector<std::string>{"H|", Cp1251(u8"C:\\ДОК\\Ёж")}));
}

TEST(InstallLog, ALogWithoutAHeaderGetsTheNewOneFirst) {
    // The uninstaller takes its texts from the first line: one without "|"
    // (an empty log, a log that begins with a path) is no header.
    const std::vector<std::string> recorded = {"New|header|", "C:\\T\\A", "C:\\T\\C"};
    struct Case {
        const char* title;
        std::vector<std::string> existing;
        std::vector<std::string> merged;
    };
    const Case cases[] = {
        {"empty", {}, {"New|header|", "C:\\T\\A", "C:\\T\\C"}},
        {"a path first",
         {"C:\\T\\A", "C:\\T\\B"},
         {"New|header|", "C:\\T\\A", "C:\\T\\B", "C:\\T\\C"}},
        {"an empty line first", {""}, {"New|header|", "", "C:\\T\\A", "C:\\T\\C"}},
        {"a header of its own", {"Old|", "C:\\T\\B"}, {"Old|", "C:\\T\\B", "C:\\T\\A", "C:\\T\\C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(engine::MergeInstallLog(c.existing, recorded), c.merged);
    }
}

TEST(ProfileExpansion, EveryStoredBackFieldOnceAndNothingElse) {
    setup::TSetupProfile p = ProductProfile();
    p.InstallDir = "D:\\Q";
    p.StartDir = "E:";
    p.RunProgram = "%InstallDir%\\run.exe";
    p.RunDir = "%INSTALLDIR%";
    p.RunParams = "%installdir%\\p";
    p.Params = "";
    p.CreatedDirs[0] = "%InstallDir%\\new";
    p.CreatedDirCount = 1;
    p.CreatedDirs[1] = "%InstallDir%\\beyond the count";
    p.Links[0] = {"%InstallDir%\\t.exe", "/a %InstallDir%", "%InstallDir%", "%InstallDir%\\UNINST",
                  "%InstallDir%"};
    p.LinkCount = 1;
    p.FileExts[0] = {"abc", "%InstallDir%\\bin", "%InstallDir%.exe", "%InstallDir%", 0};
    p.FileExtCount = 1;
    engine::ExpandProfilePaths(p);
    EXPECT_EQ(p.RunProgram, "D:\\Q\\run.exe");
    EXPECT_EQ(p.RunDir, "D:\\Q");
    EXPECT_EQ(p.RunParams, "D:\\Q\\p");
    EXPECT_EQ(p.CreatedDirs[0], "D:\\Q\\new");
    EXPECT_EQ(p.CreatedDirs[1], "%InstallDir%\\beyond the count");
    EXPECT_EQ(p.Links[0].Target, "D:\\Q\\t.exe");
    EXPECT_EQ(p.Links[0].Arguments, "/a D:\\Q");
    EXPECT_EQ(p.Links[0].WorkDir, "D:\\Q");
    EXPECT_EQ(p.Links[0].Folder, "D:\\Q\\UNINST");
    EXPECT_EQ(p.Links[0].Name, "%InstallDir%");
    EXPECT_EQ(p.FileExts[0].ProgramDir, "D:\\Q\\bin");
    EXPECT_EQ(p.FileExts[0].ProgramFile, "%InstallDir%.exe");
    EXPECT_EQ(p.FileExts[0].Description, "%InstallDir%");

    // The settings' Params takes RunParams' place when it expands to
    // something; the start directory's macro counts there too.
    p.Params = "  %STARTDIR%data %InstallDir%  ";
    p.RunParams = "unused";
    engine::ExpandProfilePaths(p);
    EXPECT_EQ(p.Params, "E:\\data D:\\Q");
    EXPECT_EQ(p.RunParams, "E:\\data D:\\Q");
}

TEST(StagedFolders, AFolderIsWholeOnlyWhenMovingItLeavesWhatPlacingEachMemberLeaves) {
    const std::vector<std::string> members = {
        "A\\1.txt",    "A\\B\\2.txt", "A\\B\\C\\3.txt", // 0-2: one run
        "Keep\\k.ini", "Keep\\x.txt",                   // 3-4: a keep file
        "S\\1.txt",    "root.txt",    "S\\2.txt",       // 5, 7: split by 6
        "D\\d.txt",    "d\\D.TXT",                      // 8-9: one name twice
        "E\\e.txt",                                     // 10: and an empty folder
        "F\\f.txt",                                     // 11: named otherwise first
        "G\\g.txt",    "g\\h.txt",                      // 12-13: spelled two ways
    };
    const std::vector<std::string> dirs = {"A\\", "A\\B\\C\\", "E\\Empty\\", "f\\"};
    const engine::TStagedSurvey survey = engine::SurveyStagedVolume(
        members, dirs, [](std::string_view name) { return name == "Keep\\k.ini"; });

    struct Case {
        const char* folder; // upper case
        std::size_t first, end;
        const char* name;
        bool whole;
    };
    const Case cases[] = {
        {"A", 0, 3, "A", true},
        {"A\\B", 1, 3, "A\\B", true},
        {"A\\B\\C", 2, 3, "A\\B\\C", true},
        {"KEEP", 3, 5, "Keep", false},
        {"S", 5, 8, "S", false},
        {"D", 8, 10, "D", false},
        {"E", 10, 11, "E", false},
        {"F", 11, 12, "F", false},
        // The folder is named by its first member, as placing names it.
        {"G", 12, 14, "G", true},
    };
    EXPECT_EQ(survey.folders.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto folder = survey.folders.find(c.folder);
        ASSERT_NE(folder, survey.folders.end());
        EXPECT_EQ(folder->second.first, c.first);
        EXPECT_EQ(folder->second.end, c.end);
        EXPECT_EQ(folder->second.name, c.name);
        EXPECT_EQ(folder->second.whole, c.whole);
    }
    std::vector<std::size_t> earlier(members.size(), engine::TStagedSurvey::kNoEarlier);
    earlier[9] = 8;
    EXPECT_EQ(survey.earlier, earlier);
}

} // namespace
} // namespace testing_support
