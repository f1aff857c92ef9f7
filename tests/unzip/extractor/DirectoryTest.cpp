// Reading the directory: the end record, the central records, the scan of
// local headers, the sorted views and the comments.
#include "ExtractorTestSupport.h"
#include "MemoryStream.h"
#include "ZipBuilder.h"
#include "platform/Files.h"
#include "unzip/directory/EndCentral.h"
#include "unzip/directory/SortOrder.h"
#include "unzip/directory/ZipHeaderInfo.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;

TEST(FindEndCentral, FindsTheRecordNearestTheEndWithinTheSearchedTail) {
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
        std::uint16_t totalEntries;
    };
    const std::string plain = BuildZip({{"a.txt", "hello"}}).bytes;
    // A second record signature inside the comment, at least 22 bytes before
    // the end, wins over the real one.
    std::string fakeInComment = "PK\x05\x06";
    fakeInComment += std::string("\x00\x00\x00\x00\x07\x00\x07\x00", 8) + std::string(10, '\0');
    fakeInComment += std::string(30, 'x');
    const Case cases[] = {
        {"plain", plain, true, 1},
        {"shorter than a record", plain.substr(plain.size() - 21), false, 0},
        {"comment of 65506 bytes", BuildZip({{"a", "b"}}, std::string(65506, 'c')).bytes, true, 1},
        {"comment of 65507 bytes", BuildZip({{"a", "b"}}, std::string(65507, 'c')).bytes, false, 0},
        {"signature in the comment", BuildZip({{"a", "b"}}, fakeInComment).bytes, true, 7},
        {"no record", std::string(1000, 'P'), false, 0},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.bytes);
        TEndCentral end;
        EXPECT_EQ(FindEndCentral(end, stream), c.found) << c.what;
        EXPECT_EQ(end.TotalEntries, c.totalEntries) << c.what;
    }
}

TEST(FindEndCentral, CommentPositionIsTheSizeLessTheCommentLength) {
    const auto image = BuildZip({{"a", "b"}}, "the comment");
    MemoryStream stream(image.bytes);
    TEndCentral end;
    ASSERT_TRUE(FindEndCentral(end, stream));
    EXPECT_EQ(end.CommentLength, 11);
    EXPECT_EQ(end.CommentPosition, image.bytes.size() - 11);
    EXPECT_EQ(end.CentralOffset, image.centralOffset);
    EXPECT_FALSE(end.Comment().has_value());
}

TEST(ZipHeaderInfo, ReadsCentralRecordsAndLeavesTheStreamAfterThem) {
    ZipMember member{"dir/sub/file.txt", "content"};
    member.comment = "a comment";
    member.externalAttributes = 0x81A40021;
    const auto image = BuildZip({member, {"second/", ""}});
    MemoryStream stream(image.bytes);
    stream.Seek(image.centralOffset, platform::kSeekFromBeginning);
    TZipHeaderInfo entry;
    ASSERT_TRUE(entry.ReadCentralRecord(stream, {}));
    EXPECT_EQ(entry.Directory(), "dir\\sub\\");
    EXPECT_EQ(entry.Filename(), "file.txt");
    EXPECT_EQ(entry.FilenameLength, 16);
    EXPECT_EQ(entry.FileCommentLength, 9);
    EXPECT_FALSE(entry.FileComment().has_value());
    EXPECT_EQ(entry.ExternalAttributes, 0x81A40021u);
    EXPECT_EQ(entry.CentralOffset, image.centralOffset);
    EXPECT_EQ(entry.CRC32, Crc32Of("content"));
    ASSERT_TRUE(entry.ReadCentralRecord(stream, {}));
    EXPECT_EQ(entry.Directory(), "second\\");
    EXPECT_TRUE(entry.IsDirectory());
    // At the end record: no central record, the stream stays.
    const auto before = stream.Position();
    EXPECT_FALSE(entry.ReadCentralRecord(stream, {}));
    EXPECT_EQ(stream.Position(), before);
}

