// The warnings about a product tree that the installer would take without a
// word: shortcuts whose files are missing, ExcludeDir folders the product
// lacks, paths too long below the default target.
#include "TreeChecks.h"

#include <gtest/gtest.h>

namespace {

using mkdist::ProductTree;

// A tree of members by stored name (ASCII here); a folder's name ends in "\".
ProductTree TreeOf(const std::vector<std::string>& names) {
    ProductTree tree;
    for (const std::string& name : names) {
        mkdist::Member member;
        member.directory = name.ends_with('\\');
        member.name.ansi = name;
        member.shownName = "product/" + name;
        member.size = member.directory ? 0 : 1;
        tree.members.push_back(member);
    }
    return tree;
}

TEST(MkdistTreeChecks, ShortcutsWhoseFilesTheTreeLacksAreNamed) {
    // Letter case does not matter on Windows.
    EXPECT_TRUE(mkdist::CheckShortcutTargets(
                    TreeOf({"mirvale\\MIRVALE.CHM", "Mirvale\\Readme.txt", "system\\Dravelko.exe"}))
                    .empty());

    const auto warnings = mkdist::CheckShortcutTargets(TreeOf({"Mirvale\\Mirvale.chm", "a.txt"}));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "the product's shortcut 'Mirvale Readme' opens Mirvale\\readme.txt "
                            "below the target; the tree has no such file, so the installer does "
                            "not make it",
                            "the product's shortcuts 'MirvaleUninstall' and 'Mirvale Uninstall' "
                            "open dravelko.exe in the Windows system directory, which the archive "
                            "installs from SYSTEM\\dravelko.exe; the tree has no such file, so the "
                            "installer makes them only where the system directory holds one "
                            "already",
                        }));
}

TEST(MkdistTreeChecks, ExcludeDirFoldersThatLeaveNothingOutAreNamed) {
    const ProductTree tree =
        TreeOf({"Teacher\\guide.txt", "Empty\\", "docs\\Extra\\x.txt", "top.txt"});
    const auto warnings = mkdist::CheckExcludeDirs(
        tree,
        {{5, "TEACHER"}, {6, "Extra"}, {7, "Empty"}, {8, "Teacher\\guide.txt"}, {9, "top.txt"}});
    std::vector<int> lines;
    for (const auto& warning : warnings) {
        lines.push_back(warning.line);
    }
    // Only top-level folders that hold files are left out.
    EXPECT_EQ(lines, (std::vector<int>{6, 7, 8, 9}));
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].text, "[ExcludeDir] names 'Extra', which is no top-level folder of the "
                                "product: it leaves nothing out");
}

TEST(MkdistTreeChecks, TheDefaultTargetIsTheSettingsOrTheProducts) {
    EXPECT_EQ(mkdist::DefaultTarget(std::nullopt), "C:\\Program Files (x86)\\QX4");
    EXPECT_EQ(mkdist::DefaultTarget(std::string()), "C:\\Program Files (x86)\\QX4");
    EXPECT_EQ(mkdist::DefaultTarget(std::string("%programfilesdir%\\Mirvale\\")),
              "C:\\Program Files (x86)\\Mirvale");
    EXPECT_EQ(mkdist::DefaultTarget(std::string("D:\\Apps\\QX4")), "D:\\Apps\\QX4");
}

TEST(MkdistTreeChecks, PathsTooLongForWindowsBelowTheTargetAreNamed) {
    const std::string target = "C:\\T"; // the staging folder adds "\TEMP\"
    const std::size_t room = mkdist::kMaxWindowsPath - target.size() - 6;
    std::vector<std::string> names = {"dir\\" + std::string(room - 4, 'a'), "short.txt",
                                      "dir\\" + std::string(room - 3, 'b') + "\\"};
    for (char c = 'c'; c < 'j'; ++c) {
        names.push_back("dir\\" + std::string(room - 3, c));
    }
    const auto warnings = mkdist::CheckPathLengths(TreeOf(names), target);
    // Seven too long (not the folder, which the installer never makes): five
    // named, two counted.
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_EQ(warnings[0], "product/dir\\" + std::string(room - 3, 'c') +
                               ": below the target C:\\T the installer extracts it to a path of " +
                               "260 characters (in its staging folder TEMP), more than the 259 a "
                               "Windows path may have: it could not be installed there");
    EXPECT_EQ(warnings[5], "2 more files with paths as long below the target C:\\T");
}

} // namespace
