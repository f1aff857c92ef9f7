// The finishing step's file types, program group and shortcuts against the
// real registry and shell link object.
#include "engine/Shortcuts.h"

#include "EngineFixture.h"
#include "platform/Registry.h"
#include "platform/ShellLink.h"

namespace testing_support {
namespace {

using platform::RegistryRoot;

class ShortcutsTest : public EngineTest {
protected:
    void TearDown() override {
        for (const char* key : {".mrvt1", "mrvt1", ".mrvt2", "mrvt2"}) {
            platform::DeleteRegistryTree(RegistryRoot::ClassesRoot, key);
        }
    }
    std::optional<std::string> ClassValue(const std::string& key) {
        return platform::ReadRegistryString(RegistryRoot::ClassesRoot, key, "");
    }
};

TEST_F(ShortcutsTest, FileTypesGetTheirSixValuesWithTheExpandedProgramDir) {
    profile.FileExts[0] = {"mrvt1", "%InstallDir%\\bin", "view.exe", Cp1251(u8"Задание"), 2};
    profile.FileExts[1] = {"mrvt2", "C:\\P", "v.exe", "Sample", 0};
    profile.FileExtCount = 2;
    WriteVolume(1, {{"bin\\view.exe", "viewer"}});
    Install();
    EXPECT_EQ(ClassValue(".mrvt1"), "mrvt1");
    EXPECT_EQ(ClassValue("mrvt1"), Cp1251(u8"Задание"));
    EXPECT_EQ(ClassValue("mrvt1\\DefaultIcon"), target + "\\bin\\view.exe,2");
    EXPECT_EQ(ClassValue("mrvt1\\Shell"), "Open");
    EXPECT_EQ(ClassValue("mrvt1\\Shell\\Open"), "Open");
    EXPECT_EQ(ClassValue("mrvt1\\Shell\\Open\\command"),
              "\"" + target + "\\bin\\view.exe\" \"%1\"");
    EXPECT_EQ(ClassValue("mrvt2\\DefaultIcon"), "C:\\P\\v.exe,0");
    EXPECT_EQ(ClassValue("mrvt2\\Shell\\Open\\command"), "\"C:\\P\\v.exe\" \"%1\"");
}

TEST_F(ShortcutsTest, ShortcutsAreCreatedReadBackAndRecorded) {
    profile.ProgramGroup = Cp1251(u8"\\Мирвейл");
    const std::string group = programs + profile.ProgramGroup;
    profile.Links[0] = {"%InstallDir%\\Mirvale\\info.chm", "", "%InstallDir%", group,
                        "Mirvale Info"};
    profile.Links[1] = {"%InstallDir%\\uninst.exe", "\"%InstallDir%\\UNINST\\log\"", "C:\\",
                        "%InstallDir%\\UNINST", Cp1251(u8"Удаление")};
    profile.Links[2] = {"%InstallDir%\\nowhere.exe", "", "", group, "Missing target"};
    profile.LinkCount = 3;
    WriteVolume(1, {{"Mirvale\\info.chm", "chm"}, {"uninst.exe", "exe"}});

    Install();

    const auto info = platform::ReadShellLink(group + "\\Mirvale Info.lnk");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->target, target + "\\Mirvale\\info.chm");
    EXPECT_EQ(info->workDir, target);
    const auto uninstall = platform::ReadShellLink(target + Cp1251(u8"\\UNINST\\Удаление.lnk"));
    ASSERT_TRUE(uninstall.has_value());
    EXPECT_EQ(uninstall->arguments, "\"" + target + "\\UNINST\\log\"");
    EXPECT_FALSE(platform::FileExists(group + "\\Missing target.lnk"));

    const std::string log = Read(LogPath());
    EXPECT_TRUE(log.ends_with(group + "\\Mirvale Info.lnk\r\n" + target +
                              Cp1251(u8"\\UNINST\\Удаление.lnk\r\n")))
        << log;
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0],
              Cp1251(u8"Установка задачника Mirvale успешно завершена.\r\nЯрлыки задачника "
                     u8"Mirvale помещены в группу \"Мирвейл\" раздела \"Программы\" меню "
                     u8"\"Пуск\"."));
    // Every shortcut handled moves the bar, the missing target's too.
    EXPECT_EQ(ui.maximum, 115);
    EXPECT_EQ(ui.positions.back(), 115);
}

