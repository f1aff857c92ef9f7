#include "platform/ShellExecute.h"

#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "platform/SystemPaths.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using testing_support::ScratchDir;

TEST(ShellExecute, StartsAProgramInTheGivenDirectory) {
    const ScratchDir dir;
    // The command interpreter writes a file relative to its working directory,
    // so the file proves both the start and the directory.
    ASSERT_TRUE(platform::ShellExecuteFile(platform::SystemDirectory() + "\\cmd.exe",
                                           "/c echo started> started.txt", dir.Path()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!platform::FileExists(dir / "started.txt") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(platform::FileExists(dir / "started.txt"));
    // Give the interpreter time to close the file before the directory goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(ShellExecute, MissingFileIsRefused) {
    const ScratchDir dir;
    EXPECT_FALSE(platform::ShellExecuteFile(dir / "none.exe", "", dir.Path()));
}

} // namespace