TEST(ZipHeaderInfo, ACutRecordContinuesOnTheNextVolume) {
    const auto image = BuildZip({{"name.txt", "data"}});
    const std::string central = image.bytes.substr(image.centralOffset, 46 + 8);
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{10}}) {
        MemoryStream first(central.substr(0, cut));
        MemoryStream second(central.substr(cut));
        int swaps = 0;
        TZipHeaderInfo entry;
        ASSERT_TRUE(entry.ReadCentralRecord(first, [&]() -> platform::Stream& {
            ++swaps;
            return second;
        })) << cut;
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(entry.Filename(), "name.txt");
    }
}

TEST(ZipHeaderInfo, ClearGivesTheDefaults) {
    TZipHeaderInfo entry;
    entry.SetFilename("x");
    entry.SetDirectory("d");
    entry.Clear();
    EXPECT_EQ(entry.VersionMadeBy, 20);
    EXPECT_EQ(entry.CompressionMethod, 8);
    EXPECT_EQ(entry.CRC32, 0xFFFFFFFFu);
    EXPECT_EQ(entry.InternalAttributes, 1);
    EXPECT_EQ(entry.ExternalAttributes, 0x20u);
    EXPECT_TRUE(entry.Filename().empty());
    EXPECT_TRUE(entry.Directory().empty());
    entry.SetDirectory("dir");
    EXPECT_EQ(entry.Directory(), "dir\\");
    entry.SetFilename("file");
    EXPECT_EQ(entry.FilenameLength, 8);
}

// Writes an archive into a scratch directory and opens it.
class ArchiveOnDisk : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ / name;
        WriteWholeFile(path, bytes);
        return path;
    }
    ScratchDir dir_;
    ScriptedHost host_;
};

TEST_F(ArchiveOnDisk, DirectoryErrorsClearTheArchive) {
    const auto good = BuildZip({{"a.txt", "aaa"}, {"b.txt", "bbb"}});
    std::string secondBroken = good.bytes;
    secondBroken[good.centralOffset + 46 + 5] = 'Q';
    std::string duplicate;
    {
        ZipMember a{"a.txt", "aaa"};
        ZipMember b{"b.txt", "bbb"};
        b.relativeOffset = 0;
        duplicate = BuildZip({a, b}).bytes;
    }
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
        int countAfter;
    };
    const Case cases[] = {
        {"fewer than 22 bytes", "PK\x05\x06", "Incomplete Zip File", 0},
        {"no end record", good.bytes.substr(0, good.endOffset), "Incomplete Zip File", 0},
        {"archive comment of 65507 bytes", BuildZip({{"a", "1"}}, std::string(65507, 'c')).bytes,
         "Incomplete Zip File", 0},
        {"a central record that cannot be read", secondBroken, "Not a valid zip file!", 0},
        {"same local header twice", duplicate, "Duplicate Object index", 1},
        {"nothing zip-like at all", std::string(100, 'x') + good.bytes.substr(good.endOffset),
         "Not a valid zip file!", 0},
    };
    for (const Case& c : cases) {
        TZipExtractor zip(&host_);
        const std::string path = Put("t.zip", c.bytes);
        zip.SetZipName(path);
        try {
            zip.OpenZip();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EGeneralError& error) {
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
        EXPECT_EQ(zip.Count(), c.countAfter) << c.what;
        if (c.countAfter == 0) {
            EXPECT_EQ(zip.ZipName(), "") << c.what;
        }
    }
}

TEST_F(ArchiveOnDisk, ExceptionClassesTellTheKindsApart) {
    TZipExtractor zip(&host_);
    zip.SetZipName(Put("short.zip", "PK"));
    EXPECT_THROW(zip.OpenZip(), EIncompleteZip);
    zip.SetZipName(Put("junk.zip", std::string(300, 'j')));
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    EXPECT_THROW(zip.OpenZip(), EBadZipFile);
}

