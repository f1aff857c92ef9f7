#include "platform/Files.h"

#include "platform/DiskSpace.h"
#include "platform/FileStream.h"
#include "platform/ScratchDir.h"
#include "support/HostSide.h"

#ifndef _WIN32
#include "platform/posix/DosTime.h"

#include <cstdlib>
#include <ctime>
#endif

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using testing_support::Cp1251;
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

void MakeReadOnly(const std::string& path) {
    fs::permissions(NativePath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// A DOS date and time from its fields.
std::uint32_t Dos(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                                      minute << 5 | second / 2);
}

TEST(Files, ExistenceTellsFilesFromDirectories) {
    ScratchDir dir;
    const std::string file = dir / "a.txt";
    PutFile(file, "x");
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_FALSE(platform::DirExists(file));
    EXPECT_TRUE(platform::DirExists(dir.Path()));
    EXPECT_FALSE(platform::FileExists(dir.Path()));
    EXPECT_FALSE(platform::FileExists(dir / "b.txt"));
    EXPECT_FALSE(platform::DirExists(dir / "b"));
}

TEST(Files, ForceDirsCreatesEveryMissingParent) {
    ScratchDir dir;
    const std::string deep = dir / Cp1251(u8"Папка\\Вложенная\\Третья");
    EXPECT_TRUE(platform::ForceDirs(deep + "\\"));
    EXPECT_TRUE(fs::is_directory(NativePath(dir.Path()) / fs::path(u8"Папка") /
                                 fs::path(u8"Вложенная") / fs::path(u8"Третья")));
    EXPECT_TRUE(platform::DirExists(deep));
    EXPECT_TRUE(platform::ForceDirs(deep)); // already there
    // A file in the way makes it fail.
    PutFile(dir / "file", "x");
    EXPECT_FALSE(platform::ForceDirs(dir / "file\\sub"));
    EXPECT_FALSE(platform::ForceDirs(""));
}

TEST(Files, MakeDirCreatesOneLevelAndRemoveEmptyDirOnlyEmptyOnes) {
    ScratchDir dir;
    EXPECT_FALSE(platform::MakeDir(dir / "x\\y"));
    EXPECT_TRUE(platform::MakeDir(dir / "x"));
    EXPECT_FALSE(platform::MakeDir(dir / "x"));
    EXPECT_TRUE(platform::MakeDir(dir / "x\\y"));
    EXPECT_FALSE(platform::RemoveEmptyDir(dir / "x"));
    EXPECT_TRUE(platform::RemoveEmptyDir(dir / "x\\y"));
    EXPECT_TRUE(platform::RemoveEmptyDir(dir / "x"));
    EXPECT_FALSE(platform::DirExists(dir / "x"));
    EXPECT_FALSE(platform::RemoveEmptyDir(dir / "x"));
}

TEST(Files, EraseFileSparesReadOnlyFiles) {
    ScratchDir dir;
    const std::string file = dir / Cp1251(u8"удалить.txt");
    PutFile(file, "x");
    MakeReadOnly(file);
    EXPECT_FALSE(platform::EraseFile(file));
    EXPECT_TRUE(platform::FileExists(file));
    ASSERT_TRUE(platform::SetFileAttrs(file, 0));
    EXPECT_TRUE(platform::EraseFile(file));
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_FALSE(platform::EraseFile(file));
    EXPECT_FALSE(platform::EraseFile(dir.Path())); // a directory is no file
}

TEST(Files, RenameFileMovesButNeverReplaces) {
    // Within one volume, a rename that may copy and one that never does
    // behave alike.
    for (const auto rename : {&platform::RenameFile, &platform::RenameOnVolume}) {
        SCOPED_TRACE(rename == &platform::RenameFile ? "RenameFile" : "RenameOnVolume");
        ScratchDir dir;
        const std::string from = dir / Cp1251(u8"источник.txt");
        const std::string to = dir / Cp1251(u8"Цель\\назначение.txt");
        PutFile(from, "payload");
        EXPECT_FALSE(rename(from, to)); // target directory missing
        ASSERT_TRUE(platform::ForceDirs(dir / Cp1251(u8"Цель")));
        EXPECT_TRUE(rename(from, to));
        EXPECT_FALSE(platform::FileExists(from));
        EXPECT_EQ(FileContent(to), "payload");

        PutFile(from, "other");
        EXPECT_FALSE(rename(from, to));
        EXPECT_EQ(FileContent(to), "payload");
        EXPECT_EQ(FileContent(from), "other");

        EXPECT_TRUE(rename(dir / Cp1251(u8"Цель"), dir / "moved"));
        EXPECT_EQ(FileContent(dir / Cp1251(u8"moved\\назначение.txt")), "payload");
        EXPECT_FALSE(rename(dir / "missing", dir / "elsewhere"));
    }
}

TEST(Files, CopyFileToKeepsContentAndTimeAndHonoursOverwrite) {
    ScratchDir dir;
    const std::string from = dir / "from.bin";
    const std::string to = dir / Cp1251(u8"копия.bin");
    std::string content(200000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i * 7 + i / 251);
    }
    PutFile(from, content);
    const std::uint32_t stamp = Dos(2001, 2, 3, 4, 5, 6);
    ASSERT_TRUE(platform::SetFileDosDateTime(from, stamp));

    EXPECT_TRUE(platform::CopyFileTo(from, to, false));
    EXPECT_TRUE(FileContent(to) == content);
    EXPECT_EQ(platform::FileDosDateTime(to), stamp);

    PutFile(to, "old");
    EXPECT_FALSE(platform::CopyFileTo(from, to, false));
    EXPECT_EQ(FileContent(to), "old");
    EXPECT_TRUE(platform::CopyFileTo(from, to, true));
    EXPECT_TRUE(FileContent(to) == content);

    PutFile(to, "old");
    MakeReadOnly(to);
    EXPECT_FALSE(platform::CopyFileTo(from, to, true));
    EXPECT_EQ(FileContent(to), "old");
    EXPECT_FALSE(platform::CopyFileTo(dir / "missing", dir / "copy", true));
    EXPECT_FALSE(platform::FileExists(dir / "copy"));
}

