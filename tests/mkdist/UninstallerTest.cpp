// The uninstaller in the distribution: the shipped dravelko.exe goes into
// setup.dat as SYSTEM\dravelko.exe unless --uninstaller names another or
// --no-uninstaller leaves it out; a product that brings its own keeps it, with
// a warning. Read back by zipextract, the installer's component.
#include "MkdistTestSupport.h"
#include "engine/ArchivePassword.h"
#include "platform/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using namespace mkdist_testing;

// The message expected on standard error when --no-uninstaller is given and the product has no
// uninstaller of its own. Only the last case of the table uses it, and it is matched as a prefix
// after "mkdist: warning: ".
constexpr const char* kShortcutWarning = "the product's shortcuts 'MirvaleUninstall' and 'Mirvale "
                                         "Uninstall' open dravelko.exe";

class MkdistUninstaller : public testing::Test {
protected:
    // Builds the product tree with two files under Mirvale, a setup.exe from FakeSetupExe(), and
    // the shipped uninstaller from FakeUninstaller(). The uninstaller lies under build, outside
    // product_, so it can reach setup.dat only by being added and never as part of the tree.
    void SetUp() override {
        base_ = testing_support::NativePath(scratch_.Path());
        product_ = base_ / "product";
        WriteWholeFile(product_ / "Mirvale" / "readme.txt", "readme");
        WriteWholeFile(product_ / "Mirvale" / "Mirvale.chm", "help");
        WriteWholeFile(base_ / "setup.exe", FakeSetupExe());
        // Every build hands this path to RunTool, so each test starts with a shipped uninstaller
        // on hand.
        shipped_ = base_ / "build" / "dravelko.exe";
        WriteWholeFile(shipped_, FakeUninstaller());
    }

    // The options arrive by value, and the caller's list may be empty. The --setup option, the
    // product tree and the output folder are appended after them, so the two folders always come
    // last as positional arguments.
    RunResult Build(std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--setup", Arg(base_ / "setup.exe"), Arg(product_), Arg(Out())});
        return RunTool(options, "unused", 0, Arg(shipped_));
    }

    fs::path Out() const { return base_ / "dist"; }

    // Every member of the archive, extracted by zipextract.
    fs::path Extracted() {
        // Every case of the table extracts into this same folder. Clearing it first keeps a
        // previous case's SYSTEM/dravelko.exe from counting again in EntriesBelow.
        const fs::path to = base_ / "extracted";
        fs::remove_all(to);
        const std::string command = std::string(ZIPEXTRACT_PROGRAM) + " extract -p " +
                                    Quote(engine::kArchivePassword) + " -d " + QuotePath(to) + " " +
                                    QuotePath(Out() / "setup.dat") + " >/dev/null";
        // EXPECT and not ASSERT, so a failed extraction still returns the folder and the caller's
        // entry checks report what is missing.
        EXPECT_EQ(Shell(command), 0) << command;
        return to;
    }

    testing_support::ScratchDir scratch_;
    fs::path base_;
    fs::path product_;
    fs::path shipped_;
};

