// OUT_DIR as whole builds leave it: the distribution files of an earlier
// build that this one does not write are taken away; and a build stopped by
// Ctrl-C or SIGTERM ends by that signal with OUT_DIR as it was, no staging
// folder left behind.
#include "MkdistTestSupport.h"
#include "platform/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

using namespace mkdist_testing;

TEST(MkdistOutputDir, ABuildTakesAwayTheTextsAndSettingsOfAnEarlierOne) {
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    WriteWholeFile(base / "product" / "a.txt", "a");
    WriteWholeFile(base / "setup.exe", FakeSetupExe());
    WriteWholeFile(base / "readme.txt", "readme");
    WriteWholeFile(base / "settings.ini", "[Main]\nAutoRun=1\n");
    const fs::path out = base / "dist";
    const std::vector<std::string> common = {"--setup", Arg(base / "setup.exe"),
                                             "--no-uninstaller"};

    std::vector<std::string> full = common;
    full.insert(full.end(), {"--readme", Arg(base / "readme.txt"), "--settings",
                             Arg(base / "settings.ini"), Arg(base / "product"), Arg(out)});
    ASSERT_EQ(RunTool(full, "unused").status, 0);
    WriteWholeFile(out / "setup.dat2", "a volume of another build");
    WriteWholeFile(out / "notes.txt", "the distributor's");

    std::vector<std::string> plain = common;
    plain.insert(plain.end(), {Arg(base / "product"), Arg(out)});
    const RunResult run = RunTool(plain, "unused");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EntriesBelow(out), (std::vector<std::string>{"notes.txt", "setup.dat", "setup.exe"}));
    EXPECT_TRUE(run.out.ends_with(Arg(out) + ": setup.exe setup.dat\n" + Arg(out) +
                                  ": removed, of an earlier build: readme.txt setup.dat2 "
                                  "setup.ini\n"))
        << run.out;
}

// Text that zlib deflates at its usual pace: long enough to be packed in a
// stream, and to take seconds.
std::string SlowText(std::size_t size) {
    std::mt19937 random(3);
    static const char* const kWords[] = {"alpha ", "beta ", "gamma ",  "delta\n", "epsilon ",
                                         "zeta ",  "eta ",  "theta\n", "iota ",   "kappa "};
    std::string text;
    text.reserve(size + 16);
    while (text.size() < size) {
        text += kWords[random() % 10];
        text += std::to_string(random() % 1000);
    }
    text.resize(size);
    return text;
}

TEST(MkdistOutputDir, ASignalStopsTheBuildAndLeavesOutDirAsItWas) {
    testing_support::ScratchDir scratch;
    const fs::path base = testing_support::NativePath(scratch.Path());
    WriteWholeFile(base / "product" / "big.txt", SlowText(160u << 20));
    WriteWholeFile(base / "product" / "small.txt", "small");
    WriteWholeFile(base / "setup.exe", FakeSetupExe());
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const fs::path out = base / ("dist-" + std::to_string(signal));
        WriteWholeFile(out / "setup.dat", "earlier archive");
        WriteWholeFile(out / "readme.txt", "earlier readme");
        ChildProgram mkdist({MKDIST_PROGRAM, "--setup", Arg(base / "setup.exe"), "--no-uninstaller",
                             Arg(base / "product"), Arg(out)},
                            base / "out.txt", base / "err.txt");
        ASSERT_GT(mkdist.Pid(), 0);
        // Once it writes the archive, it is in the middle of the build.
        const fs::path archive = out / (".mkdist-" + std::to_string(mkdist.Pid())) / "setup.dat";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(archive) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(fs::exists(archive));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(mkdist.Pid(), signal);
        const int status = mkdist.Wait();

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // After the warnings about the tree (it has none of the product's
        // shortcut targets).
        EXPECT_TRUE(ReadWholeFile(base / "err.txt")
                        .ends_with("\nmkdist: interrupted; OUT_DIR is as it was\n"))
            << ReadWholeFile(base / "err.txt");
        EXPECT_EQ(EntriesBelow(out), (std::vector<std::string>{"readme.txt", "setup.dat"}));
        EXPECT_EQ(ReadWholeFile(out / "setup.dat"), "earlier archive");
    }
}

} // namespace
