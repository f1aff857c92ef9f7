// Removing a listed file or an empty folder without ever following a link,
// against the real file system: what each kind of thing at the end of the
// path (or on the way to it) gives, and what is left of it.
#include "platform/FileRemoval.h"

#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "support/DirectoryLink.h"

#include <functional>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

using platform::RemovalResult;
using platform::RemoveEmptyFolderBelow;
using platform::RemoveFileBelow;
using testing_support::NativePath;
using testing_support::ScratchDir;

void Write(const std::string& path, const std::string& bytes = "x") {
    ASSERT_TRUE(platform::ForceDirs(path.substr(0, path.rfind('\\'))));
    ASSERT_TRUE(platform::ReplaceFileContents(path, bytes)) << path;
}

class FileRemovalTest : public ::testing::Test {
protected:
    ScratchDir root;
    ScratchDir elsewhere; // what a link points to
};

TEST_F(FileRemovalTest, FilesAreRemovedOnlyWhenTheyArePlainFilesReachedWithoutALink) {
    Write(root / "plain.txt");
    Write(root / "readonly.txt");
    ASSERT_TRUE(platform::SetFileAttrs(root / "readonly.txt",
                                       platform::kAttrReadOnly | platform::kAttrHidden));
    Write(root / "sub\\deep\\file.txt");
    Write(root / "file.txt");
    platform::ForceDirs(root / "folder\\inside");
    Write(elsewhere / "victim.txt", "not ours");
    ASSERT_TRUE(testing_support::MakeDirectoryLink(NativePath(root / "linked").wstring(),
                                                   NativePath(elsewhere.Path()).wstring()));

    const struct {
        const char* relative;
        RemovalResult result;
        bool gone; // nothing of that name afterwards
    } cases[] = {
        {"plain.txt", RemovalResult::Removed, true},
        {"readonly.txt", RemovalResult::Removed, true},
        {"sub\\deep\\file.txt", RemovalResult::Removed, true},
        {"missing.txt", RemovalResult::Missing, true},
        {"nowhere\\missing.txt", RemovalResult::Missing, true},
        {"file.txt\\below", RemovalResult::Missing, true}, // a file on the way
        {"folder", RemovalResult::NotAFile, false},
        {"linked\\victim.txt", RemovalResult::ThroughLink, false},
        {"linked", RemovalResult::ThroughLink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(RemoveFileBelow(root.Path(), c.relative), c.result);
        EXPECT_EQ(!platform::GetFileAttrs(root / c.relative), c.gone);
    }
    // Nothing behind the link was touched, and the folders on the way stay.
    EXPECT_EQ(platform::ReadFileBytes(elsewhere / "victim.txt"), "not ours");
    EXPECT_TRUE(platform::DirExists(root / "sub\\deep"));
    EXPECT_TRUE(platform::DirExists(root / "folder\\inside"));
}

TEST_F(FileRemovalTest, AFileHeldOpenIsInUseUntilItIsReleased) {
    Write(root / "busy.dll");
    ASSERT_TRUE(platform::SetFileAttrs(root / "busy.dll", platform::kAttrReadOnly));
    HANDLE held = CreateFileW(NativePath(root / "busy.dll").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RemoveFileBelow(root.Path(), "busy.dll"), RemovalResult::InUse);
    // Still there, and still read-only.
    EXPECT_EQ(platform::GetFileAttrs(root / "busy.dll").value_or(0) & platform::kAttrReadOnly,
              platform::kAttrReadOnly);
    CloseHandle(held);
    EXPECT_EQ(RemoveFileBelow(root.Path(), "busy.dll"), RemovalResult::Removed);
    EXPECT_FALSE(platform::GetFileAttrs(root / "busy.dll"));
}

TEST_F(FileRemovalTest, FoldersAreRemovedOnlyWhenEmptyAndNeverThroughALink) {
    platform::ForceDirs(root / "empty");
    platform::ForceDirs(root / "a\\b");
    Write(root / "full\\file.txt");
    Write(root / "file.txt");
    platform::ForceDirs(elsewhere / "empty");
    ASSERT_TRUE(testing_support::MakeDirectoryLink(NativePath(root / "linked").wstring(),
                                                   NativePath(elsewhere.Path()).wstring()));

    const struct {
        const char* relative;
        RemovalResult result;
        bool gone;
    } cases[] = {
        {"empty", RemovalResult::Removed, true},
        {"a\\b", RemovalResult::Removed, true},
        {"a", RemovalResult::Removed, true}, // empty once its folder went
        {"full", RemovalResult::NotEmpty, false},
        {"file.txt", RemovalResult::NotAFile, false},
        {"missing", RemovalResult::Missing, true},
        {"linked\\empty", RemovalResult::ThroughLink, false},
        {"linked", RemovalResult::ThroughLink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(RemoveEmptyFolderBelow(root.Path(), c.relative), c.result);
        EXPECT_EQ(!platform::GetFileAttrs(root / c.relative), c.gone);
    }
    EXPECT_TRUE(platform::DirExists(elsewhere / "empty"));
}

} // namespace