TEST_F(MkdistUninstaller, TheShippedOneGoesInAsASystemFileByDefault) {
    // An empty SYSTEM folder is one no longer once the uninstaller is in it.
    fs::create_directories(product_ / "SYSTEM");
    const RunResult run = Build({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The three files are readme.txt, Mirvale.chm and dravelko.exe. Because the SYSTEM folder now
    // holds the uninstaller, it is no longer counted as an empty folder.
    EXPECT_NE(run.out.find("setup.dat: 3 files (1 for the system directory), "), std::string::npos)
        << run.out;
    const fs::path to = Extracted();
    EXPECT_EQ(EntriesBelow(to),
              (std::vector<std::string>{"Mirvale/", "Mirvale/Mirvale.chm", "Mirvale/readme.txt",
                                        "SYSTEM/", "SYSTEM/dravelko.exe"}));
    EXPECT_EQ(ReadWholeFile(to / "SYSTEM" / "dravelko.exe"), FakeUninstaller());
    // Nothing of it lands beside setup.exe.
    EXPECT_EQ(EntriesBelow(Out()), (std::vector<std::string>{"setup.dat", "setup.exe"}));
}

// Each case starts from the same product with any earlier uninstaller removed. It then checks the
// warning, the extracted entries and the packed uninstaller's bytes.
TEST_F(MkdistUninstaller, AnotherNamedTheProductsOwnKeptOrNoneAtAll) {
    const std::string other = std::string("MZ another uninstaller");
    WriteWholeFile(base_ / "other.exe", other);
    const std::string own = std::string("MZ the product's own uninstaller");
    const struct {
        const char* what;
        // The second case uses "system/Dravelko.EXE" to check that the product's own spelling is
        // packed as given, instead of being renamed to SYSTEM/dravelko.exe.
        std::string ownName; // below the product; empty: none
        std::vector<std::string> options;
        const char* packedName; // below the extracted tree; empty: none
        std::string packed;
        std::string warning; // after "mkdist: warning: "; empty: none
    } cases[] = {
        {"--uninstaller names another",
         "",
         {"--uninstaller", Arg(base_ / "other.exe")},
         "SYSTEM/dravelko.exe",
         other,
         ""},
        {"the product brings its own",
         "system/Dravelko.EXE",
         {},
         "system/Dravelko.EXE",
         own,
         Arg(product_ / "system" / "Dravelko.EXE") +
             ": the product's own uninstaller, packed "
             "in place of " +
             Arg(shipped_) + " (--no-uninstaller keeps it without this warning)"},
        {"the product's own, with another named",
         "SYSTEM/dravelko.exe",
         {"--uninstaller", Arg(base_ / "other.exe")},
         "SYSTEM/dravelko.exe",
         own,
         Arg(product_ / "SYSTEM" / "dravelko.exe") +
             ": the product's own uninstaller, packed "
             "in place of " +
             Arg(base_ / "other.exe") + " (--no-uninstaller keeps it without this warning)"},
        {"the product's own, and no other",
         "SYSTEM/dravelko.exe",
         {"--no-uninstaller"},
         "SYSTEM/dravelko.exe",
         own,
         ""},
        {"--no-uninstaller and none in the product",
         "",
         {"--no-uninstaller"},
         "",
         "",
         std::string(kShortcutWarning)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases place the product's own uninstaller under both spellings of the folder. Both
        // are removed, so nothing left by an earlier case is packed again.
        fs::remove_all(product_ / "SYSTEM");
        fs::remove_all(product_ / "system");
        if (!std::string(c.ownName).empty()) {
            WriteWholeFile(product_ / c.ownName, own);
        }
        const RunResult run = Build(c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.warning.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            // Only the start of the message is pinned, so anything that follows it on standard
            // error does not fail the test.
            EXPECT_TRUE(run.err.starts_with("mkdist: warning: " + c.warning)) << run.err;
        }
        const fs::path to = Extracted();
        std::vector<std::string> expected = {"Mirvale/", "Mirvale/Mirvale.chm",
                                             "Mirvale/readme.txt"};
        if (std::string(c.packedName).empty()) {
            EXPECT_EQ(EntriesBelow(to), expected);
        } else {
            const std::string name = c.packedName;
            // This adds the folder entry ahead of the file. For "system/Dravelko.EXE", find gives
            // 6 and substr(0, 7) gives "system/". Both 'S' and 's' sort after 'M', so pushing them
            // after the Mirvale entries keeps the list in EntriesBelow's sorted order.
            expected.push_back(name.substr(0, name.find('/') + 1));
            expected.push_back(name);
            EXPECT_EQ(EntriesBelow(to), expected);
            // This separates the cases by content: where the product brings its own uninstaller,
            // its bytes are packed, not those of other.exe or the shipped file.
            EXPECT_EQ(ReadWholeFile(to / name), c.packed);
        }
    }
}

} // namespace
