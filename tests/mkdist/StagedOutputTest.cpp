// Putting a distribution in place: the files of an earlier build replaced,
// the distribution files this build does not write taken away, anything else
// left alone; a failure at any step leaves OUT_DIR as it was; staging folders
// of runs that did not finish removed once no process uses them.
#include "StagedOutput.h"

#include "MkdistError.h"
#include "MkdistTestSupport.h"
#include "platform/ScratchDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace mkdist_testing;
using mkdist::StagedOutput;

// Every file below a folder with its contents, the staging folders left out.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> contents;
    for (const std::string& entry : EntriesBelow(dir)) {
        if (!entry.starts_with(".mkdist-")) {
            contents[entry] = entry.ends_with('/') ? "" : ReadWholeFile(dir / entry);
        }
    }
    return contents;
}

// An earlier build with its settings and texts and a later volume, in mixed
// letter case, and a file of the distributor's own.
void EarlierBuild(const fs::path& out) {
    for (const char* name : {"setup.exe", "setup.dat", "Setup.INI", "readme.txt", "LICENSE.TXT",
                             "setup.dat2", "notes.txt", "setup.dat.bak"}) {
        WriteWholeFile(out / name, std::string("old ") + name);
    }
}

TEST(MkdistStagedOutput, ReplacesTheEarlierBuildAndTakesAwayWhatThisOneDoesNotWrite) {
    EXPECT_TRUE(StagedOutput::IsDistributionFile("SETUP.DAT12"));
    EXPECT_FALSE(StagedOutput::IsDistributionFile("setup.dat2x"));
    EXPECT_FALSE(StagedOutput::IsDistributionFile("setup.exe.old"));

    testing_support::ScratchDir scratch;
    const fs::path out = testing_support::NativePath(scratch.Path()) / "dist";
    EarlierBuild(out);
    std::vector<std::string> removed;
    {
        StagedOutput output(out);
        WriteWholeFile(output.Stage("setup.exe"), "new setup.exe");
        WriteWholeFile(output.Stage("setup.dat"), "new setup.dat");
        removed = output.Commit();
    }
    EXPECT_EQ(removed,
              (std::vector<std::string>{"LICENSE.TXT", "Setup.INI", "readme.txt", "setup.dat2"}));
    EXPECT_EQ(Contents(out), (std::map<std::string, std::string>{
                                 {"notes.txt", "old notes.txt"},
                                 {"setup.dat", "new setup.dat"},
                                 {"setup.dat.bak", "old setup.dat.bak"},
                                 {"setup.exe", "new setup.exe"},
                             }));
    // The staging folder is gone with what was taken away.
    EXPECT_EQ(EntriesBelow(out).size(), 4u);
}

TEST(MkdistStagedOutput, AFailureAtAnyMoveLeavesOutDirAsItWas) {
    // Three files moved aside (setup.exe, setup.dat, readme.txt), two put in
    // place: five moves, and the failure tried at each.
    for (int failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        testing_support::ScratchDir scratch;
        const fs::path out = testing_support::NativePath(scratch.Path()) / "dist";
        WriteWholeFile(out / "setup.exe", "old exe");
        WriteWholeFile(out / "setup.dat", "old dat");
        WriteWholeFile(out / "readme.txt", "old readme");
        const auto before = Contents(out);
        int moves = 0;
        {
            StagedOutput output(
                out, [&](const fs::path& from, const fs::path& to, std::error_code& error) {
                    // Moves back after the failure always succeed.
                    if (++moves == failing) {
                        error = std::make_error_code(std::errc::permission_denied);
                        return;
                    }
                    fs::rename(from, to, error);
                });
            WriteWholeFile(output.Stage("setup.exe"), "new exe");
            WriteWholeFile(output.Stage("setup.dat"), "new dat");
            try {
                output.Commit();
                ADD_FAILURE() << "committed";
            } catch (const mkdist::MkdistError& error) {
                EXPECT_TRUE(std::string(error.what()).ends_with("OUT_DIR is as it was"))
                    << error.what();
            }
        }
        EXPECT_EQ(Contents(out), before);
        EXPECT_EQ(EntriesBelow(out).size(), 3u); // no staging folder left
    }
}

TEST(MkdistStagedOutput, AFolderWhereAFileGoesStopsBeforeAnythingMoves) {
    testing_support::ScratchDir scratch;
    const fs::path out = testing_support::NativePath(scratch.Path()) / "dist";
    WriteWholeFile(out / "setup.exe", "old exe");
    WriteWholeFile(out / "readme.txt", "old readme");
    fs::create_directories(out / "setup.dat" / "inside");
    // A folder under a name this build does not write is no file of it.
    fs::create_directories(out / "setup.ini");
    const auto before = Contents(out);
    {
        StagedOutput output(out);
        WriteWholeFile(output.Stage("setup.exe"), "new exe");
        WriteWholeFile(output.Stage("setup.dat"), "new dat");
        try {
            output.Commit();
            ADD_FAILURE() << "committed";
        } catch (const mkdist::MkdistError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot put " + (out / "setup.dat").string() +
                                                     " in place: a folder of that name is there");
        }
    }
    EXPECT_EQ(Contents(out), before);
}

// A process that has ended, so that its number is (for now) nobody's.
pid_t EndedProcess() {
    pid_t pid = 0;
    char arg0[] = "true";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(posix_spawnp(&pid, "true", nullptr, nullptr, argv, environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

TEST(MkdistStagedOutput, StagingFoldersOfRunsThatDidNotFinishAreRemovedOnceUnused) {
    testing_support::ScratchDir scratch;
    const fs::path out = testing_support::NativePath(scratch.Path()) / "dist";
    const auto staging = [&](long pid) { return out / (".mkdist-" + std::to_string(pid)); };

    // Killed long ago: no process, no lock (or one nobody holds).
    const pid_t ended = EndedProcess();
    WriteWholeFile(staging(ended) / "setup.dat", std::string(1000, 'x'));
    WriteWholeFile(staging(ended) / "nested" / "a.txt", "a");
    // Its process still runs (the parent of this test, say).
    const pid_t running = getppid();
    WriteWholeFile(staging(running) / "setup.dat", "in use");
    // No process of its number here, but its lock is held (a run on another
    // machine sharing the folder): this test holds it.
    const pid_t remote = EndedProcess();
    WriteWholeFile(staging(remote) / ".lock", "");
    const int lock = open((staging(remote) / ".lock").c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    // Not a staging folder's name, and a link under such a name.
    WriteWholeFile(out / ".mkdist-12x" / "keep.txt", "keep");
    fs::create_directories(out / "elsewhere");
    WriteWholeFile(out / "elsewhere" / "keep.txt", "keep");
    const fs::path link = staging(EndedProcess());
    fs::create_directory_symlink(out / "elsewhere", link);

    std::vector<fs::path> removed;
    {
        StagedOutput output(out);
        removed = output.RemovedStaging();
        // While it lives, its own folder is locked and its process runs.
        const pid_t self = getpid();
        EXPECT_TRUE(fs::is_directory(staging(self)));
    }
    close(lock);
    EXPECT_EQ(removed, std::vector<fs::path>{staging(ended)});
    EXPECT_FALSE(fs::exists(staging(ended)));
    EXPECT_EQ(ReadWholeFile(staging(running) / "setup.dat"), "in use");
    EXPECT_TRUE(fs::exists(staging(remote) / ".lock"));
    EXPECT_EQ(ReadWholeFile(out / ".mkdist-12x" / "keep.txt"), "keep");
    EXPECT_EQ(ReadWholeFile(out / "elsewhere" / "keep.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(staging(getpid())));
}

} // namespace
