// The extraction driver: properties, selection and totals, percentages, and
// volumes of a set.
#include "ExtractorTestSupport.h"
#include "MemoryStream.h"
#include "ZipBuilder.h"
#include "platform/FileStream.h"
#include "platform/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace testing_support;

// Tests of the TZipExtractor driver, built on a fixture that supplies a scratch directory and a
// scripted host. Each test builds an archive with BuildZip and either writes it with Put or hands
// it over as a stream. It then sets the extractor's properties, runs UnZip or a lower-level call,
// and checks the returned count, the files written below the destination, and the events recorded
// by EventLog or by lambdas. TwoVolumes and Volumes lay multi-volume sets out in the scratch
// directory so that volume swapping through OnGetNextDisk and SwapDisk can be exercised. Answers
// queued on the ScriptedHost drive the prompts, and its records show the dialogs, boxes and
// message processing.
class Driver : public ::testing::Test {
protected:
    // Writes the bytes to a file of that name in the scratch directory and returns the full path,
    // ready for SetZipName.
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ / name;
        WriteWholeFile(path, bytes);
        return path;
    }
    // Every file a test creates lives here; Put and the derived fixtures write into it.
    ScratchDir dir_;
    // Passed to most extractors below; tests queue its answers beforehand and read what it
    // recorded afterwards.
    ScriptedHost host_;
};

TEST_F(Driver, DefaultsAfterConstruction) {
    TZipExtractor zip(&host_);
    EXPECT_EQ(zip.ThisVersion(), 217);
    // The version is fixed: the writer is accepted but the reader still reports 217.
    zip.SetThisVersion(5);
    EXPECT_EQ(zip.ThisVersion(), 217);
    EXPECT_EQ(zip.SortMode, TZipSortMode::ByNone);
    EXPECT_FALSE(zip.RecreateDirs);
    EXPECT_EQ(zip.OverwriteMode, TUZOverwriteMode::Prompt);
    EXPECT_FALSE(zip.DoAll);
    EXPECT_EQ(zip.IncompleteZipMode, TIncompleteZipMode::izAssumeMulti);
    EXPECT_FALSE(zip.KeepZipOpen);
    EXPECT_TRUE(zip.DoProcessMessages);
    EXPECT_TRUE(zip.RetainAttributes);
    EXPECT_TRUE(zip.VerifyDiskLabels());
    EXPECT_EQ(zip.VolumeMode(), 0);
    EXPECT_EQ(zip.Count(), 0);
    EXPECT_TRUE(zip.Password.empty());
    // A default next-disk handler is installed at construction.
    EXPECT_TRUE(static_cast<bool>(zip.OnGetNextDisk));
    zip.OnGetNextDisk = nullptr;
    // Loaded puts the default handler back once it has been cleared.
    zip.Loaded();
    EXPECT_TRUE(static_cast<bool>(zip.OnGetNextDisk));
}

