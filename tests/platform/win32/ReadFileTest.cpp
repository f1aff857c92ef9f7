// Reading at most so many bytes of a file, and the system's reason when it
// cannot be read.
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "platform/SystemError.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using testing_support::NativePath;
using testing_support::ScratchDir;

TEST(ReadFile, AtMostTheLimitAndTheReasonWhenItCannotBeRead) {
    const ScratchDir dir;
    const std::string file = dir / "log.txt";
    const std::string bytes(200000, 'a');
    ASSERT_TRUE(platform::ReplaceFileContents(file, bytes + "end"));
    EXPECT_EQ(platform::ReadFileBytesUpTo(file, 0), "");
    EXPECT_EQ(platform::ReadFileBytesUpTo(file, 200001), bytes + "e");
    EXPECT_EQ(platform::ReadFileBytesUpTo(file, 1000000), bytes + "end");

    EXPECT_EQ(platform::ReadFileBytesUpTo(dir / "missing.txt", 10), std::nullopt);
    EXPECT_FALSE(platform::LastSystemErrorText().empty());
    HANDLE held =
        CreateFileW(NativePath(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::ReadFileBytesUpTo(file, 10), std::nullopt);
    EXPECT_FALSE(platform::LastSystemErrorText().empty());
    CloseHandle(held);
}

} // namespace