TEST_F(ArchiveOnDisk, AMissingEndRecordIsScannedWhenTheHandlerSaysBad) {
    const auto image = BuildZip({{"a.txt", "aaa"}, {"dir/b.txt", "bbbb"}});
    TZipExtractor zip(&host_);
    int asked = 0;
    zip.OnInCompleteZip = [&](TZipExtractor&, TIncompleteZipMode& mode) {
        ++asked;
        EXPECT_EQ(mode, TIncompleteZipMode::izAssumeMulti);
        mode = TIncompleteZipMode::izAssumeBad;
    };
    zip.SetZipName(Put("cut.zip", image.bytes.substr(0, image.endOffset)));
    zip.OpenZip();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(zip.Count(), 2);
    EXPECT_EQ(zip.FullName(1), "dir\\b.txt");
    // The central records completed the scanned entries.
    EXPECT_EQ(zip.Entry(1).VersionMadeBy, 20);
    EXPECT_EQ(host_.cursor, (std::vector<bool>{true, false}));
}

TEST_F(ArchiveOnDisk, APrefixIsScannedPastFrom14000OnlyForUpperCaseExe) {
    // The central directory offset does not count the prefix, so the check
    // at it fails and the local headers are scanned. A header planted in the
    // first 14000 bytes is found only when the scan starts at 0.
    const std::string planted = BuildZip({{"planted.txt", "p"}}).bytes;
    std::string prefix = planted.substr(0, planted.find("PK\x01\x02"));
    prefix += std::string(15000 - prefix.size(), '\0');
    const auto image = BuildZip({{"real.txt", "r"}}, "", prefix);
    struct Case {
        const char* name;
        std::string first;
    };
    const Case cases[] = {
        {"setup.EXE", "real.txt"}, {"setup.exe", "planted.txt"}, {"data.zip", "planted.txt"}};
    for (const Case& c : cases) {
        TZipExtractor zip(&host_);
        zip.SetZipName(Put(c.name, image.bytes));
        zip.OpenZip();
        ASSERT_GE(zip.Count(), 1) << c.name;
        EXPECT_EQ(zip.FullName(0), c.first) << c.name;
    }
}

TEST_F(ArchiveOnDisk, NamesAreSplitIntoDirectoryAndFilename) {
    const auto image = BuildZip({{"top.txt", "1"}, {"dir/", ""}, {"dir/sub/x.bin", "2"}});
    TZipExtractor zip(&host_);
    zip.SetZipName(Put("n.zip", image.bytes));
    zip.OpenZip();
    ASSERT_EQ(zip.Count(), 3);
    EXPECT_EQ(zip.Filename(1), "");
    EXPECT_EQ(zip.FullName(1), "dir\\");
    EXPECT_EQ(zip.Entry(2).Directory(), "dir\\sub\\");
    EXPECT_EQ(zip.Filename(2), "x.bin");
}

TEST_F(ArchiveOnDisk, IndexErrorsNameTheIndex) {
    TZipExtractor zip(&host_);
    zip.SetZipName(Put("e.zip", BuildZip({{"a", "1"}}).bytes));
    zip.OpenZip();
    for (int index : {-1, 1, 5}) {
        try {
            zip.FullName(index);
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Index " + std::to_string(index) + " is out of range");
        }
        EXPECT_THROW(zip.Filename(index), EListError);
        EXPECT_THROW(zip.FileComment(index), EListError);
    }
}

TEST_F(ArchiveOnDisk, AnEmptyArchiveHasNoEntries) {
    TZipExtractor zip(&host_);
    zip.SetZipName(Put("empty.zip", BuildZip({}).bytes));
    zip.OpenZip();
    EXPECT_EQ(zip.Count(), 0);
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    EXPECT_EQ(zip.UnZip(), 0);
}

