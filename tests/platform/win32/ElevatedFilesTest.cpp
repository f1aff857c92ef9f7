// What a program with administrator rights needs of files on Windows, against
// the real system under Wine: a private folder's access list, the access a
// file renamed out of it takes, deletion at the next start, and a file's
// contents replaced beside what earlier runs left behind.
#include "platform/Files.h"
#include "platform/ScratchDir.h"
#include "support/RestartList.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>

namespace {

using testing_support::NativePath;
using testing_support::ScratchDir;

std::string Read(const std::string& path) {
    return platform::ReadFileBytes(path).value_or("<missing>");
}

// The entries of the access list of a file or folder.
struct Entry {
    std::wstring sid;
    ACCESS_MASK mask;
    BYTE flags;
};
std::vector<Entry> AccessList(const std::string& path) {
    std::vector<Entry> entries;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(NativePath(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
        return entries;
    }
    for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(list, i, &ace)) {
            continue;
        }
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        wchar_t* sid = nullptr;
        ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &sid);
        entries.push_back({sid != nullptr ? sid : L"?", allowed->Mask, allowed->Header.AceFlags});
        LocalFree(sid);
    }
    LocalFree(descriptor);
    return entries;
}

// The string form of the user this program runs as.
std::wstring CurrentUser() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    BYTE buffer[256];
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    wchar_t* sid = nullptr;
    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid);
    std::wstring text = sid;
    LocalFree(sid);
    return text;
}

TEST(ElevatedFiles, APrivateFolderLetsOnlyAdministratorsAndTheSystemIn) {
    ScratchDir dir;
    ASSERT_TRUE(platform::MakePrivateDir(dir / "private"));
    const std::vector<Entry> entries = AccessList(dir / "private");
    ASSERT_FALSE(entries.empty());
    // Wine derives the list from the Unix owner's permission bits: it names
    // the user who owns the folder where Windows names the administrators.
    const std::wstring allowed[] = {L"S-1-5-18", L"S-1-5-32-544", CurrentUser()};
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::string(entry.sid.begin(), entry.sid.end()));
        EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), entry.sid), std::end(allowed));
        EXPECT_EQ(entry.flags & INHERITED_ACE, 0);
    }
}

TEST(ElevatedFiles, AFileRenamedOutOfAPrivateFolderTakesItsNewFoldersAccess) {
    ScratchDir dir;
    ASSERT_TRUE(platform::MakePrivateDir(dir / "private"));
    ASSERT_TRUE(platform::ReplaceFileContents(dir / "private\\moved.txt", "moved"));
    ASSERT_TRUE(platform::SetFileAttrs(dir / "private\\moved.txt", platform::kAttrReadOnly));
    ASSERT_TRUE(platform::RenameFile(dir / "private\\moved.txt", dir / "moved.txt"));
    ASSERT_TRUE(platform::ReplaceFileContents(dir / "made.txt", "made here"));

    EXPECT_TRUE(platform::InheritFolderAccess(dir / "moved.txt"));

    const auto moved = AccessList(dir / "moved.txt");
    const auto made = AccessList(dir / "made.txt");
    ASSERT_EQ(moved.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(moved[i].sid, made[i].sid);
    }
    // Its attributes are its own still.
    EXPECT_EQ(platform::GetFileAttrs(dir / "moved.txt").value_or(0) & platform::kAttrReadOnly,
              platform::kAttrReadOnly);
    EXPECT_EQ(Read(dir / "moved.txt"), "moved");
}

TEST(ElevatedFiles, AFileThatCannotBeDeletedNowIsDeletedAtTheNextStart) {
    ScratchDir dir;
    const std::string file = dir / "in use.dll";
    ASSERT_TRUE(platform::ReplaceFileContents(file, "a running program's file"));
    ASSERT_TRUE(platform::DeleteAtRestart(file));
    // Until then it stays.
    EXPECT_EQ(Read(file), "a running program's file");
    EXPECT_TRUE(testing_support::ListedForTheNextStart(file));
}

TEST(ElevatedFiles, ContentsAreReplacedBesideLeftoversAndAFailureNamesItsFile) {
    ScratchDir dir;
    const std::string file = dir / "data.log";
    ASSERT_TRUE(platform::ReplaceFileContents(file, "old"));
    // What earlier runs may have left: a folder under the old fixed name, a
    // read-only file under the first name tried.
    ASSERT_TRUE(platform::MakeDir(file + ".new"));
    ASSERT_TRUE(platform::ReplaceFileContents(file + ".~1", "left"));
    ASSERT_TRUE(platform::SetFileAttrs(file + ".~1", platform::kAttrReadOnly));

    std::string failed = "untouched";
    EXPECT_TRUE(platform::ReplaceFileContents(file, "new", &failed));
    EXPECT_EQ(failed, "untouched");
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(file + ".~1"), "left");
    EXPECT_EQ(platform::ListDir(dir.Path()).size(), 3u);

    // A folder stands where the file goes: the file's own name is named, and
    // nothing is left beside it.
    ASSERT_TRUE(platform::MakeDir(dir / "folder.log"));
    EXPECT_FALSE(platform::ReplaceFileContents(dir / "folder.log", "x", &failed));
    EXPECT_EQ(failed, dir / "folder.log");
    EXPECT_EQ(platform::ListDir(dir.Path()).size(), 4u);
    // A folder that does not exist: the new file beside the file is named.
    EXPECT_FALSE(platform::ReplaceFileContents(dir / "missing\\x.log", "x", &failed));
    EXPECT_EQ(failed, dir / "missing\\x.log.~1");
}

} // namespace
