// Decoding one member: where it goes, whether it may be written, passwords,
// verdicts, time and attributes.
#include "ExtractorTestSupport.h"
#include "ZipBuilder.h"
#include "platform/Files.h"
#include "platform/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;

class Entry : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ / name;
        WriteWholeFile(path, bytes);
        return path;
    }
    // A component on an archive of the members, extracting everything into
    // dir_/out.
    std::unique_ptr<TZipExtractor> Open(const std::vector<ZipMember>& members) {
        auto zip = std::make_unique<TZipExtractor>(&host_);
        log_.Attach(*zip);
        zip->SetZipName(Put("archive.zip", BuildZip(members).bytes));
        zip->SetDestDir(out_);
        zip->DoAll = true;
        return zip;
    }
    ScratchDir dir_;
    std::string out_ = dir_ / "out";
    ScriptedHost host_;
    EventLog log_;
};

TEST_F(Entry, OverwriteModesDecideAboutExistingFiles) {
    using A = TUnzipHost::TBoxAnswer;
    struct Case {
        const char* what;
        TUZOverwriteMode mode;
        std::deque<A> answers;
        bool handler;
        const char* content; // of x.txt afterwards
        int result;
        int boxes;
    };
    const Case cases[] = {
        {"always", TUZOverwriteMode::Always, {}, false, "new", 1, 0},
        {"never", TUZOverwriteMode::Never, {}, false, "old", 0, 0},
        {"prompt, yes", TUZOverwriteMode::Prompt, {A::Yes}, false, "new", 1, 1},
        {"prompt, no", TUZOverwriteMode::Prompt, {A::No}, false, "old", 0, 1},
        {"prompt, handler", TUZOverwriteMode::Prompt, {}, true, "old", 1, 0},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        ScriptedHost host;
        host.answers = c.answers;
        TZipExtractor zip(&host);
        EventLog log;
        log.Attach(zip);
        WriteWholeFile(out / "x.txt", "old");
        zip.SetZipName(Put("o.zip", BuildZip({{"dir/x.txt", "new"}}).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.OverwriteMode = c.mode;
        if (c.handler) {
            zip.OnPromptForOverwrite = [&](TZipExtractor&, bool& overwrite, int index,
                                           std::string& name) {
                EXPECT_EQ(index, 0);
                EXPECT_EQ(name, out / "x.txt");
                overwrite = true;
                name = out / "renamed.txt";
            };
        }
        EXPECT_EQ(zip.UnZip(), c.result) << c.what;
        EXPECT_EQ(ReadWholeFile(out / "x.txt"), c.content) << c.what;
        ASSERT_EQ(static_cast<int>(host.boxes.size()), c.boxes) << c.what;
        if (c.boxes != 0) {
            EXPECT_EQ(host.boxes[0].caption, "File Exists Alert");
            EXPECT_EQ(host.boxes[0].text, "Replace existing file x.txt?");
            EXPECT_EQ(host.boxes[0].buttons, TUnzipHost::TBoxButtons::YesNo);
        }
        if (c.result == 0) {
            ASSERT_EQ(log.skipped.size(), 1u) << c.what;
            EXPECT_EQ(log.skipped[0].reason, TSkipReason::srNoOverwrite);
            EXPECT_EQ(log.skipped[0].name, "dir\\x.txt");
        }
        if (c.handler) {
            EXPECT_EQ(ReadWholeFile(out / "renamed.txt"), "new");
            EXPECT_EQ(log.ended, std::vector<std::string>{out / "renamed.txt"});
        }
    }
}

// With no one to ask, the question about an existing file is answered so that
// nothing is lost.
TEST_F(Entry, WithoutAHostAnExistingFileIsKept) {
    ScratchDir out;
    WriteWholeFile(out / "x.txt", "old");
    TZipExtractor zip;
    EventLog log;
    log.Attach(zip);
    zip.SetZipName(Put("o.zip", BuildZip({{"x.txt", "new"}, {"y.txt", "other"}}).bytes));
    zip.SetDestDir(out.Path());
    zip.DoAll = true;
    ASSERT_EQ(zip.OverwriteMode, TUZOverwriteMode::Prompt);
    EXPECT_EQ(zip.UnZip(), 1);
    EXPECT_EQ(ReadWholeFile(out / "x.txt"), "old");
    EXPECT_EQ(ReadWholeFile(out / "y.txt"), "other");
    ASSERT_EQ(log.skipped.size(), 1u);
    EXPECT_EQ(log.skipped[0].reason, TSkipReason::srNoOverwrite);
    EXPECT_EQ(log.skipped[0].name, "x.txt");
    EXPECT_EQ(log.ended, std::vector<std::string>{out / "y.txt"});
}

TEST(UnzipHost, TheDefaultAnswersLoseNothing) {
    using B = TUnzipHost::TBoxButtons;
    using A = TUnzipHost::TBoxAnswer;
    TUnzipHost& host = TUnzipHost::Default();
    const auto kind = TUnzipHost::TBoxKind::Confirmation;
    EXPECT_EQ(host.ShowMessageBox(kind, "File Exists Alert", "Replace existing file x?", B::YesNo),
              A::No);
    EXPECT_EQ(host.ShowMessageBox(kind, "Confirm", "Please insert disk 2 of the multi-disk set.",
                                  B::OkCancel),
              A::Cancel);
    EXPECT_EQ(host.ShowMessageBox(TUnzipHost::TBoxKind::Error, "Zip Error",
                                  "Unknown Compression Method", B::Ok),
              A::Ok);
}

TEST_F(Entry, ThePromptTextHasNoLengthLimit) {
    const std::string longName = std::string(240, 'n') + ".txt";
    auto zip = Open({{longName, "data"}});
    WriteWholeFile(out_ + "\\" + longName, "old");
    platform::ForceDirs(out_);
    WriteWholeFile(out_ + "\\" + longName, "old");
    host_.answers = {TUnzipHost::TBoxAnswer::No};
    EXPECT_EQ(zip->UnZip(), 0);
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Replace existing file " + longName + "?");
}

TEST_F(Entry, TargetPathsFollowRecreateDirsAndRootDir) {
    struct Case {
        const char* stored;
        bool recreate;
        const char* root;
        const char* expected; // below the destination
    };
    const Case cases[] = {
        {"DATA/sub/x.txt", true, "data\\", "sub\\x.txt"},
        {"DATA/sub/x.txt", false, "data\\", "x.txt"},
        {"DATA/sub/x.txt", true, "", "DATA\\sub\\x.txt"},
        {"/abs/x.txt", true, "", "abs\\x.txt"},
        {"D:/abs/x.txt", true, "", "abs\\x.txt"},
        {"D:rel.txt", true, "", "rel.txt"},
        {"//server/share/x.txt", true, "", "server\\share\\x.txt"},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put("t.zip", BuildZip({{c.stored, "x"}}).bytes));
        zip.SetDestDir(out.Path() + "\\");
        zip.SetRootDir(c.root);
        zip.RecreateDirs = c.recreate;
        zip.DoAll = true;
        EXPECT_EQ(zip.UnZip(), 1) << c.stored;
        EXPECT_EQ(FilesBelow(out.Path()), std::vector<std::string>{c.expected}) << c.stored;
        EXPECT_EQ(log.ended, std::vector<std::string>{out / c.expected}) << c.stored;
    }
}

TEST_F(Entry, WithoutADestinationMembersGoBelowTheCurrentDirectory) {
    const std::string archive =
        Put("c.zip", BuildZip({{"/abs/x.txt", "1"}, {"C:/y.txt", "2"}, {"z.txt", "3"}}).bytes);
    ScratchDir work;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(NativePath(work.Path()));
    TZipExtractor zip(&host_);
    zip.SetZipName(archive);
    zip.DoAll = true;
    zip.RecreateDirs = true;
    const int result = zip.UnZip();
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(FilesBelow(work.Path()), (std::vector<std::string>{"abs\\x.txt", "y.txt", "z.txt"}));
}

TEST_F(Entry, DirectoryEntriesAreCreatedOnlyWithRecreateDirs) {
    for (bool recreate : {true, false}) {
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put("d.zip", BuildZip({{"empty/dir/", ""}}).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.RecreateDirs = recreate;
        EXPECT_EQ(zip.UnZip(), recreate ? 1 : 0);
        EXPECT_EQ(platform::DirExists(out / "empty\\dir"), recreate);
        EXPECT_EQ(log.started, recreate ? std::vector<std::string>{out / "empty\\dir\\"}
                                        : std::vector<std::string>{});
        EXPECT_TRUE(log.ended.empty());
    }
}

TEST_F(Entry, UnsafeNamesAreRefusedAndNothingIsWritten) {
    const char* names[] = {"../x.txt", "a/../../x.txt", "CON",         "dir/nul.txt",
                           "LPT1.log", "a.txt:ads",     "COM9.tar.gz", "tab\tname.txt"};
    for (bool recreate : {true, false}) {
        for (const char* name : names) {
            ScratchDir base;
            const std::string out = base / "out";
            TZipExtractor zip(&host_);
            EventLog log;
            log.Attach(zip);
            zip.SetZipName(Put("u.zip", BuildZip({{name, "evil"}, {"ok.txt", "good"}}).bytes));
            zip.SetDestDir(out);
            zip.DoAll = true;
            zip.RecreateDirs = recreate;
            EXPECT_EQ(zip.UnZip(), 1) << name;
            ASSERT_EQ(log.skipped.size(), 1u) << name;
            EXPECT_EQ(log.skipped[0].reason, TSkipReason::srFileOpenError);
            EXPECT_EQ(log.skipped[0].index, 0);
            EXPECT_EQ(FilesBelow(base.Path()), std::vector<std::string>{"out\\ok.txt"}) << name;
        }
    }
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

TEST_F(Entry, AnOutputFileThatCannotBeCreatedEndsTheRunNamingIt) {
    // Unlike a refused name (srFileOpenError), the file system is at fault,
    // not the archive: the run ends with the file's path and the system's
    // reason, and the members before it stay written.
    struct Case {
        const char* title;
        bool directory; // else a read-only file
        int systemError;
    };
#ifdef _WIN32
    const Case cases[] = {{"a folder of its name", true, ERROR_ACCESS_DENIED},
                          {"a read-only file of its name", false, ERROR_ACCESS_DENIED}};
#else
    const Case cases[] = {{"a folder of its name", true, EISDIR},
                          {"a read-only file of its name", false, EACCES}};
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScratchDir out;
        const std::string blocked = out / "sub\\b.txt";
        if (c.directory) {
            ASSERT_TRUE(platform::ForceDirs(blocked));
        } else {
            ASSERT_TRUE(platform::ForceDirs(out / "sub"));
            WriteWholeFile(blocked, "there before");
            ASSERT_TRUE(platform::SetFileAttrs(blocked, platform::kAttrReadOnly));
        }
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put(
            "w.zip", BuildZip({{"a.txt", "aaa"}, {"sub/b.txt", "bbb"}, {"c.txt", "ccc"}}).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.OverwriteMode = TUZOverwriteMode::Always;
        try {
            zip.UnZip();
            ADD_FAILURE() << "no error";
        } catch (const EOutputFileError& error) {
            EXPECT_EQ(error.Path(), blocked);
            EXPECT_EQ(error.SystemReason(), SystemTextOf(c.systemError));
            // The message other callers (zipextract) have always shown.
            EXPECT_EQ(
                std::string(error.what())
                    .rfind("Cannot create file \"" + platform::DisplayPath(blocked) + "\"", 0),
                0u)
                << error.what();
        }
        EXPECT_EQ(log.ended, std::vector<std::string>{out / "a.txt"});
        EXPECT_TRUE(log.skipped.empty());
        EXPECT_FALSE(PathExists(out / "c.txt"));
        platform::SetFileAttrs(blocked, 0);
    }
}

#ifdef __linux__
TEST_F(Entry, AFullDiskEndsTheRunWithTheSystemsReason) {
    // /dev/full takes no byte, as a full disk: a small member fails when its
    // last block is flushed, a large one at its first block.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    for (const std::size_t size : {std::size_t{3}, std::size_t{40000}}) {
        SCOPED_TRACE(size);
        TZipExtractor zip(&host_);
        zip.SetZipName(Put("full.zip", BuildZip({{"full", std::string(size, 'x')}}).bytes));
        zip.SetDestDir("\\dev");
        zip.DoAll = true;
        zip.OverwriteMode = TUZOverwriteMode::Always;
        try {
            zip.UnZip();
            ADD_FAILURE() << "no error";
        } catch (const EOutputFileError& error) {
            EXPECT_EQ(error.Path(), "\\dev\\full");
            EXPECT_EQ(error.SystemReason(), SystemTextOf(ENOSPC));
            EXPECT_EQ(std::string(error.what()), "Cannot write /dev/full");
        }
    }
}
#endif

TEST_F(Entry, EncryptedMembersNeedTheRightPassword) {
    const std::string archive = FixturePath("encrypted/deflate-pw-12345678.zip");
    struct Case {
        const char* what;
        std::string password;
        std::vector<std::string> answers; // successive answers of OnBadPassword; none: no handler
        int result;
        int asked;
        bool skipped;
    };
    const Case cases[] = {
        {"right", "12345678", {}, 2, 0, false},
        {"wrong, no handler", "wrong", {}, 1, 0, true},
        {"wrong, then corrected", "wrong", {"still wrong", "12345678"}, 2, 2, false},
        {"wrong, handler gives up", "wrong", {"wrong"}, 1, 1, true},
        {"empty", "", {}, 1, 0, true},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        TZipExtractor zip(&host_);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(archive);
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.Password = c.password;
        int asked = 0;
        if (!c.answers.empty()) {
            zip.OnBadPassword = [&](TZipExtractor&, int index, std::string& password) {
                EXPECT_EQ(index, 1);
                EXPECT_EQ(password, zip.Password);
                password = c.answers[std::min<std::size_t>(asked, c.answers.size() - 1)];
                ++asked;
            };
        }
        EXPECT_EQ(zip.UnZip(), c.result) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(PathExists(out / "Folder\\File.txt"), !c.skipped) << c.what;
        if (c.skipped) {
            ASSERT_EQ(log.skipped.size(), 1u) << c.what;
            EXPECT_EQ(log.skipped[0].reason, TSkipReason::srBadPassword);
            EXPECT_EQ(log.skipped[0].name, "Folder\\File.txt");
        } else {
            EXPECT_EQ(Crc32Of(ReadWholeFile(out / "Folder\\File.txt")), 0x0aec8a95u) << c.what;
            EXPECT_EQ(zip.Password, "12345678");
        }
    }
}

TEST_F(Entry, ACorruptEncryptedMemberIsTreatedAsABadPassword) {
    std::string bytes = ReadWholeFile(FixturePath("encrypted/deflate-pw-12345678.zip"));
    // The second member's data: local header at 37, 30 bytes, name
    // "Folder/File.txt", no extra field; flip a byte behind the 12-byte
    // encryption header.
    const std::size_t data = 37 + 30 + 15 + 12;
    bytes[data + 3] = static_cast<char>(bytes[data + 3] ^ 0x5A);
    TZipExtractor zip(&host_);
    EventLog log;
    log.Attach(zip);
    zip.SetZipName(Put("corrupt.zip", bytes));
    zip.SetDestDir(out_);
    zip.DoAll = true;
    zip.Password = "12345678";
    int asked = 0;
    zip.OnBadPassword = [&](TZipExtractor&, int, std::string&) { ++asked; };
    EXPECT_EQ(zip.UnZip(), 0);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(log.skipped.size(), 1u);
    EXPECT_EQ(log.skipped[0].reason, TSkipReason::srBadPassword);
    EXPECT_TRUE(log.badCrc.empty());
    EXPECT_FALSE(PathExists(out_ + "\\File.txt"));
}

TEST_F(Entry, VerdictsOnDamagedOrUnknownData) {
    const std::string text(1000, 't');
    ZipMember unknown{"m9.bin", text, 9, std::string(50, 'j')};
    ZipMember unknownEmpty{"m7.bin", "", 7, std::string()};
    ZipMember unknownClaimingZeroCrc{"z.bin", text, 9, std::string(50, 'j')};
    unknownClaimingZeroCrc.crc = 0;
    ZipMember cutDeflate{"cut.bin", text, 8, DeflateStored(text, false)};
    ZipMember badCrc{"crc.bin", text};
    badCrc.crc = 12345;
    ZipMember tooBig{"big.bin", text};
    tooBig.uncompressedSize = 600;
    ZipMember tooBigDeflated{"bigd.bin", text, 8, DeflateStored(text)};
    tooBigDeflated.uncompressedSize = 600;
    ZipMember empty{"empty.bin", ""};
    struct Case {
        const char* what;
        ZipMember member;
        bool accepted;
        int boxes;
    };
    const Case cases[] = {
        {"unknown method", unknown, false, 1},
        {"unknown method, empty with CRC 0", unknownEmpty, true, 1},
        {"unknown method, CRC 0 but not empty", unknownClaimingZeroCrc, false, 1},
        {"deflate ending before its final block", cutDeflate, false, 0},
        {"stored with a wrong CRC", badCrc, false, 0},
        {"stored, larger than its size", tooBig, false, 0},
        {"deflated, larger than its size", tooBigDeflated, false, 0},
        {"empty", empty, true, 0},
    };
    for (const Case& c : cases) {
        ScratchDir out;
        ScriptedHost host;
        TZipExtractor zip(&host);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put("v.zip", BuildZip({c.member}).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        EXPECT_EQ(zip.UnZip(), c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(log.ended.size(), c.accepted ? 1u : 0u) << c.what;
        EXPECT_EQ(log.badCrc.size(), c.accepted ? 0u : 1u) << c.what;
        EXPECT_EQ(PathExists(out / c.member.name), c.accepted) << c.what;
        ASSERT_EQ(static_cast<int>(host.boxes.size()), c.boxes) << c.what;
        if (c.boxes != 0) {
            EXPECT_EQ(host.boxes[0].caption, "Zip Error");
            EXPECT_EQ(host.boxes[0].text, "Unknown Compression Method");
        }
    }
}

TEST_F(Entry, ABadCrcReportsBothValues) {
    ZipMember m{"x.bin", "payload"};
    m.crc = 0xDEADBEEF;
    auto zip = Open({m});
    EXPECT_EQ(zip->UnZip(), 0);
    ASSERT_EQ(log_.badCrc.size(), 1u);
    EXPECT_EQ(log_.badCrc[0].calculated, Crc32Of("payload"));
    EXPECT_EQ(log_.badCrc[0].stored, 0xDEADBEEFu);
    EXPECT_EQ(log_.badCrc[0].index, 0);
}

TEST_F(Entry, TruncatedArchives) {
    // The member claims more data than the archive holds: the read runs into
    // the central directory and then the end of the file.
    const std::string text(1000, 'q');
    ZipMember deflated{"d.bin", std::string(60000, 'd'), 8,
                       DeflateStored(text, true).substr(0, 5) + text};
    deflated.compressedSize = 60005;
    ZipMember stored{"s.bin", std::string(50000, 's'), 0, std::string(10, 's')};
    stored.compressedSize = 50000;
    {
        auto zip = Open({deflated});
        try {
            zip->UnZip();
            ADD_FAILURE();
        } catch (const EFatalUnzipError& error) {
            EXPECT_STREQ(error.what(), "Premature end of file reached");
        }
    }
    {
        EventLog log;
        TZipExtractor zip(&host_);
        log.Attach(zip);
        zip.SetZipName(Put("s.zip", BuildZip({stored}).bytes));
        zip.SetDestDir(dir_ / "s");
        zip.DoAll = true;
        EXPECT_EQ(zip.UnZip(), 0);
        EXPECT_EQ(log.badCrc.size(), 1u);
        EXPECT_FALSE(PathExists(dir_ / "s\\s.bin"));
    }
}

TEST_F(Entry, SkipFromOnStartUnZipLeavesAnEmptyFile) {
    auto zip = Open({{"a.txt", "aaa"}, {"b.txt", "bbb"}});
    zip->OnStartUnZip = [](TZipExtractor&, int index, const std::string&, bool& skip) {
        skip = index == 0;
    };
    EXPECT_EQ(zip->UnZip(), 2);
    EXPECT_EQ(ReadWholeFile(out_ + "\\a.txt"), "");
    EXPECT_TRUE(PathExists(out_ + "\\a.txt"));
    EXPECT_EQ(ReadWholeFile(out_ + "\\b.txt"), "bbb");
    EXPECT_EQ(log_.ended, std::vector<std::string>{out_ + "\\b.txt"});
}

TEST_F(Entry, TimeAndAttributes) {
    const std::uint32_t stamp = DosTime(2003, 4, 5, 6, 7, 8);
    struct Case {
        std::uint32_t external;
        bool retain;
        bool readOnly;
    };
    const Case cases[] = {
        {0x00000021, true, true},  {0x81240001, true, true}, // Unix permissions in the upper half
        {0x81A40020, true, false}, {0x00000021, false, false},
        {0x00000037, true, true}, // directory and hidden/system bits
    };
    for (const Case& c : cases) {
        ScratchDir out;
        ZipMember m{"f.txt", "text"};
        m.dosTime = stamp;
        m.externalAttributes = c.external;
        TZipExtractor zip(&host_);
        zip.SetZipName(Put("a.zip", BuildZip({m}).bytes));
        zip.SetDestDir(out.Path());
        zip.DoAll = true;
        zip.RetainAttributes = c.retain;
        EXPECT_EQ(zip.UnZip(), 1);
        const std::string file = out / "f.txt";
        // The stored time also for a member that ends up read-only.
        EXPECT_EQ(platform::FileDosDateTime(file), stamp) << std::hex << c.external;
        const auto attrs = platform::GetFileAttrs(file);
        ASSERT_TRUE(attrs.has_value());
        EXPECT_EQ((*attrs & platform::kAttrReadOnly) != 0, c.readOnly) << std::hex << c.external;
        EXPECT_EQ(*attrs & platform::kAttrDirectory, 0u);
#ifdef _WIN32
        // Windows itself marks written files for archiving.
        const std::uint32_t kept =
            platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem;
        EXPECT_EQ(*attrs & kept, c.retain ? c.external & kept : 0u) << std::hex << c.external;
#endif
    }
}

TEST_F(Entry, ARejectedReadOnlyMemberIsDeletedAllTheSame) {
    ZipMember m{"ro.txt", "text"};
    m.externalAttributes = 0x21;
    m.crc = 1;
    auto zip = Open({m});
    EXPECT_EQ(zip->UnZip(), 0);
    EXPECT_FALSE(PathExists(out_ + "\\ro.txt"));
}

} // namespace

TEST_F(Entry, TestingDecodesAndJudgesEveryMemberWithoutWritingAnything) {
    const std::string text(40000, 'x');
    ZipMember badCrc{"sub/crc.bin", text};
    badCrc.crc = 12345;
    ZipMember tooBig{"big.bin", text, 8, DeflateStored(text)};
    tooBig.uncompressedSize = 600;
    const std::vector<ZipMember> members = {
        {"dir/", ""}, {"sub/a.txt", text}, {"d.bin", text, 8, DeflateStored(text)}, badCrc, tooBig,
    };
    Put("old.txt", "there before");
    for (const bool recreateDirs : {false, true}) {
        SCOPED_TRACE(recreateDirs);
        ScriptedHost host;
        TZipExtractor zip(&host);
        EventLog log;
        log.Attach(zip);
        zip.SetZipName(Put("t.zip", BuildZip(members).bytes));
        zip.SetDestDir(out_);
        zip.DoAll = true;
        zip.RecreateDirs = recreateDirs;
        zip.OverwriteMode = TUZOverwriteMode::Prompt;
        zip.TestOnly = true;
        zip.UnZip();
        EXPECT_EQ(log.endedIndex.size(), 2u);
        EXPECT_EQ(log.badCrc.size(), 2u);
        EXPECT_TRUE(host.boxes.empty()); // nothing to overwrite, nothing to ask
        EXPECT_FALSE(PathExists(out_));
        EXPECT_EQ(ReadWholeFile(dir_ / "old.txt"), "there before");
    }
}
