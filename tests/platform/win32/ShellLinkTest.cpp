#include "platform/ShellLink.h"

#include "platform/Files.h"
#include "platform/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using platform::CreateShellLink;
using platform::ReadShellLink;
using platform::ShellLinkData;
using testing_support::Cp1251;
using testing_support::NativePath;
using testing_support::ScratchDir;

TEST(ShellLink, WrittenLinkReadsBackThroughTheShell) {
    const ScratchDir dir;
    const std::string programDir = dir / Cp1251(u8"Задачник");
    ASSERT_TRUE(platform::MakeDir(programDir));
    const std::string target = programDir + "\\" + Cp1251(u8"справка.chm");
    std::ofstream(NativePath(target)) << "x";

    const ShellLinkData link{target, "\"" + programDir + "\\UNINST\\mirvale2_0.log\"", programDir};
    const std::string linkPath = dir / Cp1251(u8"Удаление Mirvale.lnk");
    ASSERT_TRUE(CreateShellLink(link, linkPath));
    ASSERT_TRUE(platform::FileExists(linkPath));

    const auto read = ReadShellLink(linkPath);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->target, link.target);
    EXPECT_EQ(read->arguments, link.arguments);
    EXPECT_EQ(read->workDir, link.workDir);
}

TEST(ShellLink, ExistingLinkIsReplaced) {
    const ScratchDir dir;
    const std::string linkPath = dir / "a.lnk";
    ASSERT_TRUE(CreateShellLink({"C:\\windows\\notepad.exe", "one", "C:\\"}, linkPath));
    ASSERT_TRUE(CreateShellLink({"C:\\windows\\notepad.exe", "", "C:\\windows"}, linkPath));
    const auto read = ReadShellLink(linkPath);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->arguments, "");
    EXPECT_EQ(read->workDir, "C:\\windows");
}

TEST(ShellLink, FailuresAreReportedNotRaised) {
    const ScratchDir dir;
    EXPECT_FALSE(CreateShellLink({"C:\\windows\\notepad.exe", "", ""}, dir / "missing\\a.lnk"));
    EXPECT_FALSE(ReadShellLink(dir / "none.lnk").has_value());
    const std::string notALink = dir / "text.lnk";
    std::ofstream(NativePath(notALink)) << "not a link";
    EXPECT_FALSE(ReadShellLink(notALink).has_value());
}

} // namespace
