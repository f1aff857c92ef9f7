#include "profile/SetupSettings.h"

#include "platform/Files.h"
#include "platform/win32/ShortNamesUnavailable.h"
#include "profile/SettingsKeys.h"
#include "profile/SetupFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using setup::ParseSettingInteger;
using setup::TSetupProfile;
using testing_support::Cp1251;
using testing_support::SetupDir;

std::vector<std::string> ExcludeDirs(const TSetupProfile& p) {
    return {p.ExcludeDirs.begin(), p.ExcludeDirs.begin() + p.ExcludeDirCount};
}

TEST(SetupSettings, SettingsFileIsBesideTheExecutable) {
    EXPECT_EQ(setup::SettingsFileOf("E:\\setup.exe"), "E:\\setup.ini");
    EXPECT_EQ(setup::SettingsFileOf("C:\\a.b\\Mirvale"), "C:\\a.b\\Mirvale.ini");
}

TEST(SetupSettings, Integers) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"0x1", 1},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"true", std::nullopt},
        {"0x", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"12abc", std::nullopt},
        {"-", std::nullopt},
        {"0x1G", std::nullopt},
        // Only a value that starts with "0x" is hexadecimal.
        {"+0x0", std::nullopt},
        {"-0x0", std::nullopt},
        {"-0x1", std::nullopt},
        {"+0X1f", std::nullopt},
        {"0x-1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingInteger(c.text), c.value) << c.text;
    }
}

// The table that the distribution builder checks settings files against names
// every key the program reads, and nothing else.
TEST(SetupSettings, ReadsExactlyTheKeysOfTheSharedTable) {
    std::vector<std::string> read;
    TSetupProfile p;
    setup::ApplySetupSettings(p, [&](std::string_view section, std::string_view key) {
        read.push_back(std::string(section) + "/" + std::string(key));
        // A value for every excluded directory, so that all of them are read.
        return section == setup::kExcludeDirSection ? std::string("DIR") : std::string();
    });
    std::vector<std::string> table;
    for (const setup::TSettingsSection& section : setup::kNamedSettingSections) {
        for (std::string_view key : section.keys) {
            table.push_back(std::string(section.name) + "/" + std::string(key));
        }
    }
    for (int n = 1; n <= setup::kExcludeDirCapacity; ++n) {
        table.push_back(std::string(setup::kExcludeDirSection) + "/" + std::to_string(n));
    }
    EXPECT_EQ(read, table);
}

// The keys the distribution builder checks as booleans are exactly those the
// program reads as integers: "0" and "1" set them differently, and a word
// leaves the default, as no value does.
TEST(SetupSettings, TheSharedTablesFlagsAreTheKeysReadAsIntegers) {
    const auto settingsWith = [](std::string_view section, std::string_view key,
                                 const std::string& value) {
        TSetupProfile p;
        setup::ApplySetupSettings(p, [&](std::string_view s, std::string_view k) {
            return s == section && k == key ? value : std::string();
        });
        return p.IniInstallDir + "|" + p.Params + "|" + std::to_string(p.AutoRun) +
               std::to_string(p.SelectDialog) + std::to_string(p.FinalMessage) +
               std::to_string(p.StartMenu) + std::to_string(p.Desktop) + std::to_string(p.Run);
    };
    for (const setup::TSettingsSection& section : setup::kNamedSettingSections) {
        for (std::string_view key : section.keys) {
            const bool readAsInteger =
                settingsWith(section.name, key, "yes") == settingsWith(section.name, key, "") &&
                settingsWith(section.name, key, "0") != settingsWith(section.name, key, "1");
            const bool inTable =
                std::any_of(std::begin(setup::kFlagSettingKeys), std::end(setup::kFlagSettingKeys),
                            [&](const setup::TSettingKey& flag) {
                                return flag.section == section.name && flag.key == key;
                            });
            EXPECT_EQ(readAsInteger, inTable) << section.name << "/" << key;
        }
    }
}

TEST(SetupSettings, NoSettingsFileGivesTheDefaults) {
    const SetupDir dir;
    const TSetupProfile p = dir.Build();
    EXPECT_EQ(p.IniInstallDir, "");
    EXPECT_EQ(setup::DefaultTargetText(p), p.ProgramFilesDir + "\\QX4");
    EXPECT_FALSE(p.AutoRun);
    EXPECT_TRUE(p.SelectDialog);
    EXPECT_TRUE(p.FinalMessage);
    EXPECT_TRUE(p.StartMenu);
    EXPECT_TRUE(p.Desktop);
    EXPECT_TRUE(p.Run);
    EXPECT_EQ(p.Params, "");
    EXPECT_EQ(p.ExcludeDirCount, 0);
}

