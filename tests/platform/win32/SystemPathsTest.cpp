#include "platform/SystemPaths.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using platform::SpecialFolder;
using platform::SpecialFolderPath;
using platform::UpperCaseCp1251;
using testing_support::Cp1251;
using testing_support::NativePath;
using testing_support::ScratchDir;

bool EndsWithText(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           UpperCaseCp1251(text.substr(text.size() - tail.size())) == UpperCaseCp1251(tail);
}

TEST(SystemPaths, ExecutablePathNamesThisProgram) {
    const std::string path = platform::ExecutablePath();
    EXPECT_TRUE(EndsWithText(path, "\\platform_win32_tests.exe")) << path;
    EXPECT_TRUE(platform::FileExists(path)) << path;
}

TEST(SystemPaths, SystemDirectoryExists) {
    const std::string path = platform::SystemDirectory();
    EXPECT_TRUE(EndsWithText(path, ":\\windows\\system32")) << path;
    EXPECT_TRUE(platform::FileExists(path + "\\kernel32.dll")) << path;
}

TEST(SystemPaths, SpecialFoldersOfTheCurrentUser) {
    const std::string programs = SpecialFolderPath(SpecialFolder::Programs);
    EXPECT_TRUE(EndsWithText(programs, "\\Start Menu\\Programs")) << programs;
    EXPECT_TRUE(platform::DirExists(programs)) << programs;

    const std::string desktop = SpecialFolderPath(SpecialFolder::DesktopDirectory);
    EXPECT_TRUE(EndsWithText(desktop, "\\Desktop")) << desktop;
    EXPECT_NE(desktop.back(), '\\');
}

TEST(SystemPaths, FullPathNameResolvesEverySpellingOfAFolder) {
    const struct {
        const char* given;
        const char* full;
    } cases[] = {
        {"C:\\Games\\..\\QX4", "C:\\QX4"},
        {"C:/QX4/sub", "C:\\QX4\\sub"},
        {"C:\\QX4\\.\\sub\\\\file.txt", "C:\\QX4\\sub\\file.txt"},
        {"C:\\QX4\\", "C:\\QX4\\"},
        {"D:\\", "D:\\"},
        {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FullPathName(c.given), c.full) << c.given;
    }
}

TEST(SystemPaths, FullPathNameGivesAnExistingFoldersLongName) {
    ScratchDir dir;
    const std::string longName = dir / Cp1251(u8"Длинное имя каталога");
    ASSERT_TRUE(platform::ForceDirs(longName));
    const std::wstring wide = NativePath(longName).wstring();
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(wide.c_str(), shortName, MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    const std::wstring shortWide(shortName, length);
    const std::string shortPath =
        platform::Utf16ToCp1251(std::u16string(shortWide.begin(), shortWide.end()));
    EXPECT_EQ(UpperCaseCp1251(platform::FullPathName(shortPath)), UpperCaseCp1251(longName))
        << shortPath;
    EXPECT_EQ(UpperCaseCp1251(
                  platform::FullPathName(longName + "\\..\\" + Cp1251(u8"Длинное имя каталога"))),
              UpperCaseCp1251(longName));
}

} // namespace
