// Every input mkdist must refuse: the message names the culprit, the status is
// 1, and OUT_DIR is as it was (an earlier build in it untouched; a folder the
// run created itself gone again).
#include "MkdistTestSupport.h"
#include "platform/ScratchDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace mkdist_testing;

std::string S(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

struct Paths {
    fs::path base;    // the scratch folder
    fs::path product; // holds one good file unless a case says otherwise
    fs::path out;
    fs::path setup;       // a good setup.exe
    fs::path uninstaller; // a good dravelko.exe
    std::vector<std::string> options;
};

struct BadCase {
    const char* what;
    // Spoils the inputs; returns the message after "mkdist: error: ".
    std::function<std::string(Paths&)> spoil;
};

constexpr const char* kStagingReason =
    "the installer takes this name for its staging folder: it extracts the archive into TEMP (or "
    "the first free of TEMP.1, TEMP.2, ...) below the target and deletes that folder at the end; "
    "rename it";

std::vector<BadCase> Cases() {
    return {
        {"a name CP1251 cannot hold",
         [](Paths& p) {
             const fs::path file = p.product / fs::path(u8"docs/日本.txt");
             WriteWholeFile(file, "x");
             return Arg(file) + ": its name holds '" + S(u8"日") +
                    "', which code page 1251 cannot represent";
         }},
        {"a name code page 866 cannot hold",
         [](Paths& p) {
             const fs::path file = p.product / fs::path(u8"a—b.txt");
             WriteWholeFile(file, "x");
             return Arg(file) + ": its name holds '" + S(u8"—") +
                    "', which the installer's code page 866 cannot store";
         }},
        {"a file of 4 GB",
         [](Paths& p) {
             // Sparse: no disk space is taken, and nothing reads it.
             const fs::path file = p.product / "huge.bin";
             WriteWholeFile(file, "");
             fs::resize_file(file, std::uint64_t{1} << 32);
             return Arg(file) + ": a file of 4 GB or more, which a zip archive cannot hold";
         }},
        {"a top-level folder TEMP, the installer's staging folder",
         [](Paths& p) {
             WriteWholeFile(p.product / "TEMP" / "keep.txt", "x");
             return Arg(p.product / "TEMP") + ": " + kStagingReason;
         }},
        {"a top-level file named like a later staging folder",
         [](Paths& p) {
             WriteWholeFile(p.product / "temp.12", "x");
             return Arg(p.product / "temp.12") + ": " + kStagingReason;
         }},
        {"a top-level file UNINST",
         [](Paths& p) {
             WriteWholeFile(p.product / "Uninst", "x");
             return Arg(p.product / "Uninst") +
                    ": the installer keeps its own folder UNINST below the target, for the "
                    "uninstallation log and the uninstaller's shortcut; rename it";
         }},
        {"a system file whose name is longer than the installer takes",
         [](Paths& p) {
             const fs::path file = p.product / "SYSTEM" / "sub" / (std::string(197, 'a') + ".dll");
             WriteWholeFile(file, "x");
             return Arg(file) + ": its name below SYSTEM has 205 characters; the installer puts "
                                "at most 200 into the system directory and refuses longer ones";
         }},
        {"an empty product folder",
         [](Paths& p) {
             fs::remove_all(p.product);
             fs::create_directories(p.product / "only" / "folders");
             return "the product folder " + Arg(p.product) + " holds no files";
         }},
        {"a missing product folder",
         [](Paths& p) {
             fs::remove_all(p.product);
             return "the product folder " + Arg(p.product) + " does not exist";
         }},
        {"a product folder that is a file",
         [](Paths& p) {
             fs::remove_all(p.product);
             WriteWholeFile(p.product, "x");
             return Arg(p.product) + " is not a folder";
         }},
        {"a file that cannot be read (a link to nowhere)",
         [](Paths& p) {
             const fs::path link = p.product / "broken.dll";
             fs::create_symlink(p.base / "nowhere", link);
             return "cannot read " + Arg(link) + ": No such file or directory";
         }},
        {"two names Windows takes for one",
         [](Paths& p) {
             WriteWholeFile(p.product / "Docs" / "Read.me", "1");
             WriteWholeFile(p.product / "docs" / "READ.ME", "2");
             return Arg(p.product / "docs" / "READ.ME") + " and " +
                    Arg(p.product / "Docs" / "Read.me") +
                    " differ only in letter case; on Windows they would be one file";
         }},
        {"a link to a folder",
         [](Paths& p) {
             fs::create_directories(p.base / "elsewhere");
             fs::create_directory_symlink(p.base / "elsewhere", p.product / "linked");
             return Arg(p.product / "linked") +
                    ": a symbolic link to a folder, which mkdist does not follow (copy the "
                    "folder in instead)";
         }},
        {"a pipe",
         [](Paths& p) {
             const fs::path fifo = p.product / "pipe";
             mkfifo(fifo.c_str(), 0600);
             return Arg(fifo) + ": neither a file nor a folder (a device, pipe or socket)";
         }},
        {"an output folder inside the product folder",
         [](Paths& p) {
             p.out = p.product / "dist";
             return "the output folder " + Arg(p.out) + " lies inside the product folder " +
                    Arg(p.product);
         }},
        {"a setup.exe that is no Windows program",
         [](Paths& p) {
             WriteWholeFile(p.setup, "#!/bin/sh\n");
             return Arg(p.setup) + " is not a Windows program";
         }},
        {"a missing setup.exe",
         [](Paths& p) {
             fs::remove(p.setup);
             return "cannot read " + Arg(p.setup) + ": No such file or directory";
         }},
        {"an uninstaller that is no Windows program",
         [](Paths& p) {
             WriteWholeFile(p.uninstaller, "#!/bin/sh\n");
             return Arg(p.uninstaller) + " is not a Windows program";
         }},
        {"a missing uninstaller",
         [](Paths& p) {
             fs::remove(p.uninstaller);
             return "cannot read " + Arg(p.uninstaller) + ": No such file or directory";
         }},
        {"a folder where the uninstaller goes",
         [](Paths& p) {
             WriteWholeFile(p.product / "System" / "DRAVELKO.EXE" / "inside.txt", "x");
             return Arg(p.product / "System" / "DRAVELKO.EXE") +
                    ": a folder where the distribution puts the uninstaller; rename it, or "
                    "leave the uninstaller out with --no-uninstaller";
         }},
        {"a top-level file where the uninstaller's folder goes",
         [](Paths& p) {
             WriteWholeFile(p.product / "system", "x");
             return Arg(p.product / "system") +
                    ": a file where the distribution puts the folder of the uninstaller, "
                    "SYSTEM; rename it, or leave the uninstaller out with --no-uninstaller";
         }},
        {"a readme that CP1251 cannot hold",
         [](Paths& p) {
             const fs::path readme = p.base / "readme.md";
             WriteWholeFile(readme, S(u8"Описание\nсмайлик 😀\n"));
             p.options = {"--readme", Arg(readme)};
             return Arg(readme) + ": line 2 holds a character that code page 1251 cannot "
                                  "represent";
         }},
        {"a missing licence",
         [](Paths& p) {
             p.options = {"--license", Arg(p.base / "none.txt")};
             return "cannot read " + Arg(p.base / "none.txt") + ": No such file or directory";
         }},
    };
}

// An earlier build in OUT_DIR, which a failed one must leave alone: also the
// readme a successful build without --readme would take away.
void EarlierBuild(const fs::path& out) {
    WriteWholeFile(out / "setup.dat", "earlier archive");
    WriteWholeFile(out / "readme.txt", "earlier readme");
    WriteWholeFile(out / "notes.txt", "kept");
}

TEST(MkdistBadInput, EachIsNamedWithStatusOneAndLeavesOutDirAsItWas) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        for (const bool outExists : {true, false}) {
            SCOPED_TRACE(outExists ? "OUT_DIR holds an earlier build" : "OUT_DIR is new");
            testing_support::ScratchDir scratch;
            Paths p;
            p.base = testing_support::NativePath(scratch.Path());
            p.product = p.base / "product";
            p.out = p.base / "new" / "dist";
            p.setup = p.base / "setup.exe";
            p.uninstaller = p.base / "dravelko.exe";
            WriteWholeFile(p.product / "good.txt", "good");
            WriteWholeFile(p.setup, FakeSetupExe());
            WriteWholeFile(p.uninstaller, FakeUninstaller());
            const std::string message = c.spoil(p);
            if (outExists) {
                EarlierBuild(p.out);
            }
            std::vector<std::string> args = p.options;
            args.insert(args.end(), {"--setup", Arg(p.setup), "--uninstaller", Arg(p.uninstaller),
                                     Arg(p.product), Arg(p.out)});

            const RunResult run = RunTool(args, "unused");
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "mkdist: error: " + message + "\n");
            EXPECT_EQ(run.out, "");
            if (outExists) {
                EXPECT_EQ(EntriesBelow(p.out),
                          (std::vector<std::string>{"notes.txt", "readme.txt", "setup.dat"}));
                EXPECT_EQ(ReadWholeFile(p.out / "setup.dat"), "earlier archive");
            } else if (!p.out.string().starts_with(p.product.string())) {
                EXPECT_FALSE(fs::exists(p.base / "new"));
            }
        }
    }
}

