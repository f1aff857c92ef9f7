// Links as the platform reports and removes them, and the private directory
// that nothing of an existing name is taken for. The links are symbolic links:
// on Windows a junction (which any user may make) is reported and removed
// alike; under Wine they are Unix symbolic links, which Wine shows as
// directories with the reparse-point bit.
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "support/HostSide.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using testing_support::DirectoryLink;
using testing_support::NativePath;
using testing_support::ScratchDir;

void PutFile(const std::string& path, const std::string& content) {
    std::ofstream out(NativePath(path), std::ios::binary);
    out << content;
}

std::string FileContent(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Wine cannot remove a Unix symbolic link without acting on what it leads to.
bool LinksCannotBeRemoved() {
#ifdef _WIN32
    return testing_support::HostPath("C:\\").has_value();
#else
    return false;
#endif
}

TEST(Links, ALinkIsReportedAsItselfAndRemovedWithoutWhatItLeadsTo) {
    ScratchDir dir;
    ASSERT_TRUE(platform::MakeDir(dir / "real"));
    PutFile(dir / "real\\doc.txt", "the document");
    const DirectoryLink link(dir / "link", dir / "real");
    ASSERT_TRUE(link.Made());

    constexpr std::uint32_t kLinkBits = platform::kAttrReparsePoint | platform::kAttrDirectory;
    EXPECT_EQ(platform::GetFileAttrs(dir / "link").value_or(0) & kLinkBits, kLinkBits);
    EXPECT_EQ(platform::GetFileAttrs(dir / "real").value_or(0) & kLinkBits,
              platform::kAttrDirectory);
    for (const platform::DirEntry& entry : platform::ListDir(dir.Path())) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.attributes & kLinkBits,
                  entry.name == "link" ? kLinkBits : platform::kAttrDirectory);
    }
    // What is done through the link happens where it leads.
    EXPECT_TRUE(platform::DirExists(dir / "link"));
    EXPECT_EQ(FileContent(dir / "link\\doc.txt"), "the document");

    EXPECT_FALSE(platform::RemoveLink(dir / "real"));
    EXPECT_FALSE(platform::RemoveLink(dir / "real\\doc.txt"));
    EXPECT_FALSE(platform::RemoveLink(dir / "missing"));
    const bool removed = platform::RemoveLink(dir / "link");
    EXPECT_EQ(FileContent(dir / "real\\doc.txt"), "the document");
    EXPECT_EQ(platform::ListDir(dir / "real").size(), 1u);
    if (LinksCannotBeRemoved()) {
        EXPECT_FALSE(removed);
        EXPECT_TRUE(platform::GetFileAttrs(dir / "link"));
    } else {
        EXPECT_TRUE(removed);
        EXPECT_FALSE(platform::GetFileAttrs(dir / "link"));
    }
}

TEST(Links, APrivateDirIsMadeOnlyWhereNothingHasItsName) {
    ScratchDir dir;
    EXPECT_TRUE(platform::MakePrivateDir(dir / "new"));
    EXPECT_TRUE(platform::DirExists(dir / "new"));
    PutFile(dir / "new\\inside.txt", "written by its maker");
    EXPECT_EQ(FileContent(dir / "new\\inside.txt"), "written by its maker");

    PutFile(dir / "file", "a file");
    ASSERT_TRUE(platform::MakeDir(dir / "folder"));
    const DirectoryLink link(dir / "link", dir / "folder");
    ASSERT_TRUE(link.Made());
    for (const char* taken : {"new", "file", "folder", "link"}) {
        EXPECT_FALSE(platform::MakePrivateDir(dir / taken)) << taken;
    }
    EXPECT_FALSE(platform::MakePrivateDir(dir / "missing\\sub"));
    EXPECT_EQ(FileContent(dir / "file"), "a file");
    EXPECT_TRUE(platform::ListDir(dir / "folder").empty());
}

} // namespace
