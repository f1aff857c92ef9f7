#include "profile/Macros.h"

#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using setup::ExpandInstallDirMacro;
using setup::ExpandStartDirMacro;
using setup::ReplaceMacro;
using setup::TSetupProfile;
using testing_support::Cp1251;

TEST(Macros, ReplaceEveryOccurrenceInAnyCase) {
    const struct {
        std::string text;
        std::string value;
        std::string expected;
    } cases[] = {
        {"%InstallDir%\\LIB", "C:\\QX4", "C:\\QX4\\LIB"},
        {"%installdir%", "C:\\QX4", "C:\\QX4"},
        {"\"%INSTALLDIR%\\UNINST\\a.log\" %InstallDir%", "D:", "\"D:\\UNINST\\a.log\" D:"},
        {"%InstallDir%%InstallDir%", "x", "xx"},
        {"no macro", "C:\\QX4", "no macro"},
        {"%INSTALLDIR", "C:\\QX4", "%INSTALLDIR"},
        {"", "C:\\QX4", ""},
        // Inserted text is not searched again.
        {"%INSTALLDIR%\\a", "%INSTALLDIR%", "%INSTALLDIR%\\a"},
        {"%INSTALLDIR%", "", ""},
        // Cyrillic text around and in the value keeps its place.
        {Cp1251(u8"Каталог %InstallDir% — ёЁ"), Cp1251(u8"C:\\Задачник"),
         Cp1251(u8"Каталог C:\\Задачник — ёЁ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceMacro(c.text, "%INSTALLDIR%", c.value), c.expected) << c.text;
    }
}

TEST(Macros, InstallDir) {
    TSetupProfile p;
    p.InstallDir = "C:\\Program Files\\QX4";
    p.StartDir = "E:";
    const std::string text = "%InstallDir%\\Mirvale %STARTDIR%";
    EXPECT_EQ(ExpandInstallDirMacro(p, text), "C:\\Program Files\\QX4\\Mirvale %STARTDIR%");
    EXPECT_EQ(text, "%InstallDir%\\Mirvale %STARTDIR%");
}

TEST(Macros, StartDirAtADriveRootGetsItsBackslash) {
    const struct {
        const char* startDir;
        const char* text;
        const char* expected;
    } cases[] = {
        {"E:", "%STARTDIR%\\data", "E:\\data"},
        {"E:", "%StartDir%", "E:\\"},
        {"E:", "%startdir%data /x=%STARTDIR%", "E:\\data /x=E:\\"},
        {"E:", "%STARTDIR%\\\\a", "E:\\\\a"},
        {"E:\\dist", "%STARTDIR%\\data", "E:\\dist\\data"},
        {"", "%STARTDIR%\\data", "\\data"},
        {"\\\\s", "%STARTDIR%", "\\\\s"},
    };
    for (const auto& c : cases) {
        TSetupProfile p;
        p.StartDir = c.startDir;
        EXPECT_EQ(ExpandStartDirMacro(p, c.text), c.expected) << c.startDir << " " << c.text;
    }
}

} // namespace