TEST(MkdistBadInput, AFileWithoutReadPermissionIsNamed) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    const fs::path locked = base / "product" / "locked.txt";
    WriteWholeFile(locked, "secret");
    fs::permissions(locked, fs::perms::none);
    WriteWholeFile(base / "setup.exe", FakeSetupExe());
    const RunResult run = RunTool({"--setup", Arg(base / "setup.exe"), "--no-uninstaller",
                                   Arg(base / "product"), Arg(base / "out")},
                                  "unused");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mkdist: error: cannot read " + Arg(locked) + ": Permission denied\n");
    EXPECT_FALSE(fs::exists(base / "out"));
}

TEST(MkdistBadInput, TheShippedSetupNotBuiltYetSaysHowToGetIt) {
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    WriteWholeFile(base / "product" / "a.txt", "a");
    const std::string missing = Arg(base / "build" / "setup.exe");
    const std::vector<std::string> args = {"--no-uninstaller", Arg(base / "product"),
                                           Arg(base / "out")};
    const RunResult run = RunTool(args, missing);
    EXPECT_EQ(run.status, 1);
    // The preset that builds the file mkdist looks for: the shipped build.
    EXPECT_EQ(run.err, "mkdist: error: the shipped setup.exe is not built yet (" + missing +
                           "): build it with 'cmake --preset win32-release && cmake --build "
                           "--preset win32-release', or name one with --setup\n");

    // Once it is there, it is the one copied.
    WriteWholeFile(base / "build" / "setup.exe", FakeSetupExe());
    EXPECT_EQ(RunTool(args, missing).status, 0);
    EXPECT_EQ(ReadWholeFile(base / "out" / "setup.exe"), FakeSetupExe());
}

TEST(MkdistBadInput, TheShippedUninstallerNotBuiltYetSaysHowToGetItOrLeaveItOut) {
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    WriteWholeFile(base / "product" / "a.txt", "a");
    WriteWholeFile(base / "setup.exe", FakeSetupExe());
    const std::string missing = Arg(base / "build" / "dravelko.exe");
    const std::vector<std::string> args = {"--setup", Arg(base / "setup.exe"),
                                           Arg(base / "product"), Arg(base / "out")};
    const RunResult run = RunTool(args, "unused", 0, missing);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mkdist: error: the shipped dravelko.exe is not built yet (" + missing +
                           "): build it with 'cmake --preset win32-release && cmake --build "
                           "--preset win32-release', or name one with --uninstaller or leave it "
                           "out with --no-uninstaller\n");
    EXPECT_FALSE(fs::exists(base / "out"));

    WriteWholeFile(base / "build" / "dravelko.exe", FakeUninstaller());
    EXPECT_EQ(RunTool(args, "unused", 0, missing).status, 0);
}

} // namespace