TEST_F(Driver, DirectoryWritersNormaliseTheirValues) {
    struct Case {
        const char* value;
        const char* destDir;
        const char* rootDir;
    };
    // DestDir drops one trailing backslash and RootDir adds one when it is missing. For "data",
    // DestDir is "data" and RootDir is "data\\". For "a" followed by two backslashes, DestDir
    // loses only the last one, and RootDir keeps the value as given because it already ends in a
    // backslash. An empty value stays empty in both.
    const Case cases[] = {
        {"C:\\Target\\", "C:\\Target", "C:\\Target\\"},
        {"C:\\", "C:", "C:\\"},
        {"data", "data", "data\\"},
        {"a\\\\", "a\\", "a\\\\"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        TZipExtractor zip(&host_);
        zip.SetDestDir(c.value);
        zip.SetRootDir(c.value);
        EXPECT_EQ(zip.DestDir(), c.destDir) << c.value;
        EXPECT_EQ(zip.RootDir(), c.rootDir) << c.value;
    }
}

TEST_F(Driver, AQuestionMarkDestinationAsksForTheDirectory) {
    TZipExtractor zip(&host_);
    zip.SetDestDir(dir_.Path());
    host_.chosenDirectory = dir_ / "chosen\\";
    zip.SetDestDir("?");
    // The chosen directory comes back with its trailing backslash, and the writer strips it.
    EXPECT_EQ(zip.DestDir(), dir_ / "chosen");
    EXPECT_EQ(host_.dialogs.back(), dir_.Path());
    // A start that does not exist is replaced by the current directory.
    host_.chosenDirectory.reset();
    // With no chosen directory the host cancels, which must throw; reaching ADD_FAILURE means
    // nothing was thrown.
    try {
        zip.SetDestDir("?");
        ADD_FAILURE();
    } catch (const EUserCanceled& error) {
        EXPECT_STREQ(error.what(), "User canceled Set Desination Directory");
    }
    // The dialog started in the current directory, because the previous DestDir, dir_/chosen, was
    // never created.
    EXPECT_EQ(host_.dialogs.back(), platform::CurrentDir());
    // A cancelled choice leaves the previous destination in place.
    EXPECT_EQ(zip.DestDir(), dir_ / "chosen");
}

TEST_F(Driver, UnZipWithAQuestionMarkDestinationDoesNothing) {
    TZipExtractor zip(&host_);
    zip.SetZipName(dir_ / "does-not-exist.zip");
    // A chooser that answers "?" leaves the destination at "?".
    host_.chosenDirectory = "?";
    zip.SetDestDir("?");
    ASSERT_EQ(zip.DestDir(), "?");
    zip.DoAll = true;
    // UnZip returns 0 rather than throwing, even though the archive does not exist, so a "?"
    // destination ends the run before the archive is opened.
    EXPECT_EQ(zip.UnZip(), 0);
}

TEST_F(Driver, SelectionCountsAndTotalsTheChosenEntries) {
    // There are four files of 10, 20, 30 and 40 bytes, 100 in all, plus the directory entry
    // "doc/".
    const std::string path = Put("sel.zip", BuildZip({{"Readme.TXT", std::string(10, 'r')},
                                                      {"doc/a.txt", std::string(20, 'a')},
                                                      {"doc/b.dat", std::string(30, 'b')},
                                                      {"doc/", ""},
                                                      {"bin/c.TXT", std::string(40, 'c')}})
                                                .bytes);
    struct Case {
        bool doAll;
        bool recreate;
        std::vector<std::string> masks;
        int files;
        std::int64_t bytes;
        std::vector<std::string> written;
    };
    // With neither DoAll nor a mask, nothing is chosen. Directory entries count only with
    // RecreateDirs: 5 against 4 for DoAll, and "doc\\*" gives 3 against 2. Masks match
    // case-insensitively, so "*.txt" takes Readme.TXT, doc/a.txt and bin/c.TXT, 10+20+40=70 bytes.
    // A member matched by two masks is counted once, and DoAll overrides any mask. Only files
    // appear among the written entries, never directories.
    const Case cases[] = {
        {false, false, {}, 0, 0, {}},
        {false, false, {"nomatch"}, 0, 0, {}},
        {true, false, {}, 4, 100, {"a.txt", "b.dat", "c.TXT", "Readme.TXT"}},
        {true, true, {}, 5, 100, {"bin\\c.TXT", "doc\\a.txt", "doc\\b.dat", "Readme.TXT"}},
        {false, false, {"*.txt"}, 3, 70, {"a.txt", "c.TXT", "Readme.TXT"}},
        {false, false, {"DOC\\*"}, 2, 50, {"a.txt", "b.dat"}},
        {false, true, {"doc\\*"}, 3, 50, {"doc\\a.txt", "doc\\b.dat"}},
        {false, false, {"*.dat", "*.DAT"}, 1, 30, {"b.dat"}},
        {true, false, {"nomatch"}, 4, 100, {"a.txt", "b.dat", "c.TXT", "Readme.TXT"}},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(path);
        zip.SetDestDir(out.Path());
        zip.DoAll = c.doAll;
        zip.RecreateDirs = c.recreate;
        zip.SetFilesList(c.masks);
        const int result = zip.UnZip();
        // A label for failure messages: the first mask or "-", plus the flags that are set.
        const std::string what = (c.masks.empty() ? std::string("-") : c.masks[0]) +
                                 (c.doAll ? " all" : "") + (c.recreate ? " dirs" : "");
        EXPECT_EQ(log.startInfoFiles, c.files) << what;
        EXPECT_EQ(log.startInfoBytes, c.bytes) << what;
        // UnZip returns the number of selected entries, the same count OnStartUnZipInfo announced.
        EXPECT_EQ(result, c.files) << what;
        auto written = FilesBelow(out.Path());
        auto expected = c.written;
        // The expected names are sorted so the table may list them in any order; FilesBelow's
        // result is compared as it comes.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << what;
    }
}

TEST_F(Driver, StopNowLeavesEverythingUndecodedButCountsTheSelection) {
    TZipExtractor zip(&host_);
    zip.SetZipName(Put("s.zip", BuildZip({{"a", "1"}, {"b", "2"}}).bytes));
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    int started = 0;
    // Setting stop in the start-info event ends the run after selection and before any member is
    // decoded.
    zip.OnStartUnZipInfo = [](TZipExtractor&, int, std::int64_t, bool& stop) { stop = true; };
    zip.OnStartUnZip = [&](TZipExtractor&, int, const std::string&, bool&) { ++started; };
    // The return value is still the selection count, 2, though nothing was extracted.
    EXPECT_EQ(zip.UnZip(), 2);
    EXPECT_EQ(started, 0);
    // The destination is created before the stop takes effect, but nothing is written into it.
    EXPECT_TRUE(platform::DirExists(dir_ / "out"));
    EXPECT_TRUE(FilesBelow(dir_ / "out").empty());
}

TEST_F(Driver, ProgressComesOncePerBlockOf16000Bytes) {
    struct Case {
        const char* what;
        std::vector<ZipMember> members;
        std::vector<int> file;
        std::vector<int> total;
    };
    // 40000 bytes make three blocks of 16000: 16000/40000 is 40%, 32000 is 80%, and the last 8000
    // bytes reach 100%.
    const std::string big(40000, 'x');
    // The fields are name, data, method 8 and the compressed bytes from DeflateStored. Percentages
    // count decoded output, so the deflated case expects the same steps as the stored one.
    ZipMember deflated{"d.bin", big, 8, DeflateStored(big)};
    // Two members give 50000 bytes in total: 16000, 32000 and 40000 are 32, 64 and 80%, and the
    // 10000-byte member is one block reaching 100% for both. An empty member reports no
    // percentages, though it still ends.
    const Case cases[] = {
        {"stored 40000", {{"a.bin", big}}, {40, 80, 100}, {40, 80, 100}},
        {"deflated 40000", {deflated}, {40, 80, 100}, {40, 80, 100}},
        {"two members",
         {{"a.bin", big}, {"b.bin", std::string(10000, 'y')}},
         {40, 80, 100, 100},
         {32, 64, 80, 100}},
        {"empty member", {{"e.bin", ""}}, {}, {}},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put("p.zip", BuildZip(c.members).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        EXPECT_EQ(zip.UnZip(), static_cast<int>(c.members.size())) << c.what;
        EXPECT_EQ(log.filePercents, c.file) << c.what;
        EXPECT_EQ(log.totalPercents, c.total) << c.what;
        EXPECT_EQ(log.ended.size(), c.members.size()) << c.what;
    }
}

TEST_F(Driver, MessagesAreProcessedBeforeEachInputRefill) {
    const std::string big(40000, 'm');
    const std::string path = Put("m.zip", BuildZip({{"d.bin", big, 8, DeflateStored(big)}}).bytes);
    // Each pass has its own host, so messagesProcessed starts from zero and reflects only this
    // run.
    for (bool process : {true, false}) {
        ScratchDir out;
        ScriptedHost host;
        TZipExtractor zip(&host);
        zip.SetZipName(path);
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.DoProcessMessages = process;
        EXPECT_EQ(zip.UnZip(), 1);
        // 40005 compressed bytes: three refills.
        EXPECT_EQ(host.messagesProcessed, process ? 3 : 0);
    }
}

TEST_F(Driver, TheDirectoryIsKeptBetweenRuns) {
    const std::string path = Put("k.zip", BuildZip({{"a.txt", "1"}}).bytes);
    TZipExtractor zip(&host_);
    zip.SetZipName(path);
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    // Always lets the second run overwrite a.txt without asking the host.
    zip.OverwriteMode = TUZOverwriteMode::Always;
    EXPECT_EQ(zip.UnZip(), 1);
    // The archive is closed after the run: it can be replaced.
    std::filesystem::rename(NativePath(path), NativePath(dir_ / "moved.zip"));
    WriteWholeFile(path, ReadWholeFile(dir_ / "moved.zip"));
    // The rewritten file gets the original's time stamp, so it matches the original in both
    // content and time.
    std::filesystem::last_write_time(
        NativePath(path), std::filesystem::last_write_time(NativePath(dir_ / "moved.zip")));
    EXPECT_EQ(zip.UnZip(), 1);
    // The second run still reads one entry from the replaced file.
    EXPECT_EQ(zip.Count(), 1);
}

// Handlers run inside UnZip; a comment they fetch must leave the run's
// archive stream where it was, open or closed as it was.
TEST_F(Driver, HandlersMayReadCommentsDuringTheRun) {
    // 40000 bytes make three output blocks, so a 40% report falls in the middle of this member.
    ZipMember big{"big.bin", std::string(40000, 'b')};
    big.comment = "first member";
    ZipMember small{"small.txt", "small"};
    small.comment = "second member";
    const std::string path = Put("c.zip", BuildZip({big, small}, "archive comment").bytes);
    enum class When { AtTheEnd, InTheMiddle };
    for (const bool keepOpen : {false, true}) {
        for (const When when : {When::AtTheEnd, When::InTheMiddle}) {
            const std::string what =
                std::string(keepOpen ? "kept open" : "closed") +
                (when == When::AtTheEnd ? ", end of a member" : ", middle of a member");
            ScratchDir out;
            TZipExtractor zip(&host_);
            EventLog log;
            log.Attach(zip);
            zip.SetZipName(path);
            zip.SetDestDir(out.Path());
            zip.DoAll = true;
            zip.KeepZipOpen = keepOpen;
            std::vector<std::string> comments;
            // Joins the archive comment and the member's comment with "|" so one string checks
            // both reads.
            const auto readComments = [&](TZipExtractor& sender, int index) {
                comments.push_back(sender.ZipComment() + "|" + sender.FileComment(index));
            };
            // OnFilePercentDone carries no index, so the member being extracted is taken from
            // OnStartUnZip.
            int current = -1;
            zip.OnStartUnZip = [&](TZipExtractor&, int index, const std::string&, bool&) {
                current = index;
            };
            if (when == When::AtTheEnd) {
                zip.OnEndUnZip = [&](TZipExtractor& sender, int index, const std::string& name) {
                    log.ended.push_back(name);
                    readComments(sender, index);
                };
            } else {
                // After the first of the big member's three output blocks.
                zip.OnFilePercentDone = [&](TZipExtractor& sender, int percent) {
                    if (percent == 40) {
                        readComments(sender, current);
                    }
                };
            }
            EXPECT_EQ(zip.UnZip(), 2) << what;
            // Intact contents and no bad-CRC events show the comment reads left the archive stream
            // where extraction expected it.
            EXPECT_EQ(ReadWholeFile(out / "big.bin"), big.data) << what;
            EXPECT_EQ(ReadWholeFile(out / "small.txt"), small.data) << what;
            EXPECT_EQ(log.ended.size(), 2u) << what;
            EXPECT_TRUE(log.badCrc.empty()) << what;
            // Only the big member ever reports 40%; the 5-byte member goes straight to 100, so the
            // middle case reads comments once.
            const std::vector<std::string> expected =
                when == When::AtTheEnd ? std::vector<std::string>{"archive comment|first member",
                                                                  "archive comment|second member"}
                                       : std::vector<std::string>{"archive comment|first member"};
            EXPECT_EQ(comments, expected) << what;
        }
    }
}

// Whether this program has the file open.
bool HeldOpen(const std::string& path) {
#ifdef _WIN32
    // Opening it without sharing fails while anyone has it open.
    const HANDLE handle = CreateFileW(NativePath(path).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Any failure other than a sharing violation, such as a missing file, counts as not held open.
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    // The probe handle is closed so the check itself does not keep the file open.
    CloseHandle(handle);
    return false;
#else
    // The error_code overloads keep the scan from throwing. The path is compared with the target
    // of each of this process's open descriptors.
    std::error_code error;
    const auto file = std::filesystem::canonical(NativePath(path), error);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(fd.path(), unreadable) == file) {
            return true;
        }
    }
    return false;
#endif
}

TEST_F(Driver, TheArchiveIsClosedAlsoWhenTheRunFails) {
    const std::string path =
        Put("a.zip", BuildZip({{"a.txt", "first"}, {"b.txt", "second"}}).bytes);
    ScratchDir out;
    for (const bool keepOpen : {false, true}) {
        SCOPED_TRACE(keepOpen ? "kept open" : "closed");
        TZipExtractor zip(&host_);
        zip.SetZipName(path);
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.KeepZipOpen = keepOpen;
        // Throws from inside UnZip after the first member has been extracted.
        zip.OnEndUnZip = [](TZipExtractor&, int, const std::string&) {
            throw std::runtime_error("a handler gives up");
        };
        // The handler's exception reaches the caller unchanged.
        EXPECT_THROW(zip.UnZip(), std::runtime_error);
        // This runs while zip is still alive: the archive stays open only when KeepZipOpen asks
        // for it.
        EXPECT_EQ(HeldOpen(path), keepOpen);
    }
}

// The archive comes from a stream the caller holds open: what was read is
// what is extracted, whatever becomes of the file of its name meanwhile.
TEST_F(Driver, AnArchiveReadFromTheCallersStreamIsNeverReopenedByName) {
    const std::string path = Put("checked.zip", BuildZip({{"a.txt", "checked"}}).bytes);
    const std::string forged = Put("forged.zip", BuildZip({{"a.txt", "forged!"}}).bytes);
    std::error_code error;
    // The forged archive gets the same time stamp; any failure is ignored, and the test does not
    // depend on it.
    std::filesystem::last_write_time(NativePath(forged),
                                     std::filesystem::last_write_time(NativePath(path)), error);
    // kShareDenyWrite stops others writing to the file while the caller holds it.
    platform::FileStream held(path, platform::kOpenRead | platform::kShareDenyWrite);
    TZipExtractor zip(&host_);
    zip.SetZipStream(path, held);
    zip.DoAll = true;
    // The name given with the stream is reported as the archive's name.
    EXPECT_EQ(zip.ZipName(), path);
    ScratchDir first;
    zip.SetDestDir(first.Path());
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_EQ(ReadWholeFile(first / "a.txt"), "checked");

    // Renamed over it: Windows refuses while the caller holds it; elsewhere
    // the name now leads to another file.
    std::filesystem::rename(NativePath(forged), NativePath(path), error);
    ScratchDir second;
    zip.SetDestDir(second.Path());
    // The second run reads the held stream again, not the file now under that name.
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_EQ(ReadWholeFile(second / "a.txt"), "checked");
    EXPECT_EQ(zip.Count(), 1);

    // Named again, it is opened by name.
    zip.SetZipName(path);
    ScratchDir third;
    zip.SetDestDir(third.Path());
    EXPECT_EQ(zip.UnZip(), 1);
    // The rename failed, as on Windows, so the name still leads to the checked archive; otherwise
    // it leads to the forged one.
    EXPECT_EQ(ReadWholeFile(third / "a.txt"), error ? "checked" : "forged!");
}

TEST_F(Driver, ACallersStreamNeedsNoFileButMustHoldTheWholeArchive) {
    MemoryStream memory(BuildZip({{"m.txt", "in memory"}}).bytes);
    TZipExtractor zip(&host_);
    // The name is only a label: no file called nowhere.zip exists.
    zip.SetZipStream("nowhere.zip", memory);
    zip.DoAll = true;
    ScratchDir out;
    zip.SetDestDir(out.Path());
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_EQ(ReadWholeFile(out / "m.txt"), "in memory");

    // The last volume of a set: the others are not opened by name.
    const std::string last = FixturePath("multivolume\\split_zip_created_by_zip.zip");
    platform::FileStream volume(last, platform::kOpenRead | platform::kShareDenyWrite);
    zip.SetZipStream(last, volume);
    // The other volumes would have to be found by name, which a caller's stream rules out, so the
    // run fails with EBadZipFile.
    EXPECT_THROW(zip.UnZip(), EBadZipFile);
}

// The sizes the directory declares, summed without decoding: beyond 4 GB in
// all, whatever the data holds, and nothing is written or announced.
TEST_F(Driver, TheDeclaredSizesAreSummedFromTheDirectoryAlone) {
    // The declared size is far larger than the stored data, which is never decoded here.
    ZipMember huge{"big/a.bin", "short"};
    huge.uncompressedSize = 0xFFFFFFFFu;
    ZipMember second{"big/b.bin", "also short"};
    second.uncompressedSize = 0xFFFFFFF0u;
    MemoryStream memory(BuildZip({{"big/", ""}, huge, second, {"c.txt", "12345"}}).bytes);
    TZipExtractor zip(&host_);
    zip.SetZipStream("declared.zip", memory);
    ScratchDir out;
    zip.SetDestDir(out / "never");
    bool announced = false;
    zip.OnStartUnZip = [&](TZipExtractor&, int, const std::string&, bool&) { announced = true; };
    // 4294967295 + 4294967280 + 5 = 8589934580, beyond 32 bits; the directory entry adds 0.
    EXPECT_EQ(zip.TotalUncompressedSize(), 0xFFFFFFFFull + 0xFFFFFFF0ull + 5);
    // The directory entry is counted among the four entries.
    EXPECT_EQ(zip.Count(), 4);
    EXPECT_FALSE(announced);
    // Totalling neither creates the destination nor announces a member.
    EXPECT_FALSE(platform::DirExists(out / "never"));

    MemoryStream notAZip(std::string(100, 'x'));
    zip.SetZipStream("garbage.zip", notAZip);
    // A stream holding no archive makes the total throw EGeneralError.
    EXPECT_THROW(zip.TotalUncompressedSize(), EGeneralError);
}

// A component that records what its volume mode is set to.
class RecordingVolumeMode : public TZipExtractor {
public:
    using TZipExtractor::TZipExtractor;
    // Records each value before passing it on, so the base behaviour is unchanged.
    void SetVolumeMode(int value) override {
        modes.push_back(value);
        TZipExtractor::SetVolumeMode(value);
    }
    std::vector<int> modes;
};

TEST_F(Driver, TheVolumeModeIsAlwaysSetThroughItsWriter) {
    const std::string from = FixturePath("multivolume\\split_zip_created_by_zip");
    RecordingVolumeMode zip(&host_);
    zip.SetZipName(from + ".zip");
    // Opening the last volume of a split set sets the mode to 2 through the writer.
    zip.OpenZip();
    EXPECT_EQ(zip.VolumeMode(), 2);
    zip.ClearZip();
    EXPECT_EQ(zip.VolumeMode(), 0);
    // Both the open and the clear went through SetVolumeMode, in that order.
    EXPECT_EQ(zip.modes, (std::vector<int>{2, 0}));
}

// A set of two volumes, set.001 and set.002, named as the default handler
// names numbered volumes.
class TwoVolumes : public Driver {
protected:
    // The first volume goes to set.001 and the second to set.002. The path returned is set.002,
    // the volume that ends the set and the one the extractor opens.
    std::string Write(const std::string& first, const std::string& second) {
        WriteWholeFile(dir_ / "set.001", first);
        return Put("set.002", second);
    }
};

TEST_F(TwoVolumes, ACorrectedPasswordWorksWhereTheEncryptionHeaderCrossesVolumes) {
    const std::string plain = "what the member holds, encrypted";
    ZipMember member{"secret.txt", plain};
    member.flag = 1;
    // The encrypted data begins with the 12-byte encryption header, followed by the encrypted
    // member.
    member.compressed = EncryptTraditional("right", plain, Crc32Of(plain));
    const std::string local = LocalRecord(member);
    // This is where the compressed data, and so the encryption header, begins within the local
    // record.
    const std::size_t headerAt = local.size() - member.compressed->size();
    // How many of the 12 header bytes lie on the first volume.
    for (const std::size_t onFirst : {0u, 5u, 12u}) {
        // The second volume gets the rest of the local record, then the central record and the end
        // record.
        const std::string second = local.substr(headerAt + onFirst);
        const std::string central = CentralRecordOf(member, 0);
        const std::string path =
            Write(local.substr(0, headerAt + onFirst),
                  second + central +
                      EndRecordOf({1, 1, 1, static_cast<std::uint32_t>(central.size()),
                                   static_cast<std::uint32_t>(second.size()), ""}));
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(path);
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        // The first try with "wrong" fails and calls OnBadPassword. Retrying with "right" has to
        // reread the header even where part of it lies on the other volume.
        zip.Password = "wrong";
        int asked = 0;
        zip.OnBadPassword = [&](TZipExtractor&, int, std::string& password) {
            ++asked;
            password = "right";
        };
        EXPECT_EQ(zip.UnZip(), 1) << onFirst;
        // One correction is enough in every split: the handler is asked once and nothing is
        // skipped.
        EXPECT_EQ(asked, 1) << onFirst;
        EXPECT_TRUE(log.skipped.empty()) << onFirst;
        EXPECT_EQ(ReadWholeFile(out / "secret.txt"), plain) << onFirst;
    }
}

// The central directory is read from the first volume, the member lies on
// the second, the one with the end record: the component must know that the
// stream it holds after reading the directory is the first volume's.
TEST_F(TwoVolumes, AfterReadingTheDirectoryTheOpenVolumeIsTheOneItWasReadFrom) {
    ZipMember member{"late.txt", "on the last volume"};
    // The member starts on the second volume, while its central record is written alone to the
    // first.
    member.diskNumberStart = 1;
    const std::string central = CentralRecordOf(member, 0);
    const std::string path = Write(
        central, LocalRecord(member) +
                     EndRecordOf({1, 0, 1, static_cast<std::uint32_t>(central.size()), 0, ""}));
    TZipExtractor zip(&host_);
    EventLog log;
    log.Attach(zip);
    std::vector<int> disks;
    // Records each requested volume number and then names it the default way.
    zip.OnGetNextDisk = [&](TZipExtractor& sender, int disk, std::string& name) {
        disks.push_back(disk);
        sender.DefaultGetNextDisk(sender, disk, name);
    };
    zip.SetZipName(path);
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_TRUE(log.badCrc.empty());
    EXPECT_EQ(ReadWholeFile(dir_ / "out\\late.txt"), member.data);
    // The handler's numbers are 1-based: disk 1 for the directory on set.001, then disk 2,
    // set.002, for the member that starts on volume index 1.
    EXPECT_EQ(disks, (std::vector<int>{1, 2}));
}

// The three volumes of the split fixture under the names the default
// handler derives: the extension becomes the volume number.
class Volumes : public Driver {
protected:
    void SetUp() override {
        const std::string from = FixturePath("multivolume\\split_zip_created_by_zip");
        // Each fixture extension maps to a numbered name: .z01 to set.001, .z02 to set.002, .zip
        // to set.003.
        copies_ = {{".z01", "set.001"}, {".z02", "set.002"}, {".zip", "set.003"}};
        for (const auto& [ext, name] : copies_) {
            std::filesystem::copy_file(NativePath(from + ext), NativePath(dir_ / name));
            // The fixtures are read-only; the copies must be removable.
            std::filesystem::permissions(NativePath(dir_ / name),
                                         std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
    }
    // Extracts the single-volume twin for comparison.
    std::vector<std::string> Reference(const std::string& out) {
        // Extracted with RecreateDirs so its file list can be compared path for path with the
        // split set's.
        TZipExtractor zip;
        zip.SetZipName(FixturePath("multivolume\\same-content-single-volume.zip"));
        zip.SetDestDir(out);
        zip.DoAll = true;
        zip.RecreateDirs = true;
        const int result = zip.UnZip();
        // Every entry of the single-volume twin must be extracted.
        EXPECT_EQ(result, zip.Count());
        return FilesBelow(out);
    }
    std::vector<std::pair<std::string, std::string>> copies_;
};

TEST_F(Volumes, DefaultNamingFindsEveryVolume) {
    TZipExtractor zip(&host_);
    EventLog log;
    log.Attach(zip);
    std::vector<int> disks;
    zip.OnGetNextDisk = [&](TZipExtractor& sender, int disk, std::string& name) {
        disks.push_back(disk);
        sender.DefaultGetNextDisk(sender, disk, name);
    };
    zip.SetZipName(dir_ / "set.003");
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    zip.RecreateDirs = true;
    zip.SortMode = TZipSortMode::ByName;
    zip.OpenZip();
    EXPECT_EQ(zip.VolumeMode(), 2);
    // The end record is on the third volume, disk index 2.
    EXPECT_EQ(zip.EndCentral().ThisDiskNumber, 2);
    const int count = zip.Count();
    EXPECT_EQ(zip.UnZip(), count);
    EXPECT_TRUE(log.skipped.empty());
    EXPECT_TRUE(log.badCrc.empty());
    // Physical order: each volume asked for once, in turn.
    EXPECT_EQ(disks, (std::vector<int>{1, 2, 3}));
    // The run reads in physical order without changing the SortMode property.
    EXPECT_EQ(zip.SortMode, TZipSortMode::ByName);

    const auto files = FilesBelow(dir_ / "out");
    ASSERT_EQ(files, Reference(dir_ / "ref"));
    for (const auto& file : files) {
        // Compares file by file, since matching lists alone would not show that the contents
        // agree.
        EXPECT_EQ(ReadWholeFile(dir_ / ("out\\" + file)), ReadWholeFile(dir_ / ("ref\\" + file)))
            << file;
    }
}

TEST_F(Volumes, AHandlerMayNameTheVolumesItself) {
    const std::string from = FixturePath("multivolume\\split_zip_created_by_zip");
    TZipExtractor zip(&host_);
    zip.OnGetNextDisk = [&](TZipExtractor&, int disk, std::string& name) {
        // Names the fixture files directly: disk 3 becomes ".zip", and disk 1 becomes ".z01".
        name = from + (disk == 3 ? ".zip" : ".z0" + std::to_string(disk));
    };
    zip.SetZipName(from + ".zip");
    zip.SetDestDir(dir_ / "out");
    zip.DoAll = true;
    zip.RecreateDirs = true;
    const int result = zip.UnZip();
    EXPECT_EQ(result, zip.Count());
    EXPECT_EQ(FilesBelow(dir_ / "out"), Reference(dir_ / "ref"));
}

TEST_F(Volumes, AMissingVolumeCancelsInsteadOfAskingForever) {
    // With set.002 gone, the second volume cannot be found under either handler.
    std::filesystem::remove(NativePath(dir_ / "set.002"));
    struct Case {
        const char* what;
        std::function<void(TZipExtractor&, int, std::string&)> handler;
    };
    const Case cases[] = {
        {"default handler", nullptr},
        {"handler that empties the name",
         [](TZipExtractor&, int, std::string& name) { name.clear(); }},
    };
    for (const Case& c : cases) {
        TZipExtractor zip(&host_);
        if (c.handler) {
            zip.OnGetNextDisk = c.handler;
        }
        zip.SetZipName(dir_ / "set.003");
        zip.SetDestDir(dir_ / "out");
        zip.DoAll = true;
        zip.RecreateDirs = true;
        // Always means the second case overwrites what the first wrote without prompting.
        zip.OverwriteMode = TUZOverwriteMode::Always;
        try {
            zip.UnZip();
            ADD_FAILURE() << c.what;
        } catch (const EUserCanceled& error) {
            EXPECT_STREQ(error.what(), "User canceled loading new disk.") << c.what;
        }
    }
}

TEST_F(Volumes, DisksOfARemovableSetMustCarryTheirNumberInTheLabel) {
    // Here no drive has a label, so the test fails for every disk: the
    // handler is asked again, and the second refusal of the same name
    // cancels.
    for (bool verify : {true, false}) {
        TZipExtractor zip(&host_);
        int asked = 0;
        zip.OnGetNextDisk = [&](TZipExtractor&, int, std::string& name) {
            ++asked;
            name = dir_ / "set.001";
        };
        zip.SetZipName(dir_ / "set.003");
        zip.OpenZip();
        // Set after OpenZip, which would have chosen mode 2, so the label check applies.
        zip.SetVolumeMode(1);
        zip.SetVerifyDiskLabels(verify);
        if (verify) {
            EXPECT_THROW(zip.SwapDisk(1), EUserCanceled);
            EXPECT_EQ(asked, 2);
        } else {
            zip.SwapDisk(1);
            EXPECT_EQ(asked, 1);
            // Without the check the named file is taken at once and becomes the archive's name.
            EXPECT_EQ(zip.ZipName(), dir_ / "set.001");
        }
    }
}

// On removable disks every volume has the same name; the user is asked for
// the disk until the right one is in or the user cancels. Only where no one
// is asked (numbered volume files) does a name refused twice end the search.
TEST_F(Volumes, RemovableDisksAreAskedForUntilTheRightOneIsInOrTheUserCancels) {
    using A = TUnzipHost::TBoxAnswer;
    // answers are the host's replies to successive prompts; prompts is how many boxes must be
    // shown; read says whether SwapDisk must return volume 1.
    struct Case {
        const char* what;
        int volumeMode;
        bool verifyLabels;
        bool inTheDrive; // a file of that name is there from the start
        int appearsAt;   // the prompt at which volume 1 is put in; 0: never
        std::deque<A> answers;
        int prompts;
        bool read;
    };
    const Case cases[] = {
        {"OK three times, then Cancel",
         1,
         false,
         false,
         0,
         {A::Ok, A::Ok, A::Ok, A::Cancel},
         4,
         false},
        {"put in at the third prompt", 1, false, false, 3, {}, 3, true},
        // No drive here has a label, so the label test fails every time.
        {"a disk with the wrong label", 1, true, true, 0, {A::Ok, A::Ok, A::Cancel}, 3, false},
        {"a numbered volume file that is missing", 2, true, false, 0, {}, 0, false},
    };
    // Every volume uses this one name, as on a removable disk.
    const std::string path = dir_ / "disk.zip";
    for (const Case& c : cases) {
        // The last volume is copied in so OpenZip can read the directory before the mode is
        // overridden.
        std::filesystem::copy_file(NativePath(dir_ / "set.003"), NativePath(path),
                                   std::filesystem::copy_options::overwrite_existing);
        ScriptedHost host;
        host.answers = c.answers;
        // Box numbers count from 1, so appearsAt 3 puts volume 1 under the name while the third
        // prompt is shown.
        host.onBox = [&](int box) {
            if (box == c.appearsAt) {
                // path was removed because inTheDrive is false, so the copy without overwrite
                // succeeds.
                std::filesystem::copy_file(NativePath(dir_ / "set.001"), NativePath(path));
            }
        };
        TZipExtractor zip(&host);
        zip.SetZipName(path);
        zip.OpenZip();
        zip.CloseZip();
        zip.SetVolumeMode(c.volumeMode);
        zip.SetVerifyDiskLabels(c.verifyLabels);
        if (!c.inTheDrive) {
            std::filesystem::remove(NativePath(path));
        }
        if (c.read) {
            platform::Stream& volume = zip.SwapDisk(1);
            // Matching sizes show the stream returned is volume 1.
            EXPECT_EQ(volume.Size(), static_cast<std::int64_t>(
                                         std::filesystem::file_size(NativePath(dir_ / "set.001"))))
                << c.what;
            // The name stays the same, as on a removable disk.
            EXPECT_EQ(zip.ZipName(), path) << c.what;
        } else {
            try {
                zip.SwapDisk(1);
                ADD_FAILURE() << c.what;
            } catch (const EUserCanceled& error) {
                EXPECT_STREQ(error.what(), "User canceled loading new disk.") << c.what;
            }
        }
        EXPECT_EQ(static_cast<int>(host.boxes.size()), c.prompts) << c.what;
        // ClearZip comes before the removal, which on Windows would fail while the file was still
        // open.
        zip.ClearZip();
        std::filesystem::remove(NativePath(path));
    }
}

TEST_F(Driver, DefaultNextDiskHandlerNamesOrAsks) {
    TZipExtractor zip(&host_);
    struct Case {
        const char* name;
        int disk;
        const char* expected;
    };
    // The extension is replaced by the disk number in three digits, and a name without one gains
    // it: disk 12 gives ".012". A dot in a directory name is not taken as an extension.
    const Case cases[] = {
        {"dir\\set.zip", 2, "dir\\set.002"},
        {"dir\\set.003", 1, "dir\\set.001"},
        {"noext", 12, "noext.012"},
        {"a.b\\c", 3, "a.b\\c.003"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        zip.DefaultGetNextDisk(zip, c.disk, name);
        EXPECT_EQ(name, c.expected);
    }
    // In mode 1 the name is kept and the user is asked to insert the disk instead.
    zip.SetVolumeMode(1);
    host_.answers = {TUnzipHost::TBoxAnswer::Ok, TUnzipHost::TBoxAnswer::Cancel};
    std::string name = "A:\\data.zip";
    zip.DefaultGetNextDisk(zip, 2, name);
    EXPECT_EQ(name, "A:\\data.zip");
    zip.DefaultGetNextDisk(zip, 3, name);
    // Cancel clears the name, which callers treat as giving up.
    EXPECT_EQ(name, "");
    ASSERT_EQ(host_.boxes.size(), 2u);
    EXPECT_EQ(host_.boxes[0].text, "Please insert disk 2 of the multi-disk set.");
    EXPECT_EQ(host_.boxes[0].buttons, TUnzipHost::TBoxButtons::OkCancel);
    // The cursor is set to false and then to true around each of the two prompts.
    EXPECT_EQ(host_.cursor, (std::vector<bool>{false, true, false, true}));
}

} // namespace
