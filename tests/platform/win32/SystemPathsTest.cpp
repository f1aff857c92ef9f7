#include "platform/SystemPaths.h"

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "platform/TextCase.h"
#include "platform/win32/ShortNamesUnavailable.h"

#include <filesystem>
#include <fstream>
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

// A distribution in a user's folder whose name CP1251 cannot spell (German or
// Kazakh letters) is reached through the folders' short names; the program's
// own name stays as it is, since the names of its archive and settings file
// are made from it.
class ProgramInAFolder : public testing::Test {
protected:
    // folder\name below the scratch directory, made with the wide API;
    // returns its full path in UTF-16.
    std::u16string MakeFile(std::u16string_view folder, std::u16string_view name) const {
        const std::filesystem::path dir =
            std::filesystem::path(platform::Cp1251ToUtf16(dir_.Path())) /
            std::filesystem::path(std::u16string(folder));
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / std::filesystem::path(std::u16string(name));
        std::ofstream(file, std::ios::binary) << "MZ";
        return platform::Cp1251ToUtf16(dir_.Path()) + u"\\" + std::u16string(folder) + u"\\" +
               std::u16string(name);
    }

    const testing_support::ScratchDir dir_;
};

TEST_F(ProgramInAFolder, SpelledAsItIsOrByTheFoldersShortNames) {
    const struct {
        std::u16string_view folder;
        bool shortened; // the path as it is cannot be spelled in CP1251
    } cases[] = {
        {u"Дистрибутив задачника", false},
        {u"Müller", true},
        {u"Users\\Әлия Қасымова\\Downloads", true},
        {u"Benutzer Müller\\Задачник", true},
    };
    for (const auto& c : cases) {
        const std::u16string path = MakeFile(c.folder, u"setup.exe");
        MakeFile(c.folder, u"setup.dat");
        const auto spelled = platform::Cp1251PathOf(path);
        ASSERT_TRUE(spelled) << platform::Utf16ToCp1251(path);
        EXPECT_TRUE(platform::FileExists(*spelled)) << *spelled;
        ASSERT_TRUE(EndsWithText(*spelled, "\\setup.exe")) << *spelled;
        // The file beside it, by the name made from the program's.
        EXPECT_TRUE(platform::FileExists(spelled->substr(0, spelled->size() - 4) + ".dat"))
            << *spelled;
        EXPECT_EQ(*spelled == platform::Utf16ToCp1251(path), !c.shortened) << *spelled;
        EXPECT_EQ(spelled->find('?'), std::string::npos) << *spelled;
    }
}

TEST_F(ProgramInAFolder, NotSpelledWhenNoShortNameServes) {
    // The program's own name is never shortened.
    EXPECT_FALSE(platform::Cp1251PathOf(MakeFile(u"plain", u"Müller setup.exe")));
    // A volume that keeps no short names.
    const std::u16string path = MakeFile(u"Müller", u"setup.exe");
    const testing_support::ShortNamesUnavailable noShortNames;
    EXPECT_FALSE(platform::Cp1251PathOf(path));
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