TEST_F(ShortcutsTest, SettingsSwitchShortcutsOffAndFailuresAreReported) {
    struct Case {
        const char* title;
        bool startMenu, desktop;
        bool groupCreatable;
        std::vector<std::string> created; // link names that exist afterwards
        std::u8string failures;           // a part of the report
        int finalPosition;
    };
    const Case cases[] = {
        {"everything on",
         true,
         true,
         true,
         {"InGroup", "OnDesktop", "InDesktopFolder", "InUninst"},
         u8"",
         120},
        {"no Start menu",
         false,
         true,
         true,
         {"OnDesktop", "InDesktopFolder", "InUninst"},
         u8"",
         115},
        {"no desktop", true, false, true, {"InGroup", "InDesktopFolder", "InUninst"}, u8"", 115},
        {"no group",
         true,
         true,
         false,
         {"OnDesktop", "InDesktopFolder", "InUninst"},
         u8"Не удалось создать программную группу \"Mirvale\".\r\n",
         120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScratchDir run;
        profile.InstallDir = run / "target";
        target = profile.InstallDir;
        platform::ForceDirs(target);
        profile.ProgramsDir = run / "Programs";
        profile.DesktopDir = run / "Desktop";
        platform::ForceDirs(profile.DesktopDir + "\\Sub");
        if (c.groupCreatable) {
            platform::ForceDirs(profile.ProgramsDir);
        }
        profile.ProgramGroup = "\\Mirvale";
        profile.StartMenu = c.startMenu;
        profile.Desktop = c.desktop;
        const std::string t = "%InstallDir%\\a.exe";
        profile.Links[0] = {t, "", "", profile.ProgramsDir + "\\Mirvale", "InGroup"};
        profile.Links[1] = {t, "", "", profile.DesktopDir, "OnDesktop"};
        profile.Links[2] = {t, "", "", profile.DesktopDir + "\\Sub", "InDesktopFolder"};
        profile.Links[3] = {t, "", "", "%InstallDir%\\UNINST", "InUninst"};
        profile.LinkCount = 4;
        ui = {};
        WriteVolume(1, {{"a.exe", "program"}});

        Install();
        EXPECT_TRUE(ui.errors.empty()) << ui.errors[0];

        const std::string folders[] = {profile.ProgramsDir + "\\Mirvale", profile.DesktopDir,
                                       profile.DesktopDir + "\\Sub", target + "\\UNINST"};
        const char* names[] = {"InGroup", "OnDesktop", "InDesktopFolder", "InUninst"};
        for (int i = 0; i < 4; ++i) {
            const bool expected =
                std::find(c.created.begin(), c.created.end(), names[i]) != c.created.end();
            EXPECT_EQ(platform::FileExists(folders[i] + "\\" + names[i] + ".lnk"), expected)
                << names[i];
        }
        EXPECT_EQ(ui.positions.back(), c.finalPosition);
        ASSERT_EQ(ui.reports.size(), 1u);
        if (!c.failures.empty()) {
            EXPECT_NE(ui.reports[0].find(Cp1251(c.failures)), std::string::npos);
            // The group sentence stands for the shortcut that could not go in.
            EXPECT_EQ(ui.reports[0].find("InGroup"), std::string::npos);
        } else {
            EXPECT_EQ(ui.reports[0].rfind(Cp1251(u8"Установка задачника Mirvale успешно"), 0), 0u);
        }
    }
}

TEST_F(ShortcutsTest, AShortcutPathLongerThan199CharactersIsNotCreated) {
    const std::string folder = scratch / "links";
    platform::ForceDirs(folder);
    const std::string fits(199 - folder.size() - 5, 'f');    // folder\name.lnk: 199
    const std::string tooLong(200 - folder.size() - 5, 'l'); // 200
    profile.Links[0] = {"%InstallDir%\\a.exe", "", "", folder, fits};
    profile.Links[1] = {"%InstallDir%\\a.exe", "", "", folder, tooLong};
    profile.LinkCount = 2;
    WriteVolume(1, {{"a.exe", "program"}});
    Install();
    EXPECT_TRUE(platform::FileExists(folder + "\\" + fits + ".lnk"));
    EXPECT_FALSE(platform::FileExists(folder + "\\" + tooLong + ".lnk"));
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(ui.reports[0].find(Cp1251(u8"Не удалось создать следующие ярлыки: \r\n\"") + folder +
                                 "\\" + tooLong + "\".\r\n"),
              std::string::npos);
}

} // namespace
} // namespace testing_support
