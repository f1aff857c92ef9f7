#include "setup/WriteProbe.h"

#include "platform/Files.h"
#include "profile/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using setup::CanWriteToDir;
using testing_support::Cp1251;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

TEST(WriteProbe, WritableDirectoryKeepsNoProbe) {
    const ScratchDir dir;
    const std::string sub = dir / Cp1251(u8"Задачник");
    ASSERT_TRUE(platform::MakeDir(sub));
    EXPECT_TRUE(CanWriteToDir(sub));
    EXPECT_TRUE(platform::ListDir(sub).empty());
}

TEST(WriteProbe, ExistingProbeFileIsOverwrittenAndDeleted) {
    const ScratchDir dir;
    WriteBytes(dir / "$$tfile$.tmp", "left behind by an earlier run");
    EXPECT_TRUE(CanWriteToDir(dir.Path()));
    EXPECT_FALSE(platform::FileExists(dir / "$$tfile$.tmp"));
}

TEST(WriteProbe, DriveRootIsProbedAtTheRoot) {
    // Drive C is the test prefix's own.
    WriteBytes("C:\\$$tfile$.tmp", "x");
    EXPECT_TRUE(CanWriteToDir("C:"));
    EXPECT_FALSE(platform::FileExists("C:\\$$tfile$.tmp"));
}

TEST(WriteProbe, DirectoryWhereNoFileCanBeMade) {
    const ScratchDir dir;
    // The probe's name is taken by a directory.
    ASSERT_TRUE(platform::MakeDir(dir / "$$tfile$.tmp"));
    EXPECT_FALSE(CanWriteToDir(dir.Path()));
    EXPECT_TRUE(platform::DirExists(dir / "$$tfile$.tmp"));

    // A read-only probe file cannot be created over.
    const ScratchDir other;
    WriteBytes(other / "$$tfile$.tmp", "x");
    ASSERT_TRUE(platform::SetFileAttrs(other / "$$tfile$.tmp", platform::kAttrReadOnly));
    EXPECT_FALSE(CanWriteToDir(other.Path()));

    EXPECT_FALSE(CanWriteToDir(dir / "missing"));
}

} // namespace
