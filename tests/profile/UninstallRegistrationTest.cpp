// What the setup and the uninstaller agree on: the uninstaller's path and
// command, and the name of the product's key among the installed programs,
// which both make from the installation log's path alone.
#include "profile/UninstallRegistration.h"

#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using testing_support::SetupDir;

TEST(UninstallRegistration, TheKeyNameComesFromTheLogsPathWhateverItsLetterCase) {
    const std::string log = Cp1251(u8"C:\\Program Files (x86)\\QX4\\UNINST\\mirvale2_0.log");
    const std::string name = setup::UninstallKeyName(log);
    // A fixed prefix and 16 hexadecimal digits of the FNV-1a hash: the same
    // name in every run and on every machine.
    EXPECT_EQ(name, "Dravelko-" + name.substr(9));
    EXPECT_EQ(name.size(), 9u + 16u);
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 9), std::string::npos) << name;
    EXPECT_EQ(
        setup::UninstallKeyName(Cp1251(u8"c:\\program files (X86)\\qx4\\uninst\\MIRVALE2_0.LOG")),
        name);
    // The empty path's hash is FNV-1a's offset basis itself.
    EXPECT_EQ(setup::UninstallKeyName(""), "Dravelko-CBF29CE484222325");
    EXPECT_EQ(setup::UninstallKeyName("a"), "Dravelko-AF63FC4C860222EC"); // of "A"

    // Cyrillic letters count without their case too; another folder is
    // another key.
    EXPECT_EQ(setup::UninstallKeyName(Cp1251(u8"D:\\Задачи\\UNINST\\m.log")),
              setup::UninstallKeyName(Cp1251(u8"D:\\задачи\\uninst\\M.LOG")));
    EXPECT_NE(setup::UninstallKeyName("D:\\QX4\\UNINST\\m.log"),
              setup::UninstallKeyName("D:\\QX5\\UNINST\\m.log"));

    EXPECT_EQ(setup::UninstallKeyPath("D:\\QX4\\UNINST\\m.log"),
              "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
                  setup::UninstallKeyName("D:\\QX4\\UNINST\\m.log"));
}

TEST(UninstallRegistration, TheCommandIsTheUninstallShortcuts) {
    setup::TSetupProfile profile = SetupDir().Build();
    profile.SystemDir = "C:\\WINDOWS\\system32";
    EXPECT_EQ(setup::UninstallerPath(profile), "C:\\WINDOWS\\system32\\dravelko.exe");
    const std::string log = "C:\\Program Files\\QX4\\UNINST\\mirvale2_0.log";
    EXPECT_EQ(setup::UninstallCommand(setup::UninstallerPath(profile), log),
              "\"C:\\WINDOWS\\system32\\dravelko.exe\" \"" + log + "\"");
}

} // namespace