TEST_F(ArchiveOnDisk, CommentsAreReadOnDemandAndKept) {
    ZipMember a{"a.txt", "1"};
    a.comment = "first comment";
    const std::string archiveComment(65000, 'z');
    const std::string path = Put("c.zip", BuildZip({a, {"b.txt", "2"}}, archiveComment).bytes);
    TZipExtractor zip(&host_);
    zip.SetZipName(path);
    zip.OpenZip();
    zip.CloseZip();
    EXPECT_FALSE(zip.Entry(0).FileComment().has_value());
    EXPECT_EQ(zip.FileComment(0), "first comment");
    EXPECT_EQ(zip.FileComment(1), "");
    EXPECT_EQ(zip.ZipComment(), archiveComment);
    EXPECT_FALSE(zip.EndCentral().CommentModified);
    // Kept: the archive may go away now.
    std::filesystem::remove(NativePath(path));
    EXPECT_EQ(zip.FileComment(0), "first comment");
    EXPECT_EQ(zip.ZipComment(), archiveComment);
    zip.SetZipComment("changed");
    EXPECT_TRUE(zip.EndCentral().CommentModified);
    EXPECT_EQ(zip.EndCentral().CommentLength, 7);
}

TEST_F(ArchiveOnDisk, AChangedArchiveIsReadAgain) {
    const std::uint32_t first = DosTime(2020, 1, 1, 10, 0, 0);
    const std::string path = Put("r.zip", BuildZip({{"a", "1"}}, "old comment").bytes);
    ASSERT_TRUE(platform::SetFileDosDateTime(path, first));
    TZipExtractor zip(&host_);
    zip.SetZipName(path);
    zip.OpenZip();
    zip.CloseZip();
    EXPECT_EQ(zip.Count(), 1);
    EXPECT_EQ(zip.ZipComment(), "old comment");
    // Same time: the directory in memory stays even though the file changed.
    WriteWholeFile(path, BuildZip({{"a", "1"}, {"b", "2"}}, "new").bytes);
    ASSERT_TRUE(platform::SetFileDosDateTime(path, first));
    zip.OpenZip();
    zip.CloseZip();
    EXPECT_EQ(zip.Count(), 1);
    ASSERT_TRUE(platform::SetFileDosDateTime(path, first + 10));
    zip.OpenZip();
    zip.CloseZip();
    EXPECT_EQ(zip.Count(), 2);
    // Nothing read from the old file survives, the fetched comment included.
    EXPECT_EQ(zip.EndCentral().CommentLength, 3);
    EXPECT_EQ(zip.ZipComment(), "new");

    // Read again by scanning the local headers: the new file has no end
    // record, so it has no archive comment either.
    const auto image = BuildZip({{"c", "3"}});
    WriteWholeFile(path, image.bytes.substr(0, image.endOffset));
    ASSERT_TRUE(platform::SetFileDosDateTime(path, first + 20));
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    zip.OpenZip();
    zip.CloseZip();
    ASSERT_EQ(zip.Count(), 1);
    EXPECT_EQ(zip.FullName(0), "c");
    EXPECT_EQ(zip.EndCentral().CommentLength, 0);
    EXPECT_EQ(zip.EndCentral().CommentPosition, 0u);
    EXPECT_EQ(zip.ZipComment(), "");
}

TEST_F(ArchiveOnDisk, SettingTheSameNameInAnotherCaseKeepsTheDirectory) {
    const std::string path = Put("Same.zip", BuildZip({{"a", "1"}}).bytes);
    TZipExtractor zip(&host_);
    zip.SetZipName(path);
    zip.OpenZip();
    zip.CloseZip();
    std::string other = path;
    other.replace(other.size() - 8, 8, "SAME.ZIP");
    zip.SetZipName(other);
    EXPECT_EQ(zip.ZipName(), path);
    EXPECT_EQ(zip.Count(), 1);
    zip.SetZipName(dir_ / "other.zip");
    EXPECT_EQ(zip.Count(), 0);
}

