#include "platform/FileStream.h"

#include "platform/Errors.h"
#include "platform/ScratchDir.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#endif

namespace {

using platform::FileStream;
using testing_support::Cp1251;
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

TEST(FileStream, CreatesWritesAndReadsBackAFileWithACyrillicName) {
    ScratchDir dir;
    const std::string name = dir / Cp1251(u8"Проверка ёЁ №1.txt");
    {
        FileStream out(name, platform::kOpenCreate);
        EXPECT_EQ(out.Write("hello, world", 12), 12);
        EXPECT_EQ(out.Size(), 12);
        EXPECT_EQ(out.FileName(), name);
    }
    // The system sees the name in its own encoding.
    EXPECT_TRUE(std::filesystem::exists(NativePath(dir.Path()) /
                                        std::filesystem::path(u8"Проверка ёЁ №1.txt")));
    EXPECT_EQ(FileContent(name), "hello, world");

    FileStream in(name, platform::kOpenRead | platform::kShareDenyWrite);
    char buffer[32] = {};
    EXPECT_EQ(in.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(in.Read(buffer, 32), 7); // short read at the end
    EXPECT_EQ(in.Read(buffer, 32), 0);
}

TEST(FileStream, CreateTruncatesAnExistingFile) {
    ScratchDir dir;
    const std::string name = dir / "file.bin";
    PutFile(name, std::string(1000, 'x'));
    {
        FileStream out(name, platform::kOpenCreate);
        EXPECT_EQ(out.Size(), 0);
        out.Write("abc", 3);
    }
    EXPECT_EQ(FileContent(name), "abc");
}

TEST(FileStream, SeeksFromEachOrigin) {
    ScratchDir dir;
    const std::string name = dir / "digits.txt";
    PutFile(name, "0123456789");
    FileStream in(name, platform::kOpenRead);
    struct Case {
        std::int64_t offset;
        int origin;
        std::int64_t expected;
    };
    const Case cases[] = {
        {3, platform::kSeekFromBeginning, 3},
        {2, platform::kSeekFromCurrent, 5},
        {-1, platform::kSeekFromCurrent, 4},
        {-2, platform::kSeekFromEnd, 8},
        {0, platform::kSeekFromEnd, 10},
        {20, platform::kSeekFromBeginning, 20},
        {-1, platform::kSeekFromBeginning, -1}, // cannot be set: reported, position kept
        {0, 7, -1},                             // not an origin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in.Seek(c.offset, c.origin), c.expected) << c.offset << " " << c.origin;
    }
    EXPECT_EQ(in.Position(), 20);
    in.Seek(-3, platform::kSeekFromEnd);
    char buffer[4] = {};
    EXPECT_EQ(in.Read(buffer, 4), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(in.Size(), 10);
}

// The system's words for an error code (a Windows error, elsewhere errno),
// as the platform gives them for the last failed call.
std::string SystemTextOf(int error) {
#ifdef _WIN32
    SetLastError(static_cast<DWORD>(error));
#else
    errno = error;
#endif
    return platform::LastSystemErrorText();
}

#ifdef _WIN32
constexpr int kNotFound = ERROR_FILE_NOT_FOUND;
constexpr int kPathNotFound = ERROR_PATH_NOT_FOUND;
constexpr int kIsADirectory = ERROR_ACCESS_DENIED;
#else
constexpr int kNotFound = ENOENT;
constexpr int kPathNotFound = ENOENT;
constexpr int kIsADirectory = EISDIR;
#endif

TEST(FileStream, FailureToOpenNamesTheFileAndKeepsTheSystemsReason) {
    ScratchDir dir;
    struct Case {
        std::string name;
        std::uint16_t mode;
        std::string start;
        int systemError;
    };
    const Case cases[] = {
        {dir / Cp1251(u8"нет такого.dat"), platform::kOpenRead, "Cannot open file \"", kNotFound},
        {dir / "missing\\file.txt", platform::kOpenCreate, "Cannot create file \"", kPathNotFound},
        {dir.Path(), platform::kOpenRead, "Cannot open file \"", kIsADirectory},
    };
    for (const Case& c : cases) {
        try {
            FileStream stream(c.name, c.mode);
            ADD_FAILURE() << "opened " << c.name;
        } catch (const EFOpenError& error) {
            const std::string message = error.what();
            // The file is named in the form the system writes paths in.
            std::string shown = c.name;
#ifndef _WIN32
            std::replace(shown.begin(), shown.end(), '\\', '/');
#endif
            EXPECT_EQ(message.rfind(c.start + shown + "\"", 0), 0u) << message;
            EXPECT_FALSE(error.SystemReason().empty());
            EXPECT_EQ(error.SystemReason(), SystemTextOf(c.systemError)) << message;
        }
    }
}

TEST(FileStream, AFailedWriteKeepsTheSystemsReason) {
    ScratchDir dir;
    const std::string name = dir / "read only handle.txt";
    PutFile(name, "keep");
    {
        FileStream stream(name, platform::kOpenRead);
        EXPECT_TRUE(stream.WriteFailure().empty());
        EXPECT_EQ(stream.Write("more", 4), 0);
#ifdef _WIN32
        EXPECT_EQ(stream.WriteFailure(), SystemTextOf(ERROR_ACCESS_DENIED));
#else
        EXPECT_EQ(stream.WriteFailure(), SystemTextOf(EBADF));
#endif
    }
    EXPECT_EQ(FileContent(name), "keep");
}

#ifdef __linux__
TEST(FileStream, AFullDiskIsNamedAsTheSystemNamesIt) {
    // /dev/full takes no byte: every write fails as on a full disk.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    FileStream stream("\\dev\\full", platform::kOpenWrite);
    EXPECT_EQ(stream.Write("data", 4), 0);
    EXPECT_EQ(stream.WriteFailure(), SystemTextOf(ENOSPC));
}
#endif

TEST(FileStream, AReadOnlyFileCannotBeOpenedForWritingOrCreatedOver) {
    ScratchDir dir;
    const std::string name = dir / "locked.txt";
    PutFile(name, "keep");
    std::filesystem::permissions(NativePath(name),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    for (std::uint16_t mode :
         {platform::kOpenCreate, platform::kOpenWrite,
          std::uint16_t(platform::kOpenReadWrite | platform::kShareDenyNone)}) {
        EXPECT_THROW(FileStream(name, mode), EFOpenError) << mode;
    }
    EXPECT_NO_THROW(FileStream(name, platform::kOpenRead));
    EXPECT_EQ(FileContent(name), "keep");
}

TEST(FileStream, HandleIsTheSystemsOwn) {
    ScratchDir dir;
    const std::string name = dir / "sized.bin";
    PutFile(name, std::string(1234, 'z'));
    FileStream in(name, platform::kOpenRead);
#ifdef _WIN32
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(in.Handle(), &size));
    EXPECT_EQ(size.QuadPart, 1234);
#else
    struct stat info {};
    ASSERT_EQ(fstat(in.Handle(), &info), 0);
    EXPECT_EQ(info.st_size, 1234);
#endif
}

#ifdef _WIN32
// Opens the file from outside the stream, as another program would.
DWORD OpenFromOutside(const std::string& name, DWORD access) {
    const std::wstring wide = NativePath(name).wstring();
    HANDLE handle = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    CloseHandle(handle);
    return ERROR_SUCCESS;
}

TEST(FileStream, SharingModesDenyOtherOpenersOnWindows) {
    ScratchDir dir;
    const std::string name = dir / "shared.dat";
    PutFile(name, "data");
    {
        FileStream in(name, platform::kOpenRead | platform::kShareDenyWrite);
        EXPECT_EQ(OpenFromOutside(name, GENERIC_READ), DWORD(ERROR_SUCCESS));
        EXPECT_EQ(OpenFromOutside(name, GENERIC_WRITE), DWORD(ERROR_SHARING_VIOLATION));
        // A file held open cannot be deleted: the locked-file case of installing.
        EXPECT_FALSE(DeleteFileW(NativePath(name).wstring().c_str()));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    }
    {
        FileStream in(name, platform::kOpenRead);
        EXPECT_EQ(OpenFromOutside(name, GENERIC_READ), DWORD(ERROR_SHARING_VIOLATION));
    }
    {
        FileStream in(name, platform::kOpenRead | platform::kShareDenyNone);
        EXPECT_EQ(OpenFromOutside(name, GENERIC_WRITE), DWORD(ERROR_SUCCESS));
    }
    EXPECT_EQ(OpenFromOutside(name, GENERIC_WRITE), DWORD(ERROR_SUCCESS));
}
#endif

} // namespace
