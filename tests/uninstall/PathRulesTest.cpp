// Which listed paths the uninstaller may remove, by their text alone, and the
// folders that removing them may leave empty.
#include "uninstall/PathRules.h"

#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Cp1251;
using uninstall::TPathRefusal;
using uninstall::TRemovalRoot;
using uninstall::TRootedPath;

TEST(PathRules, PlainAbsolutePaths) {
    const struct {
        std::string path;
        bool plain;
    } cases[] = {
        {"C:\\QX4\\Mirvale\\readme.txt", true},
        {"c:\\qx4\\a b\\.hidden", true},
        {Cp1251(u8"D:\\Задачи\\Файл.txt"), true},
        {"\\\\server\\share\\QX4\\a.txt", true},
        {"C:", true},
        {"C:\\", true},
        {"QX4\\a.txt", false},   // relative
        {"\\QX4\\a.txt", false}, // no drive
        {"C:QX4\\a.txt", false}, // relative to the drive's current folder
        {"C:\\QX4\\..\\Windows\\a.dll", false},
        {"C:\\QX4\\.\\a.txt", false},
        {"C:\\QX4\\...\\a.txt", false},
        {"C:\\QX4\\a.txt.", false}, // the system drops the dot
        {"C:\\QX4\\a.txt ", false}, // and the blank
        {"C:\\QX4\\.. \\a.txt", false},
        {"C:\\QX4\\\\a.txt", false}, // an empty part
        {"C:\\QX4\\", false},
        {"C:\\QX4/../Windows/a.dll", false}, // "/" is a separator to the system
        {"C:\\QX4\\a.txt:stream", false},
        {"C:\\QX4\\a?.txt", false},
        {"C:\\QX4\\a*.txt", false},
        {"C:\\QX4\\a\"b", false},
        {"C:\\QX4\\a<b", false},
        {"C:\\QX4\\a|b", false},
        {std::string("C:\\QX4\\a\tb", 10), false},
        {"C:\\QX4\\NUL", false},
        {"C:\\QX4\\con.txt", false},
        {"C:\\QX4\\COM1", false},
        {"C:\\QX4\\lpt9.log", false},
        {"C:\\QX4\\COM10", true},
        {"C:\\QX4\\CONSOLE", true},
        {"\\\\?\\C:\\QX4\\a.txt", false},
        {"\\\\.\\C:\\QX4\\a.txt", false},
        {"\\\\server", false},
        {"\\\\server\\", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uninstall::IsPlainAbsolutePath(c.path), c.plain) << c.path;
    }
}

TEST(PathRules, BelowTheInstallationFolderAnyFileInTheFoldersOfShortcutsOnlyShortcuts) {
    const std::vector<TRemovalRoot> roots = {
        {"C:\\Program Files\\QX4", false},
        {"C:\\users\\u\\Start Menu\\Programs", true},
        {"C:\\users\\u\\Desktop", true},
    };
    using Result = std::variant<TRootedPath, TPathRefusal>;
    const struct {
        std::string path;
        Result result;
    } cases[] = {
        {"C:\\Program Files\\QX4\\Mirvale\\readme.txt", TRootedPath{0, "Mirvale\\readme.txt"}},
        {"c:\\PROGRAM FILES\\qx4\\a.txt", TRootedPath{0, "a.txt"}},
        {"C:\\Program Files\\QX4\\UNINST\\MirvaleUninstall.lnk",
         TRootedPath{0, "UNINST\\MirvaleUninstall.lnk"}},
        {"C:\\users\\u\\Start Menu\\Programs\\Mirvale\\Mirvale Info.lnk",
         TRootedPath{1, "Mirvale\\Mirvale Info.lnk"}},
        {"C:\\USERS\\U\\DESKTOP\\Mirvale.LNK", TRootedPath{2, "Mirvale.LNK"}},
        {"C:\\users\\u\\Start Menu\\Programs\\Mirvale\\notes.txt", TPathRefusal::NotAShortcut},
        {"C:\\users\\u\\Desktop\\Mirvale.lnk.txt", TPathRefusal::NotAShortcut},
        {"C:\\Program Files\\QX4", TPathRefusal::Outside},         // the folder itself
        {"C:\\Program Files\\QX40\\a.txt", TPathRefusal::Outside}, // a longer name
        {"C:\\Program Files\\a.txt", TPathRefusal::Outside},
        {"C:\\Windows\\system32\\kernel32.dll", TPathRefusal::Outside},
        {"C:\\users\\u\\Start Menu\\other.lnk", TPathRefusal::Outside},
        {"D:\\Program Files\\QX4\\a.txt", TPathRefusal::Outside},
        {"C:\\Program Files\\QX4\\..\\a.txt", TPathRefusal::NotPlain},
        {"Mirvale\\readme.txt", TPathRefusal::NotPlain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uninstall::CheckListedPath(c.path, roots), c.result) << c.path;
    }
    EXPECT_EQ(uninstall::FullPath({1, "Mirvale\\Mirvale Info.lnk"}, roots),
              "C:\\users\\u\\Start Menu\\Programs\\Mirvale\\Mirvale Info.lnk");
}

TEST(PathRules, TheFoldersOnTheWayDeepestFirstEachOnce) {
    const std::vector<TRootedPath> files = {
        {0, "Mirvale\\readme.txt"},       {0, "Mirvale\\Samples\\Deep\\a.txt"},
        {0, "MIRVALE\\samples\\b.txt"},   {0, "top.txt"},
        {1, "Mirvale\\Mirvale Info.lnk"}, {0, "LIB\\x.txt"},
    };
    EXPECT_EQ(uninstall::FoldersOnTheWay(files), (std::vector<TRootedPath>{
                                                     {0, "Mirvale\\Samples\\Deep"},
                                                     {0, "Mirvale\\Samples"},
                                                     {0, "Mirvale"},
                                                     {1, "Mirvale"},
                                                     {0, "LIB"},
                                                 }));
}

} // namespace