TEST_F(ArchiveOnDisk, AQuestionMarkNameAsksForTheFile) {
    const std::string path = Put("chosen.zip", BuildZip({{"a", "1"}}).bytes);
    TZipExtractor zip(&host_);
    host_.chosenFile = path;
    zip.SetZipName(dir_.Path() + "\\?");
    EXPECT_EQ(zip.ZipName(), path);
    ASSERT_EQ(host_.dialogs.size(), 1u);
    EXPECT_EQ(host_.dialogs[0], "Open a Zip File|Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|"
                                "Jar Files (*.JAR)|*.jar|All Files (*.*)|*.*|" +
                                    dir_.Path());
    host_.chosenFile.reset();
    try {
        zip.SetZipName("nowhere\\?");
        ADD_FAILURE();
    } catch (const EUserCanceled& error) {
        EXPECT_STREQ(error.what(), "User canceled setting zip file name.");
    }
    EXPECT_EQ(zip.ZipName(), path);
    EXPECT_EQ(host_.dialogs.back().substr(host_.dialogs.back().rfind('|') + 1), "C:\\");
}

// Entries for the sort tables: name, date, compressed and uncompressed size.
TZipHeaderInfo Entry(const std::string& name, std::uint32_t date, std::uint32_t compressed,
                     std::uint32_t uncompressed, std::uint32_t offset) {
    TZipHeaderInfo e;
    const auto cut = name.rfind('\\');
    if (cut != std::string::npos) {
        e.SetDirectory(name.substr(0, cut + 1));
    }
    e.SetFilename(cut == std::string::npos ? name : name.substr(cut + 1));
    e.LastModDateTime = date;
    e.CompressedSize = compressed;
    e.UncompressedSize = uncompressed;
    e.RelativeOffset = offset;
    return e;
}

TEST_F(ArchiveOnDisk, SortModesOrderTheViewWithTheirTieRules) {
    // Physical order: offsets 0..5 as listed. Ties: b.txt twice (names),
    // equal dates, equal sizes, equal rates.
    const std::uint32_t early = DosTime(2001, 1, 1, 0, 0, 0);
    const std::uint32_t late = DosTime(2010, 6, 1, 12, 0, 0);
    std::vector<ZipMember> members;
    auto add = [&](const char* name, std::uint32_t time, std::size_t size, bool compressible) {
        ZipMember m{name, compressible ? std::string(size, 'a') : std::string(size, 'r')};
        m.dosTime = time;
        members.push_back(m);
    };
    add("z\\b.txt", early, 10, false);
    add("a\\b.txt", late, 30, false);
    add("B.txt", early, 10, false);
    add("y\\c.txt", late, 20, false);
    add("b.TXT", early, 20, false);
    add("x\\", late, 0, false);
    const std::string path = Put("s.zip", BuildZip(members).bytes);

    struct Case {
        TZipSortMode mode;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {TZipSortMode::ByNone, {"z\\b.txt", "a\\b.txt", "B.txt", "y\\c.txt", "b.TXT", "x\\"}},
        // Equal names: the later one in physical order comes first.
        {TZipSortMode::ByName, {"a\\b.txt", "b.TXT", "B.txt", "x\\", "y\\c.txt", "z\\b.txt"}},
        {TZipSortMode::ByFileName, {"x\\", "b.TXT", "B.txt", "a\\b.txt", "z\\b.txt", "y\\c.txt"}},
        {TZipSortMode::ByDirectoryName,
         {"b.TXT", "B.txt", "a\\b.txt", "x\\", "y\\c.txt", "z\\b.txt"}},
        // Newest first; equal dates keep the physical order.
        {TZipSortMode::ByDate, {"a\\b.txt", "y\\c.txt", "x\\", "z\\b.txt", "B.txt", "b.TXT"}},
        // Largest first; equal sizes keep the physical order.
        {TZipSortMode::ByUnCompressedSize,
         {"a\\b.txt", "y\\c.txt", "b.TXT", "z\\b.txt", "B.txt", "x\\"}},
        {TZipSortMode::ByCompressedSize,
         {"a\\b.txt", "y\\c.txt", "b.TXT", "z\\b.txt", "B.txt", "x\\"}},
        // Stored members all rate 100, the empty one 0; ties reversed.
        {TZipSortMode::ByRate, {"b.TXT", "y\\c.txt", "B.txt", "a\\b.txt", "z\\b.txt", "x\\"}},
    };
    for (const Case& c : cases) {
        TZipExtractor zip(&host_);
        zip.SetZipName(path);
        zip.SortMode = c.mode;
        zip.OpenZip();
        std::vector<std::string> order;
        for (int i = 0; i < zip.Count(); ++i) {
            order.push_back(zip.FullName(i));
        }
        EXPECT_EQ(order, c.order) << static_cast<int>(c.mode);
        EXPECT_EQ(zip.SortMode, c.mode);
    }
}

