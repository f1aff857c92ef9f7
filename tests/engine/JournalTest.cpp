// The placement journal on the real file system: where a replaced file is
// kept, and that a backup is never lost while it is all that is left of its
// file.
#include "engine/PlacementJournal.h"
#include "platform/Files.h"
#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

class JournalTest : public ::testing::Test {
protected:
    static void Put(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(platform::ReplaceFileContents(path, bytes)) << path;
    }
    static std::string Read(const std::string& path) {
        return platform::ReadFileBytes(path).value_or("<missing>");
    }
    static std::uint32_t Attrs(const std::string& path) {
        return platform::GetFileAttrs(path).value_or(0xFFFFFFFF);
    }

    ScratchDir dir;
    std::string file = dir / "a.dll";
    engine::TPlacementJournal journal;
};

TEST_F(JournalTest, AFileMovedAsideStaysBesideItselfHiddenUnderAFreeName) {
    Put(file, "old");
    ASSERT_TRUE(platform::SetFileAttrs(file, platform::kAttrReadOnly));
    Put(file + ".~1", "a leftover of somebody's");

    ASSERT_TRUE(journal.MoveAside(file, platform::kAttrReadOnly));

    // Within its folder, so on its own volume: nothing is copied anywhere.
    const std::string backup = file + ".~2";
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(Attrs(backup) & (platform::kAttrReadOnly | platform::kAttrHidden),
              platform::kAttrReadOnly | platform::kAttrHidden);
    EXPECT_EQ(Read(file + ".~1"), "a leftover of somebody's");
    EXPECT_EQ(platform::ListDir(dir.Path()).size(), 2u);

    Put(file, "new");
    journal.RecordPlaced(file);
    EXPECT_TRUE(journal.Undo().empty());
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Attrs(file) & (platform::kAttrReadOnly | platform::kAttrHidden),
              platform::kAttrReadOnly);
    EXPECT_FALSE(platform::FileExists(backup));
}

TEST_F(JournalTest, ARestoreThatFailsKeepsTheBackupUntilAnotherSucceeds) {
    Put(file, "old");
    ASSERT_TRUE(journal.MoveAside(file, 0));
    // Something else took the place before the old file could come back.
    Put(file, "in the way");

    EXPECT_FALSE(journal.RestoreLast());
    const std::string backup = file + ".~1";
    ASSERT_EQ(journal.Stranded().size(), 1u);
    EXPECT_EQ(journal.Stranded()[0].path, file);
    EXPECT_EQ(journal.Stranded()[0].backup, backup);
    // Neither discarded at the end of a run nor dropped by an undo that fails.
    EXPECT_TRUE(journal.DiscardBackups().Empty());
    EXPECT_EQ(journal.Undo(), std::vector<std::string>{file});
    EXPECT_EQ(Read(backup), "old");

    ASSERT_TRUE(platform::EraseFile(file));
    EXPECT_TRUE(journal.Undo().empty());
    EXPECT_EQ(Read(file), "old");
    EXPECT_TRUE(journal.Stranded().empty());
    EXPECT_FALSE(platform::FileExists(backup));
}

TEST_F(JournalTest, AReplacementThatAnUndoKeepsHasItsBackupDiscarded) {
    Put(file, "old system file");
    ASSERT_TRUE(journal.MoveAside(file, 0, false));
    Put(file, "new system file");

    EXPECT_TRUE(journal.Undo().empty());
    EXPECT_EQ(Read(file), "new system file");
    EXPECT_TRUE(platform::FileExists(file + ".~1"));
    EXPECT_TRUE(journal.DiscardBackups().Empty());
    EXPECT_EQ(platform::ListDir(dir.Path()).size(), 1u);
}

TEST_F(JournalTest, TheOldFileComesBackWhenItsReplacementCannotTakeItsPlace) {
    Put(file, "old");
    ASSERT_TRUE(journal.MoveAside(file, 0, false));
    EXPECT_TRUE(journal.RestoreLast());
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Attrs(file) & platform::kAttrHidden, 0u);
    EXPECT_EQ(platform::ListDir(dir.Path()).size(), 1u);
}

} // namespace
} // namespace testing_support
