#include "profile/SetupProfile.h"

#include "platform/Files.h"
#include "platform/SystemPaths.h"
#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using setup::ArchiveVolumeName;
using setup::FirstMissingArchiveVolume;
using setup::StartDirOf;
using setup::TLink;
using testing_support::Cp1251;
using testing_support::SetupDir;
using testing_support::WriteBytes;

TEST(SetupProfile, StartDirIsTheExecutablesDirectoryWithoutTrailingBackslash) {
    const struct {
        const char* exePath;
        const char* startDir;
    } cases[] = {
        {"C:\\dist\\setup.exe", "C:\\dist"},
        {"E:\\setup.exe", "E:"},
        {"\\\\server\\share\\cd\\setup.exe", "\\\\server\\share\\cd"},
        {"setup.exe", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartDirOf(c.exePath), c.startDir) << c.exePath;
    }
}

TEST(SetupProfile, PathsComeFromTheRunningSystem) {
    const SetupDir dir;
    const setup::TSetupProfile p = dir.Build();
    EXPECT_EQ(p.StartDir, dir.Path());
    // A 32-bit program sees the 32-bit program files folder in the registry.
    EXPECT_EQ(p.ProgramFilesDir, "C:\\Program Files (x86)");
    EXPECT_EQ(p.InstallDir, "");
    EXPECT_EQ(p.SystemDir, platform::SystemDirectory());
    EXPECT_FALSE(p.SystemDir.empty());
    EXPECT_EQ(p.ProgramsDir, platform::SpecialFolderPath(platform::SpecialFolder::Programs));
    EXPECT_TRUE(platform::DirExists(p.ProgramsDir)) << p.ProgramsDir;
    EXPECT_EQ(p.DesktopDir, platform::SpecialFolderPath(platform::SpecialFolder::DesktopDirectory));
    EXPECT_FALSE(p.DesktopDir.empty());
    EXPECT_EQ(setup::DefaultTargetText(p), "C:\\Program Files (x86)\\QX4");
}

TEST(SetupProfile, ProductTexts) {
    const setup::TSetupProfile p = SetupDir().Build();
    EXPECT_EQ(p.ProductName, "Mirvale");
    EXPECT_EQ(p.ProductVersion, "2.2");
    EXPECT_EQ(p.ProductNoun, Cp1251(u8"задачник"));
    EXPECT_EQ(p.ProductNounGen, Cp1251(u8"задачника"));
    EXPECT_EQ(p.InstallCaption, Cp1251(u8"Установка Mirvale"));
    EXPECT_EQ(p.ProgramGroup, "\\Mirvale");
    EXPECT_EQ(p.ArchiveName, "setup.dat");
    EXPECT_EQ(p.ArchiveCount, 1);
    EXPECT_EQ(p.UninstallLogName, "mirvale2_0.log");
    EXPECT_EQ(p.PrevVersionDir, "");
    EXPECT_EQ(p.PrevVersionMessage,
              Cp1251(u8"Перед установкой данной версии задачника Mirvale необходимо удалить ранее "
                     u8"установленную версию (команда \"Пуск | Программы | Tarnel 4 | Удаление "
                     u8"Tarnel 4\")."));
    EXPECT_EQ(p.BaseProductMessage,
              Cp1251(u8"Для успешной установки задачника Mirvale необходимо, чтобы в указанном "
                     u8"каталоге уже был установлен базовый вариант задачника Tarnel версии не "
                     u8"ниже 4.15.\r\nВ каталоге \"%InstallDir%\" базовый вариант задачника "
                     u8"требуемой версии не найден."));
    EXPECT_EQ(p.RunProgram, "");
    EXPECT_EQ(p.RunParams, "");
    EXPECT_EQ(p.RunDir, "%InstallDir%");
    EXPECT_EQ(p.RunNotice, "");
    EXPECT_EQ(p.SelfCopyName, "");
    EXPECT_EQ(p.UninstallTitle, Cp1251(u8"Удаление Mirvale"));
    EXPECT_EQ(p.UninstallPrompt,
              Cp1251(u8"Удалить задачник Mirvale и связанные с ним компоненты?"));
    EXPECT_EQ(p.UninstallDoneText, Cp1251(u8"Задачник Mirvale полностью удален."));
    EXPECT_EQ(p.UninstallPartialText,
              Cp1251(u8"Задачник Mirvale удален, за исключением следующих файлов:"));
    // The uninstaller splits its texts at "|".
    for (const std::string* text :
         {&p.UninstallTitle, &p.UninstallPrompt, &p.UninstallDoneText, &p.UninstallPartialText}) {
        EXPECT_EQ(text->find('|'), std::string::npos) << *text;
    }

    EXPECT_EQ(p.AppTitle, "Mirvale Install");
    EXPECT_EQ(p.WindowCaption, Cp1251(u8"Mirvale Install - Программа установки"));
    EXPECT_EQ(p.ProductTitle, "Mirvale");
    EXPECT_FALSE(p.ProductSubtitle.empty());
    EXPECT_FALSE(p.AuthorLine.empty());
    EXPECT_EQ(p.TargetPrompt, Cp1251(u8"Задачник будет установлен в следующем каталоге:"));
    EXPECT_EQ(p.DefaultDirName, "\\QX4");

    EXPECT_EQ(p.ChooserCaption, "");
    EXPECT_EQ(p.ChooserPrompt, "");
    EXPECT_EQ(p.ChooserExtraHeight, 185);
    EXPECT_FALSE(p.AllowEmptySelection);
    EXPECT_TRUE(p.PreselectInstalled);
    EXPECT_FALSE(p.ExcludedDirList.has_value());
}

