// The scan of a product folder: which members the archive gets, in which
// order, and the DOS times they carry.
#include "ProductTree.h"

#include "MkdistTestSupport.h"
#include "platform/CodePage.h"
#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdist_testing;

std::string S(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

TEST(MkdistProductTree, EmptyFoldersFirstThenFilesInNameOrder) {
    testing_support::ScratchDir scratch;
    const fs::path root = testing_support::NativePath(scratch.Path()) / "product";
    for (const char8_t* file : {u8"b.txt", u8"a b/x.txt", u8"a/z.txt", u8"a/y/w.txt",
                                u8"SYSTEM/lib.dll", u8"Я.txt", u8"a/пусто"}) {
        WriteWholeFile(root / fs::path(file), "data");
    }
    fs::create_directories(root / "empty" / "inner");
    fs::create_directories(root / "a" / "empty");

    const mkdist::ProductTree tree = mkdist::ScanProductTree(root);
    std::vector<std::string> names;
    for (const mkdist::Member& member : tree.members) {
        names.push_back(platform::Cp1251ToUtf8(member.name.ansi));
        EXPECT_EQ(member.directory, names.back().ends_with("\\"));
    }
    // Only folders that hold nothing get an entry; "\" sorts first, so a
    // folder's members stay together.
    EXPECT_EQ(names, (std::vector<std::string>{"a\\empty\\", "empty\\inner\\", "SYSTEM\\lib.dll",
                                               "a\\y\\w.txt", "a\\z.txt", S(u8"a\\пусто"),
                                               "a b\\x.txt", "b.txt", S(u8"Я.txt")}));
    EXPECT_EQ(tree.fileCount, 7);
    EXPECT_EQ(tree.fileBytes, 28u);
    EXPECT_EQ(tree.systemFileCount, 1);
    // The installer would not make the empty folders: the distributor hears of it.
    ASSERT_EQ(tree.warnings.size(), 2u);
    EXPECT_EQ(tree.warnings[0], Arg(root / "a" / "empty") +
                                    ": an empty folder; the archive holds it, but the installer "
                                    "makes folders only for the files it places");
}

TEST(MkdistProductTree, TimesAreLocalDosTimesAndOutOfRangeOnesAreClampedWithAWarning) {
    const FixedTimeZone moscow("MSK-3");
    testing_support::ScratchDir scratch;
    const fs::path root = testing_support::NativePath(scratch.Path()) / "product";
    WriteWholeFile(root / "new.txt", "1");
    WriteWholeFile(root / "old.txt", "2");
    SetLocalTime(root / "new.txt", 2015, 11, 20, 12, 34, 57);
    SetLocalTime(root / "old.txt", 1975, 1, 1, 0, 0, 0);

    const mkdist::ProductTree tree = mkdist::ScanProductTree(root);
    ASSERT_EQ(tree.members.size(), 2u);
    // 2015-11-20 12:34:56 local (to two seconds), not the 09:34 of UTC.
    EXPECT_EQ(tree.members[0].dosDateTime,
              (35u << 25 | 11u << 21 | 20u << 16 | 12u << 11 | 34u << 5 | 28u));
    // Before 1980: the first moment a DOS time holds.
    EXPECT_EQ(tree.members[1].dosDateTime, (0u << 25 | 1u << 21 | 1u << 16));
    ASSERT_EQ(tree.warnings.size(), 1u);
    EXPECT_EQ(tree.warnings[0], Arg(root / "old.txt") +
                                    ": its modification time lies outside 1980 to 2107, which a "
                                    "zip archive can hold; the nearest of the two is stored");
}

TEST(MkdistProductTree, HiddenFilesArePackedWithAWarningOrLeftOut) {
    testing_support::ScratchDir scratch;
    const fs::path root = testing_support::NativePath(scratch.Path()) / "product";
    for (const char* file :
         {"a.txt", ".git/objects/ab/cdef", ".git/.gitattributes", ".DS_Store", "docs/Thumbs.db",
          "docs/.hidden/x.txt", "docs/guide.txt", "only/desktop.ini"}) {
        WriteWholeFile(root / file, "data");
    }

    const auto names = [](const mkdist::ProductTree& tree) {
        std::vector<std::string> stored;
        for (const mkdist::Member& member : tree.members) {
            stored.push_back(member.name.ansi);
        }
        return stored;
    };
    const std::string packed = "; --skip-hidden leaves such files and folders out";
    const mkdist::ProductTree all = mkdist::ScanProductTree(root);
    EXPECT_EQ(names(all), (std::vector<std::string>{".DS_Store", ".git\\.gitattributes",
                                                    ".git\\objects\\ab\\cdef", "a.txt",
                                                    "docs\\.hidden\\x.txt", "docs\\Thumbs.db",
                                                    "docs\\guide.txt", "only\\desktop.ini"}));
    // Each named once, a folder with all it holds.
    EXPECT_EQ(
        all.warnings,
        (std::vector<std::string>{
            Arg(root / ".DS_Store") + ": a hidden file, packed" + packed,
            Arg(root / ".git") + ": a hidden folder, packed with all it holds" + packed,
            Arg(root / "docs" / ".hidden") + ": a hidden folder, packed with all it holds" + packed,
            Arg(root / "docs" / "Thumbs.db") + ": a hidden file, packed" + packed,
            Arg(root / "only" / "desktop.ini") + ": a hidden file, packed" + packed,
        }));
    EXPECT_TRUE(all.skippedHidden.empty());

    const mkdist::ProductTree skipped = mkdist::ScanProductTree(root, true);
    // A folder that held only hidden files is an empty folder now.
    EXPECT_EQ(names(skipped), (std::vector<std::string>{"only\\", "a.txt", "docs\\guide.txt"}));
    EXPECT_EQ(skipped.skippedHidden,
              (std::vector<std::string>{
                  Arg(root / ".DS_Store"), Arg(root / ".git"), Arg(root / "docs" / ".hidden"),
                  Arg(root / "docs" / "Thumbs.db"), Arg(root / "only" / "desktop.ini")}));
    ASSERT_EQ(skipped.warnings.size(), 1u);
    EXPECT_TRUE(skipped.warnings[0].starts_with(Arg(root / "only") + ": an empty folder"));
}

} // namespace