TEST(SortOrder, RatesAndDatesCompareAsSpecified) {
    struct Case {
        TZipSortMode mode;
        TZipHeaderInfo a;
        TZipHeaderInfo b;
        int expected;
    };
    const std::uint32_t d = DosTime(2000, 1, 1, 0, 0, 0);
    const std::uint32_t invalid = DosTime(2000, 2, 31, 0, 0, 0); // 31 February counts as 0
    const Case cases[] = {
        {TZipSortMode::ByRate, Entry("a", d, 50, 100, 0), Entry("b", d, 30, 100, 1), -20},
        {TZipSortMode::ByRate, Entry("a", d, 1, 200, 0), Entry("b", d, 0, 0, 1), 0},
        {TZipSortMode::ByRate, Entry("a", d, 300, 100, 0), Entry("b", d, 1, 1, 1), 0},
        {TZipSortMode::ByRate, Entry("a", d, 5, 200, 0), Entry("b", d, 7, 200, 1),
         2}, // 2.5 -> 2, 3.5 -> 4
        {TZipSortMode::ByDate, Entry("a", invalid, 0, 0, 0), Entry("b", d, 0, 0, 1), 1},
        {TZipSortMode::ByDate, Entry("a", d, 0, 0, 0), Entry("b", d, 0, 0, 1), -1},
        // Sizes and offsets are unsigned: past 2 GB they are the largest.
        {TZipSortMode::ByNone, Entry("a", d, 0, 0, 0x80000000u), Entry("b", d, 0, 0, 5), 1},
        {TZipSortMode::ByUnCompressedSize, Entry("a", d, 0, 0x90000000u, 0), Entry("b", d, 0, 5, 1),
         -1},
        {TZipSortMode::ByCompressedSize, Entry("a", d, 0x90000000u, 0, 0), Entry("b", d, 5, 0, 1),
         -1},
        {TZipSortMode::ByRate, Entry("a", d, 0x90000000u, 0xA0000000u, 0),
         Entry("b", d, 50, 100, 1), -40}, // 90 % against 50 %
        {TZipSortMode::ByName, Entry("Abc", d, 0, 0, 0), Entry("aBC", d, 0, 0, 0), 0},
        {TZipSortMode::ByName, Entry("a_", d, 0, 0, 0), Entry("aa", d, 0, 0, 0), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareZipEntries(c.mode, c.a, c.b), c.expected)
            << static_cast<int>(c.mode) << " " << c.a.FullName() << " " << c.b.FullName();
    }
}

TEST(SortOrder, DosDatesBecomeSecondsThatOrderLikeTime) {
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(2000, 2, 30, 0, 0, 0)), 0);
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(2001, 2, 29, 0, 0, 0)), 0);
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(2000, 1, 1, 24, 0, 0)), 0);
    EXPECT_GT(DosDateTimeToSeconds(DosTime(1980, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(1980, 1, 2, 0, 0, 0)) -
                  DosDateTimeToSeconds(DosTime(1980, 1, 1, 0, 0, 0)),
              86400);
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(2000, 3, 1, 0, 0, 0)) -
                  DosDateTimeToSeconds(DosTime(2000, 2, 28, 0, 0, 0)),
              2 * 86400);
    EXPECT_EQ(DosDateTimeToSeconds(DosTime(2101, 1, 1, 0, 0, 0)) -
                  DosDateTimeToSeconds(DosTime(2100, 1, 1, 0, 0, 0)),
              365 * 86400);
}

} // namespace
