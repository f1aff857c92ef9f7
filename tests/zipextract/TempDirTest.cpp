// The scratch folder of `zipextract test`: made fresh below the temporary
// folder, removed whole, and never a step beyond itself through a link.
#include "TempDir.h"

#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#ifdef _WIN32
#include "support/DirectoryLink.h"
#endif

namespace {

namespace fs = std::filesystem;
using zipextract::TempDir;

// The program's paths in these tests are plain ASCII: only the separator
// differs from the system's.
fs::path Native(std::string path) {
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return fs::path(path);
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(Native(path), std::ios::binary) << text;
}

std::string Read(const std::string& path) {
    std::ifstream in(Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsReadOnly(const std::string& path) {
    const auto attributes = platform::GetFileAttrs(path);
    return attributes && (*attributes & platform::kAttrReadOnly) != 0;
}

bool MakeLink(const std::string& link, const std::string& target) {
#ifdef _WIN32
    return testing_support::MakeDirectoryLink(Native(link).wstring(), Native(target).wstring());
#else
    std::error_code error;
    fs::create_symlink(Native(target), Native(link), error);
    return !error;
#endif
}

TEST(TempDirTest, IsMadeFreshBelowTheTemporaryFolderAndGoesWithEverythingInIt) {
    std::string path;
    {
        const TempDir first;
        const TempDir second;
        path = first.Path();
        EXPECT_EQ(path.rfind(platform::TempFolder(), 0), 0u) << path;
        EXPECT_EQ(path.rfind("\\zipextract-"), path.rfind('\\')) << path;
        EXPECT_NE(first.Path(), second.Path());
        ASSERT_TRUE(platform::DirExists(path));
        ASSERT_TRUE(platform::MakeDir(path + "\\folder"));
        Write(path + "\\folder\\member.txt", "member");
        Write(path + "\\read-only.txt", "read-only member");
        ASSERT_TRUE(platform::SetFileAttrs(path + "\\read-only.txt", platform::kAttrReadOnly));
    }
    EXPECT_FALSE(platform::DirExists(path));
    EXPECT_FALSE(platform::GetFileAttrs(path).has_value());
}

// Someone who can write to the temporary folder may put a link into the
// scratch folder while it is in use: the link goes, what it leads to stays as
// it was, read-only marks included.
TEST(TempDirTest, ALinkInsideIsRemovedItselfAndWhatItLeadsToStays) {
    const TempDir outside;
    const std::string kept = outside.Path() + "\\kept.txt";
    Write(kept, "not the scratch folder's");
    ASSERT_TRUE(platform::SetFileAttrs(kept, platform::kAttrReadOnly));
    std::string path;
    {
        const TempDir scratch;
        path = scratch.Path();
        ASSERT_TRUE(MakeLink(path + "\\linked-folder", outside.Path()));
#ifndef _WIN32
        ASSERT_TRUE(MakeLink(path + "\\linked-file", kept));
#endif
        Write(path + "\\member.txt", "member");
    }
#ifndef _WIN32
    // Wine cannot remove a Unix symbolic link without opening what it leads
    // to, so there the link, and the folder holding it, stay.
    EXPECT_FALSE(platform::GetFileAttrs(path).has_value());
#endif
    EXPECT_EQ(Read(kept), "not the scratch folder's");
    EXPECT_TRUE(IsReadOnly(kept));
}

} // namespace