TEST(Files, AttributesCarryReadOnlyAndIgnoreForeignBits) {
    ScratchDir dir;
    const std::string file = dir / "attr.txt";
    PutFile(file, "x");
    EXPECT_EQ(platform::GetFileAttrs(file).value_or(0xFF) & platform::kAttrReadOnly, 0u);
    EXPECT_EQ(platform::GetFileAttrs(dir.Path()).value_or(0) & platform::kAttrDirectory,
              platform::kAttrDirectory);
    EXPECT_FALSE(platform::GetFileAttrs(dir / "missing"));

    // The upper half holds another system's permissions; only DOS bits count.
    ASSERT_TRUE(platform::SetFileAttrs(file, 0x81A40000 | platform::kAttrReadOnly));
    const auto attributes = platform::GetFileAttrs(file);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(*attributes & ~(platform::kAttrArchive | platform::kAttrReadOnly), 0u);
    EXPECT_NE(*attributes & platform::kAttrReadOnly, 0u);
    EXPECT_EQ(fs::status(NativePath(file)).permissions() & fs::perms::owner_write, fs::perms::none);

    ASSERT_TRUE(platform::SetFileAttrs(file, platform::kAttrArchive));
    EXPECT_EQ(platform::GetFileAttrs(file).value_or(0xFF) & platform::kAttrReadOnly, 0u);
    EXPECT_NE(fs::status(NativePath(file)).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(platform::SetFileAttrs(dir / "missing", 0));
#ifdef _WIN32
    ASSERT_TRUE(platform::SetFileAttrs(file, platform::kAttrHidden | platform::kAttrSystem));
    EXPECT_EQ(platform::GetFileAttrs(file).value_or(0) & ~platform::kAttrArchive,
              platform::kAttrHidden | platform::kAttrSystem);
#endif
}

TEST(Files, ModificationTimeIsSetAndReadAsDosDateTime) {
    ScratchDir dir;
    const std::string file = dir / Cp1251(u8"время.txt");
    PutFile(file, "x");
    const std::uint32_t morning = Dos(2010, 1, 15, 8, 30, 4);
    const std::uint32_t evening = Dos(2010, 1, 15, 20, 30, 4);
    ASSERT_TRUE(platform::SetFileDosDateTime(file, morning));
    EXPECT_EQ(platform::FileDosDateTime(file), morning);
    const auto morningStamp = platform::FileTimeStamp(file);
    {
        platform::FileStream stream(file, platform::kOpenRead);
        EXPECT_EQ(stream.DosDateTime(), morning);
        EXPECT_EQ(stream.TimeStamp(), morningStamp);
    }
    ASSERT_TRUE(platform::SetFileDosDateTime(file, evening));
    const auto eveningStamp = platform::FileTimeStamp(file);
    ASSERT_TRUE(morningStamp && eveningStamp);
    EXPECT_EQ(*eveningStamp - *morningStamp, 12LL * 3600 * 10000000); // 100-ns ticks
    EXPECT_GT(platform::FileDosDateTime(file), morning);

    EXPECT_FALSE(platform::SetFileDosDateTime(file, Dos(2010, 0, 0, 0, 0, 0)));
    EXPECT_FALSE(platform::SetFileDosDateTime(dir / "missing", morning));
    EXPECT_FALSE(platform::FileDosDateTime(dir / "missing"));
    EXPECT_FALSE(platform::FileTimeStamp(dir / "missing"));
    // A read-only file cannot be opened for writing, so it keeps its time.
    MakeReadOnly(file);
    EXPECT_FALSE(platform::SetFileDosDateTime(file, morning));
    EXPECT_EQ(platform::FileDosDateTime(file), evening);
}

TEST(Files, AFileBeingWrittenIsDatedAndMarkedThroughItsOwnHandle) {
    const std::uint32_t stamp = Dos(2004, 7, 9, 13, 45, 30);
    struct Case {
        std::uint32_t attributes;
        bool timeAfterAttributes; // the permission is not checked again on an open file
    };
    const Case cases[] = {
        {0, false},
        {platform::kAttrReadOnly, false},
        {platform::kAttrReadOnly, true},
        {0x81A40000 | platform::kAttrHidden | platform::kAttrSystem, false},
        {platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrArchive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.attributes << " " << c.timeAfterAttributes);
        ScratchDir dir;
        const std::string file = dir / Cp1251(u8"дата.bin");
        {
            platform::FileStream out(file, platform::kOpenCreate);
            ASSERT_EQ(out.Write("payload", 7), 7);
            if (c.timeAfterAttributes) {
                EXPECT_TRUE(out.SetAttrs(c.attributes));
                EXPECT_TRUE(out.SetDosDateTime(stamp));
            } else {
                EXPECT_TRUE(out.SetDosDateTime(stamp));
                EXPECT_TRUE(out.SetAttrs(c.attributes));
            }
            EXPECT_FALSE(out.SetDosDateTime(Dos(2004, 13, 1, 0, 0, 0)));
            EXPECT_EQ(out.DosDateTime(), stamp);
        }
        EXPECT_EQ(platform::FileDosDateTime(file), stamp);
        EXPECT_EQ(FileContent(file), "payload");
        const auto attributes = platform::GetFileAttrs(file);
        ASSERT_TRUE(attributes.has_value());
#ifdef _WIN32
        // Windows itself marks a written file for archiving.
        const std::uint32_t kept =
            platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem;
        EXPECT_EQ(*attributes & ~platform::kAttrArchive, c.attributes & kept);
#else
        EXPECT_EQ(*attributes, c.attributes & platform::kAttrReadOnly);
#endif
    }
}

#ifndef _WIN32
// The DOS time is local time; in a zone with daylight time its conversion
// agrees with the C library's own (mktime) in winter, in summer and on the
// days of change, and goes back to the same DOS value.
TEST(Files, DosTimesConvertInAZoneWithDaylightTime) {
    const char* const saved = std::getenv("TZ");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const std::uint32_t cases[] = {
        Dos(2010, 1, 15, 8, 30, 4), Dos(2010, 7, 15, 20, 30, 58),  Dos(2021, 3, 28, 1, 59, 58),
        Dos(2021, 3, 28, 3, 0, 0),  Dos(2021, 10, 31, 1, 0, 0),    Dos(2021, 10, 31, 3, 30, 0),
        Dos(1980, 1, 1, 0, 0, 0),   Dos(2107, 12, 31, 23, 59, 58),
    };
    for (const std::uint32_t dos : cases) {
        const auto time = platform::TimeFromDosDateTime(dos);
        ASSERT_TRUE(time.has_value()) << std::hex << dos;
        std::tm fields{};
        fields.tm_year = static_cast<int>(dos >> 25) + 80;
        fields.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
        fields.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
        fields.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
        fields.tm_min = static_cast<int>((dos >> 5) & 0x3F);
        fields.tm_sec = static_cast<int>(dos & 0x1F) * 2;
        fields.tm_isdst = -1;
        EXPECT_EQ(*time, std::mktime(&fields)) << std::hex << dos;
        EXPECT_EQ(platform::DosDateTimeFromTime(*time), dos) << std::hex << dos;
    }
    EXPECT_FALSE(platform::TimeFromDosDateTime(Dos(2021, 2, 31, 0, 0, 0)));
    if (saved != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
#endif

TEST(Files, ListDirGivesEveryEntryWithItsDetails) {
    ScratchDir dir;
    PutFile(dir / Cp1251(u8"Файл.txt"), "12345");
    PutFile(dir / "empty", "");
    ASSERT_TRUE(platform::MakeDir(dir / "sub"));
    ASSERT_TRUE(platform::SetFileDosDateTime(dir / "empty", Dos(1999, 12, 31, 23, 59, 58)));

    auto entries = platform::ListDir(dir.Path());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "empty");
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[0].dosDateTime, Dos(1999, 12, 31, 23, 59, 58));
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_NE(entries[1].attributes & platform::kAttrDirectory, 0u);
    EXPECT_EQ(entries[2].name, Cp1251(u8"Файл.txt"));
    EXPECT_EQ(entries[2].size, 5u);
    EXPECT_EQ(entries[2].attributes & platform::kAttrDirectory, 0u);

    EXPECT_TRUE(platform::ListDir(dir / "sub").empty());
    EXPECT_TRUE(platform::ListDir(dir / "missing").empty());
}

TEST(Files, CurrentDirIsTheProcesssWorkingDirectory) {
    const std::u8string utf8 = fs::current_path().u8string();
    std::string expected = platform::Utf8ToCp1251(std::string(utf8.begin(), utf8.end()));
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(platform::CurrentDir(), expected);
    EXPECT_EQ(platform::CurrentDir(0), expected);
#ifdef _WIN32
    // Another drive's current directory starts with that drive.
    EXPECT_EQ(platform::CurrentDir(26).substr(0, 2), "Z:");
    EXPECT_EQ(platform::CurrentDir(expected[0] - 'A' + 1), expected);
#else
    EXPECT_EQ(platform::CurrentDir(3), expected);
#endif
}

TEST(Files, DriveTypeAndVolumeLabel) {
    ScratchDir dir;
#ifdef _WIN32
    EXPECT_EQ(platform::DriveTypeOf("C:\\"), platform::DriveType::Fixed);
    EXPECT_EQ(platform::DriveTypeOf("Q:\\"), platform::DriveType::NoRootDir);
    EXPECT_EQ(platform::VolumeLabel("Q:\\"), "");
#else
    EXPECT_EQ(platform::DriveTypeOf(dir.Path()), platform::DriveType::Fixed);
    EXPECT_EQ(platform::DriveTypeOf(dir / "missing"), platform::DriveType::NoRootDir);
    EXPECT_EQ(platform::VolumeLabel(dir.Path()), "");
#endif
}

// The links are symbolic links: on Windows a junction (which any user may
// make) is reported and removed alike; under Wine they are Unix symbolic
// links, which Wine shows as directories with the reparse-point bit.
// Wine cannot remove a Unix symbolic link without acting on what it leads to.
bool LinksCannotBeRemoved() {
#ifdef _WIN32
    return testing_support::HostPath("C:\\").has_value();
#else
    return false;
#endif
}

TEST(Files, ALinkIsReportedAsItselfAndRemovedWithoutWhatItLeadsTo) {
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

TEST(Files, APrivateDirIsMadeOnlyWhereNothingHasItsName) {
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

TEST(Files, FreeDiskSpaceIsAskedOfTheNearestExistingFolder) {
    ScratchDir dir;
    const auto here = platform::FreeDiskSpace(dir.Path());
    ASSERT_TRUE(here.has_value());
    EXPECT_GT(*here, 0u);
    // A folder still to be made is on the same drive as its parent; others
    // may write meanwhile, hence the margin.
    const auto below = platform::FreeDiskSpace(dir / "not yet\\made");
    ASSERT_TRUE(below.has_value());
    const std::uint64_t margin = 256u << 20;
    EXPECT_LT(*below > *here ? *below - *here : *here - *below, margin);
    // A relative name whose parents none exist has no drive to ask.
    EXPECT_FALSE(platform::FreeDiskSpace("no such folder\\below").has_value());
}

} // namespace
