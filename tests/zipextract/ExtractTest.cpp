// "zipextract test" and "zipextract extract" on fixtures: exit status, what
// lands on disk, and what the user is told.
#include "TestConsole.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace zipextract_testing;
using testing_support::Cp1251;
using testing_support::NativePath;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

TEST(TestCommand, EveryGeneratedFixtureTestsClean) {
    const fs::path dir = NativePath(FixturePath("generated"));
    int archives = 0;
    for (const auto& item : fs::directory_iterator(dir)) {
        if (item.path().extension() != ".zip") {
            continue;
        }
        ++archives;
        const std::u8string u8 = item.path().u8string();
        const auto result =
            RunTool({"test", platform::Utf8ToCp1251(std::string(u8.begin(), u8.end()))});
        EXPECT_EQ(result.status, 0) << item.path() << "\n" << result.err;
        EXPECT_EQ(result.err, "") << item.path();
    }
    EXPECT_GT(archives, 50);
}

// Points the system's temporary folder at another directory while it lives.
class TempFolderOverride {
public:
    explicit TempFolderOverride(const fs::path& folder) {
        if (const char* old = std::getenv(kVariable)) {
            old_ = old;
        }
        Set(folder.string().c_str());
    }
    ~TempFolderOverride() { Set(old_ ? old_->c_str() : ""); }
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "TMP";
    static void Set(const char* value) {
        _putenv_s(kVariable, value);
    }
#else
    static constexpr const char* kVariable = "TMPDIR";
    static void Set(const char* value) {
        if (*value) {
            setenv(kVariable, value, 1);
        } else {
            unsetenv(kVariable);
        }
    }
#endif
    std::optional<std::string> old_;
};

TEST(TestCommand, ReportsEachMemberAndLeavesNoTemporaryFiles) {
    ScratchDir temp;
    RunResult result;
    {
        TempFolderOverride redirect(NativePath(temp.Path()));
        result = RunTool({"test", FixturePath("generated/reduce3-multi.zip")});
    }
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "OK  english.txt\n"
                          "OK  multi\\empty.bin\n"
                          "OK  multi\\onebyte.txt\n"
                          "OK  multi\\text\\repetitive.txt\n"
                          "OK  multi\\bin\\dle90.bin\n"
                          "OK  multi\\bin\\random.bin\n"
                          "Tested 6 members: 6 OK\n");
    EXPECT_TRUE(fs::is_empty(NativePath(temp.Path())));
}

TEST(TestCommand, UnsupportedMethodFailsEachMemberByName) {
    const auto result = RunTool({"test", FixturePath("layout/deflate64-unsupported.zip")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zipextract: exe\\test.exe: unsupported compression method 9"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("zipextract: " + Cp1251(u8"тест.txt") + ": unsupported"),
              std::string::npos);
    EXPECT_NE(result.out.find("Tested 3 members: 0 OK, 3 failed"), std::string::npos) << result.out;
}

TEST(TestCommand, EncryptedMembersNeedTheRightPassword) {
    const std::string archive = FixturePath("encrypted/deflate-pw-12345678.zip");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"test", "-p", "12345678", archive}, 0, ""},
        {{"test", "-p", "1234567", archive}, 1, "zipextract: Folder\\File.txt: wrong password"},
        {{"test", archive}, 1, "zipextract: Folder\\File.txt: wrong password"},
    };
    for (const auto& c : cases) {
        const auto result = RunTool(c.args);
        EXPECT_EQ(result.status, c.status) << c.args.size() << " arguments";
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << c.args.size() << " arguments";
    }
}