TEST(SetupSettings, DocumentedExample) {
    const SetupDir dir;
    dir.WriteSettings("[Main]\r\nInstallDir=%PROGRAMFILESDIR%\\QX4\r\nAutoRun=1\r\n"
                      "[ExcludeDir]\r\n1=TEACHER\r\n");
    const TSetupProfile p = dir.Build();
    EXPECT_EQ(setup::DefaultTargetText(p), "C:\\Program Files (x86)\\QX4");
    EXPECT_TRUE(p.AutoRun);
    EXPECT_EQ(ExcludeDirs(p), std::vector<std::string>{"TEACHER"});
}

TEST(SetupSettings, InstallDirMacroOnlyOnce) {
    const struct {
        std::string value;
        std::string expected;
    } cases[] = {
        {"%programfilesdir%\\Foo", "C:\\Program Files (x86)\\Foo"},
        {"%ProgramFilesDir%\\A\\%PROGRAMFILESDIR%",
         "C:\\Program Files (x86)\\A\\%PROGRAMFILESDIR%"},
        {"D:\\%PROGRAMFILESDIR%", "D:\\C:\\Program Files (x86)"},
        {Cp1251(u8"D:\\Задачник"), Cp1251(u8"D:\\Задачник")},
        {"%PROGRAMFILES%\\Foo", "%PROGRAMFILES%\\Foo"},
    };
    for (const auto& c : cases) {
        const SetupDir dir;
        dir.WriteSettings("[Main]\r\nInstallDir=" + c.value + "\r\n");
        const TSetupProfile p = dir.Build();
        EXPECT_EQ(p.IniInstallDir, c.expected) << c.value;
        EXPECT_EQ(setup::DefaultTargetText(p), c.expected) << c.value;
    }
}

TEST(SetupSettings, Flags) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
        bool TSetupProfile::*flag;
        bool expected;
    } cases[] = {
        {"Main", "AutoRun", "1", &TSetupProfile::AutoRun, true},
        {"Main", "AutoRun", "2", &TSetupProfile::AutoRun, true},
        {"Main", "AutoRun", "0x1", &TSetupProfile::AutoRun, true},
        {"Main", "AutoRun", "-1", &TSetupProfile::AutoRun, true},
        {"Main", "AutoRun", "yes", &TSetupProfile::AutoRun, false},
        {"Main", "AutoRun", "0", &TSetupProfile::AutoRun, false},
        {"Main", "AutoRun", "0x0", &TSetupProfile::AutoRun, false},
        {"Main", "AutoRun", "-0x1", &TSetupProfile::AutoRun, false},
        {"Main", "SelectDialog", "+0x0", &TSetupProfile::SelectDialog, true},
        {"Main", "FinalMessage", "-0x0", &TSetupProfile::FinalMessage, true},
        {"main", "autorun", "  1  ", &TSetupProfile::AutoRun, true},
        {"Main", "SelectDialog", "0", &TSetupProfile::SelectDialog, false},
        {"Main", "SelectDialog", "yes", &TSetupProfile::SelectDialog, true},
        {"Main", "SelectDialog", "", &TSetupProfile::SelectDialog, true},
        {"Main", "FinalMessage", "0", &TSetupProfile::FinalMessage, false},
        {"Main", "FinalMessage", "no", &TSetupProfile::FinalMessage, true},
        {"Links", "StartMenu", "0", &TSetupProfile::StartMenu, false},
        {"Links", "Desktop", "0X0", &TSetupProfile::Desktop, false},
        {"Setup", "Run", "0", &TSetupProfile::Run, false},
        {"Setup", "Run", "false", &TSetupProfile::Run, true},
        // A key in the wrong section is not seen.
        {"Main", "Run", "0", &TSetupProfile::Run, true},
        {"Setup", "AutoRun", "1", &TSetupProfile::AutoRun, false},
    };
    for (const auto& c : cases) {
        const SetupDir dir;
        dir.WriteSettings(std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
        EXPECT_EQ(dir.Build().*c.flag, c.expected) << c.section << "/" << c.key << "=" << c.value;
    }
}