TEST(SetupProfile, Lists) {
    const setup::TSetupProfile p = SetupDir().Build();
    const std::vector<std::string> baseFiles(p.BaseProductFiles.begin(),
                                             p.BaseProductFiles.begin() + p.BaseProductFileCount);
    EXPECT_EQ(baseFiles,
              (std::vector<std::string>{"results.dat", "QX4Setup.exe", "QX4Demo.exe", "QX4Load.exe",
                                        "QX4Res.exe", "readme_en.txt", "license_en.txt",
                                        "lib\\QX4_.txt", "lib\\QX4__.txt"}));
    EXPECT_EQ(p.KeepFileCount, 0);
    ASSERT_EQ(p.CreatedDirCount, 1);
    EXPECT_EQ(p.CreatedDirs[0], "%InstallDir%\\LIB");
    EXPECT_EQ(p.FileExtCount, 0);
    EXPECT_EQ(p.ExtraUninstallCount, 0);
    EXPECT_EQ(p.ComponentCount, 0);

    ASSERT_EQ(p.LinkCount, 4);
    const std::string group = p.ProgramsDir + "\\Mirvale";
    const std::string uninstaller = p.SystemDir + "\\dravelko.exe";
    const std::string log = "\"%InstallDir%\\UNINST\\mirvale2_0.log\"";
    const TLink expected[] = {
        {"%InstallDir%\\Mirvale\\Mirvale.chm", "", "%InstallDir%", group, "Mirvale Info"},
        {"%InstallDir%\\Mirvale\\readme.txt", "", "%InstallDir%", group, "Mirvale Readme"},
        {uninstaller, log, p.SystemDir, "%InstallDir%\\UNINST", "MirvaleUninstall"},
        {uninstaller, log, p.SystemDir, group, "Mirvale Uninstall"},
    };
    for (int i = 0; i < 4; ++i) {
        const TLink& link = p.Links[static_cast<std::size_t>(i)];
        EXPECT_EQ(link.Target, expected[i].Target) << i;
        EXPECT_EQ(link.Arguments, expected[i].Arguments) << i;
        EXPECT_EQ(link.WorkDir, expected[i].WorkDir) << i;
        EXPECT_EQ(link.Folder, expected[i].Folder) << i;
        EXPECT_EQ(link.Name, expected[i].Name) << i;
    }
}

TEST(SetupProfile, ArchiveNameFollowsTheExecutable) {
    const struct {
        const char* exePath;
        const char* archiveName;
    } cases[] = {
        {"C:\\dist\\setup.exe", "setup.dat"},
        {"E:\\MIRVALE22.EXE", "MIRVALE22.dat"},
        {"C:\\dist.v2\\install", "install.dat"},
        {"C:\\dist\\my.setup.exe", "my.setup.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::BuildSetupProfile(c.exePath).ArchiveName, c.archiveName) << c.exePath;
    }
}

TEST(SetupProfile, ArchiveVolumes) {
    const SetupDir dir;
    setup::TSetupProfile p = dir.Build();
    EXPECT_EQ(ArchiveVolumeName(p, 1), "setup.dat");
    EXPECT_EQ(ArchiveVolumeName(p, 2), "setup.dat2");
    EXPECT_EQ(ArchiveVolumeName(p, 12), "setup.dat12");
    EXPECT_EQ(setup::ArchiveVolumePath(p, 2), dir / "setup.dat2");

    EXPECT_EQ(FirstMissingArchiveVolume(p), 1);
    WriteBytes(dir / "setup.dat", "PK");
    EXPECT_EQ(FirstMissingArchiveVolume(p), std::nullopt);
    p.ArchiveCount = 3;
    WriteBytes(dir / "setup.dat2", "PK");
    EXPECT_EQ(FirstMissingArchiveVolume(p), 3);
    // A directory in the place of a volume does not count.
    ASSERT_TRUE(platform::MakeDir(dir / "setup.dat3"));
    EXPECT_EQ(FirstMissingArchiveVolume(p), 3);
}

} // namespace