TEST(Extract, WritesTheTreeWithTheStoredContents) {
    ScratchDir out;
    const auto result =
        RunTool({"extract", "-d", out.Path(), FixturePath("generated/implode-8k-3t-multi.zip")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const fs::path inputs = NativePath(FixturePath("generated/inputs"));
    const auto files = FilesBelow(NativePath(out.Path()));
    EXPECT_EQ(NamesOf(files),
              (std::vector<std::string>{"english.txt", "multi/bin/dle90.bin",
                                        "multi/bin/random.bin", "multi/empty.bin",
                                        "multi/onebyte.txt", "multi/text/repetitive.txt"}));
    for (const auto& [name, bytes] : files) {
        const std::string base = fs::path(name).filename().string();
        EXPECT_EQ(bytes, ReadWholeFile(inputs / base)) << name;
    }
    EXPECT_EQ(result.out, "Extracted 6 members (500457 bytes) to " + out.Path() + "\n");
}

TEST(Extract, DestinationIsCreatedWithItsParents) {
    ScratchDir scratch;
    const std::string dest = scratch / "a\\b\\c";
    const auto result = RunTool({"extract", "-d", dest, FixturePath("legacy/shrink-small.zip")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FilesBelow(NativePath(dest)).size(), 1u);
}

TEST(Extract, MasksSelectMembersAndAMaskThatMatchesNothingIsAnError) {
    ScratchDir out;
    const std::string archive = FixturePath("generated/shrink-multi.zip");
    const auto some = RunTool({"extract", "-d", out.Path(), archive, "multi/BIN/*", "*.TXT"});
    EXPECT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(
        NamesOf(FilesBelow(NativePath(out.Path()))),
        (std::vector<std::string>{"english.txt", "multi/bin/dle90.bin", "multi/bin/random.bin",
                                  "multi/onebyte.txt", "multi/text/repetitive.txt"}));

    ScratchDir out2;
    const auto none = RunTool({"extract", "-d", out2.Path(), archive, "*.bin", "*.doc"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no member matches '*.doc'"), std::string::npos) << none.err;
    EXPECT_EQ(FilesBelow(NativePath(out2.Path())).size(), 3u);
}

TEST(Extract, FlatAndRootDecideWhereMembersGo) {
    const std::string archive = FixturePath("generated/shrink-multi.zip");
    ScratchDir flat;
    EXPECT_EQ(RunTool({"extract", "--flat", "-d", flat.Path(), archive, "multi/*"}).status, 0);
    EXPECT_EQ(NamesOf(FilesBelow(NativePath(flat.Path()))),
              (std::vector<std::string>{"dle90.bin", "empty.bin", "onebyte.txt", "random.bin",
                                        "repetitive.txt"}));
    ScratchDir rooted;
    EXPECT_EQ(
        RunTool({"extract", "--root", "MULTI", "-d", rooted.Path(), archive, "multi/*"}).status, 0);
    EXPECT_EQ(NamesOf(FilesBelow(NativePath(rooted.Path()))),
              (std::vector<std::string>{"bin/dle90.bin", "bin/random.bin", "empty.bin",
                                        "onebyte.txt", "text/repetitive.txt"}));
}

TEST(Extract, TraversalNamesAreSkippedAndNothingLandsOutside) {
    ScratchDir scratch;
    const std::string dest = scratch / "deep\\er\\out";
    const auto result =
        RunTool({"extract", "-d", dest, FixturePath("hostile/dotdot-traversal.zip")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Temp\\evil.txt: unsafe name"), std::string::npos) << result.err;
    EXPECT_EQ(NamesOf(FilesBelow(NativePath(scratch.Path()))),
              (std::vector<std::string>{"deep/er/out/good.txt"}));
    const fs::path root = NativePath(scratch.Path()).root_path();
    EXPECT_FALSE(fs::exists(root / "Temp" / "evil.txt"));
    EXPECT_NE(result.out.find("Extracted 1 of 2 members"), std::string::npos) << result.out;
}

TEST(Extract, DamagedArchivesExitWithTwo) {
    ScratchDir scratch;
    const std::string original =
        ReadWholeFile(NativePath(FixturePath("generated/implode-4k-3t-english.zip")));

    // Cut in the middle: no end record.
    const std::string truncated = scratch / "truncated.zip";
    WriteWholeFile(NativePath(truncated), original.substr(0, original.size() / 2));

    // The directory promises more compressed bytes than the file holds.
    std::string inflated = original;
    const std::size_t central = inflated.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    inflated[central + 22] = '\x10'; // compressed size + 1 MB
    const std::string overlong = scratch / "overlong.zip";
    WriteWholeFile(NativePath(overlong), inflated);

    const struct {
        std::string archive;
        std::string message;
    } cases[] = {
        {truncated, "truncated.zip: Incomplete Zip File"},
        {overlong, "overlong.zip: Premature end of file reached"},
    };
    for (const auto& c : cases) {
        ScratchDir out;
        const auto result = RunTool({"extract", "-d", out.Path(), c.archive});
        EXPECT_EQ(result.status, 2) << c.archive;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// Paths in messages are written as the system writes them, as the user
// typed the archive's.
TEST(Extract, MessagesNameFilesInThePlatformsOwnForm) {
    ScratchDir scratch;
    std::string missing = scratch / "missing.zip";
#ifndef _WIN32
    std::replace(missing.begin(), missing.end(), '\\', '/');
#endif
    const auto result = RunTool({"test", missing});
    EXPECT_EQ(result.status, 2);
    const std::string expected =
        "zipextract: " + missing + ": Cannot open file \"" + missing + "\": ";
    EXPECT_EQ(result.err.rfind(expected, 0), 0u) << result.err;
}

TEST(Extract, OverwriteModesDecideAboutExistingFiles) {
    const std::string archive = FixturePath("legacy/shrink-small.zip");
    ScratchDir probe;
    ASSERT_EQ(RunTool({"extract", "-d", probe.Path(), archive}).status, 0);
    const auto extracted = FilesBelow(NativePath(probe.Path()));
    ASSERT_EQ(extracted.size(), 1u);
    const std::string name = extracted[0].first;

    const struct {
        std::vector<std::string> options;
        bool terminal;
        std::deque<std::string> answers;
        int status;
        bool replaced;
    } cases[] = {
        {{"--overwrite", "always"}, false, {}, 0, true},
        {{"--overwrite", "never"}, false, {}, 1, false},
        // Nobody to ask: the file is kept.
        {{"--overwrite", "prompt"}, false, {}, 1, false},
        {{}, false, {}, 1, false},
        // Asked again until the answer is one of the buttons.
        {{"--overwrite", "prompt"}, true, {"perhaps", " Y "}, 0, true},
        {{"--overwrite", "prompt"}, true, {"n"}, 1, false},
        {{"--overwrite", "prompt"}, true, {}, 1, false},
    };
    for (const auto& c : cases) {
        ScratchDir out;
        const fs::path existing = NativePath(out.Path()) / name;
        WriteWholeFile(existing, "old");
        std::vector<std::string> args{"extract", "-d", out.Path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(archive);
        RecordingConsole console;
        console.stdinTerminal = c.terminal;
        console.input = c.answers;
        const int status = zipextract::RunZipextract(args, console);
        const std::string what =
            (c.options.empty() ? "default" : c.options[1]) + (c.terminal ? " on a terminal" : "");
        EXPECT_EQ(status, c.status) << what;
        EXPECT_EQ(ReadWholeFile(existing) != "old", c.replaced) << what;
        if (!c.replaced) {
            EXPECT_NE(console.err.find(": file exists, kept"), std::string::npos) << what;
        }
        if (c.terminal) {
            EXPECT_NE(console.err.find("Replace existing file"), std::string::npos) << what;
            EXPECT_EQ(console.linesRead, std::max<int>(1, static_cast<int>(c.answers.size())))
                << what;
        }
    }
}

TEST(Extract, EncryptedArchiveWithPassword) {
    ScratchDir out;
    const std::string archive = FixturePath("encrypted/deflate-pw-12345678.zip");
    EXPECT_EQ(RunTool({"extract", "-p", "12345678", "-d", out.Path(), archive}).status, 0);
    EXPECT_EQ(NamesOf(FilesBelow(NativePath(out.Path()))),
              std::vector<std::string>{"Folder/File.txt"});
    ScratchDir wrong;
    const auto result = RunTool({"extract", "-p", "87654321", "-d", wrong.Path(), archive});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(FilesBelow(NativePath(wrong.Path())).empty());
}

TEST(Extract, SplitArchiveFindsItsVolumesUnderInfoZipNames) {
    ScratchDir split;
    ScratchDir single;
    const auto result = RunTool(
        {"extract", "-d", split.Path(), FixturePath("multivolume/split_zip_created_by_zip.zip")});
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(RunTool({"extract", "-d", single.Path(),
                       FixturePath("multivolume/same-content-single-volume.zip")})
                  .status,
              0);
    const auto files = FilesBelow(NativePath(split.Path()));
    EXPECT_GT(files.size(), 100u);
    EXPECT_EQ(files, FilesBelow(NativePath(single.Path())));
}

TEST(Extract, ProgressBarOnlyOnATerminal) {
    const std::string archive = FixturePath("generated/shrink-repetitive.zip");
    for (bool terminal : {false, true}) {
        ScratchDir out;
        RecordingConsole console;
        console.stderrTerminal = terminal;
        EXPECT_EQ(zipextract::RunZipextract({"extract", "-d", out.Path(), archive}, console), 0);
        EXPECT_EQ(console.err.find("100%") != std::string::npos, terminal) << console.err;
        if (terminal) {
            // Wiped before the summary: the last thing on standard error is a
            // carriage return after blanks.
            EXPECT_EQ(console.err.back(), '\r');
        }
    }
}

} // namespace