TEST(SetupSettings, Exclusions) {
    const auto numbered = [](int from, int to) {
        std::string keys;
        for (int n = from; n <= to; ++n) {
            keys += std::to_string(n) + "=DIR" + std::to_string(n) + "\r\n";
        }
        return keys;
    };
    std::vector<std::string> first20;
    for (int n = 1; n <= 20; ++n) {
        first20.push_back("DIR" + std::to_string(n));
    }
    const struct {
        const char* name;
        std::string keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"gap after 2", "1=Teacher\r\n2=Demo\r\n4=Extra\r\n", {"Teacher", "Demo"}},
        {"empty value ends the list", "1=Teacher\r\n2=\r\n3=Extra\r\n", {"Teacher"}},
        {"no key 1", "2=Demo\r\n", {}},
        {"at most 20", numbered(1, 25), first20},
        {"order of the file does not matter", "2=B\r\n1=A\r\n", {"A", "B"}},
        {"Cyrillic", Cp1251(u8"1=Учитель\r\n"), {Cp1251(u8"Учитель")}},
    };
    for (const auto& c : cases) {
        const SetupDir dir;
        dir.WriteSettings("[ExcludeDir]\r\n" + c.keys);
        EXPECT_EQ(ExcludeDirs(dir.Build()), c.expected) << c.name;
    }
}

// The test programs run under an English locale, whose code page cannot spell
// the folder's name, and the volume here is made to keep no short names: the
// settings must be read all the same.
TEST(SetupSettings, SettingsFileInACyrillicFolder) {
    const testing_support::ScratchDir dir;
    const std::string folder = dir / Cp1251(u8"Дистрибутив задачника");
    ASSERT_TRUE(platform::MakeDir(folder));
    testing_support::WriteBytes(
        folder + "\\setup.ini",
        "[Main]\r\nAutoRun=1\r\n[ExcludeDir]\r\n1=TEACHER\r\n2=" + Cp1251(u8"Учитель") + "\r\n");
    const testing_support::ShortNamesUnavailable noShortNames;
    const TSetupProfile p = setup::BuildSetupProfile(folder + "\\setup.exe");
    EXPECT_TRUE(p.AutoRun);
    EXPECT_EQ(ExcludeDirs(p), (std::vector<std::string>{"TEACHER", Cp1251(u8"Учитель")}));
}

TEST(SetupSettings, StringsAsWritten) {
    const SetupDir dir;
    const std::string longDir(3000, 'd');
    dir.WriteSettings("[Setup]\r\nParams= %STARTDIR%\\data /q \r\n[Main]\r\nInstallDir=" + longDir +
                      "\r\n");
    const TSetupProfile p = dir.Build();
    EXPECT_EQ(p.Params, "%STARTDIR%\\data /q");
    EXPECT_EQ(p.IniInstallDir, longDir.substr(0, 2047));
}

TEST(SetupSettings, RereadingStartsFromTheDefaults) {
    const SetupDir dir;
    TSetupProfile p = dir.Build();
    p.AutoRun = true;
    p.SelectDialog = false;
    p.IniInstallDir = "X";
    p.ExcludeDirs[0] = "OLD";
    p.ExcludeDirCount = 1;
    setup::ReadSetupSettings(p, dir / "missing.ini");
    EXPECT_FALSE(p.AutoRun);
    EXPECT_TRUE(p.SelectDialog);
    EXPECT_EQ(p.IniInstallDir, "");
    EXPECT_EQ(p.ExcludeDirCount, 0);
}

TEST(SetupSettings, KeysAreReadInTheirOrder) {
    std::vector<std::string> asked;
    TSetupProfile p;
    setup::ApplySetupSettings(p, [&asked](std::string_view section, std::string_view key) {
        asked.push_back(std::string(section) + "/" + std::string(key));
        return key == "1" || key == "2" ? std::string("X") : std::string();
    });
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Main/InstallDir", "Main/AutoRun", "Main/SelectDialog",
                         "Main/FinalMessage", "Links/StartMenu", "Links/Desktop", "Setup/Run",
                         "Setup/Params", "ExcludeDir/1", "ExcludeDir/2", "ExcludeDir/3"}));
}

} // namespace
