#include "platform/SystemPaths.h"

#include "platform/Files.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::SpecialFolder;
using platform::SpecialFolderPath;
using platform::UpperCaseCp1251;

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

} // namespace
