// The texts zipextract composes from values, and the console host's answers.
#include "Report.h"

#include "ConsoleHost.h"
#include "ProgressDisplay.h"
#include "TestConsole.h"
#include "VolumeNames.h"

#include <gtest/gtest.h>

namespace {

using namespace zipextract;
using TBoxAnswer = TUnzipHost::TBoxAnswer;
using TBoxButtons = TUnzipHost::TBoxButtons;

TEST(Report, SummariesCountMembersAndNameTheProblems) {
    EXPECT_EQ(FormatExtractSummary({3, 3, 0, 1500}, "out"),
              "Extracted 3 members (1500 bytes) to out\n");
    EXPECT_EQ(FormatExtractSummary({1, 1, 0, 1}, "."), "Extracted 1 member (1 byte) to .\n");
    EXPECT_EQ(FormatExtractSummary({5, 3, 2, 10}, "d"),
              "Extracted 3 of 5 members (10 bytes) to d; 2 skipped or failed\n");
    EXPECT_EQ(FormatTestSummary({4, 3, 1, 0}), "Tested 4 members: 3 OK, 1 failed\n");
    EXPECT_EQ(BadCrcText(0x1234abcd, 0xffffffff, 8),
              "CRC error (computed 1234abcd, stored ffffffff), not written");
    EXPECT_EQ(BadCrcText(1, 2, 7), "unsupported compression method 7, not written");
    EXPECT_EQ(BadCrcText(1, 2, 12), "unsupported compression method 12, not written");
}

// The bar both tools draw (zipextract without a stage, mkdist with one).
TEST(Report, ProgressBarFillsInProportion) {
    const struct {
        const char* stage;
        int percent;
        int width;
        const char* expected;
    } cases[] = {
        {"", 0, 10, "[----------]   0%"},
        {"", 45, 10, "[####------]  45%"},
        {"", 100, 10, "[##########] 100%"},
        {"", 150, 4, "[####] 100%"},
        {"", -3, 4, "[----]   0%"},
        {"", 50, -2, "[]  50%"},
        {"packing", 45, 10, "packing   [####------]  45%"},
        {"checking archive", 7, 4, "checking archive[----]   7%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools::RenderProgressBar(c.stage, c.percent, c.width), c.expected)
            << c.stage << " " << c.percent << " " << c.width;
    }
}

TEST(ConsoleHost, TypedAnswersMatchTheButtons) {
    const struct {
        const char* line;
        TBoxButtons buttons;
        std::optional<TBoxAnswer> answer;
    } cases[] = {
        {"y", TBoxButtons::YesNo, TBoxAnswer::Yes},
        {"YES", TBoxButtons::YesNo, TBoxAnswer::Yes},
        {" n\t", TBoxButtons::YesNo, TBoxAnswer::No},
        {"no", TBoxButtons::YesNo, TBoxAnswer::No},
        {"", TBoxButtons::YesNo, std::nullopt},
        {"ok", TBoxButtons::YesNo, std::nullopt},
        {"yess", TBoxButtons::YesNo, std::nullopt},
        {"", TBoxButtons::OkCancel, TBoxAnswer::Ok},
        {"Ok", TBoxButtons::OkCancel, TBoxAnswer::Ok},
        {"c", TBoxButtons::OkCancel, TBoxAnswer::Cancel},
        {"y", TBoxButtons::OkCancel, std::nullopt},
        {"anything", TBoxButtons::Ok, TBoxAnswer::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBoxAnswer(c.line, c.buttons), c.answer) << "'" << c.line << "'";
    }
}

TEST(ConsoleHost, WithoutATerminalTheAnswerChangesNothing) {
    zipextract_testing::RecordingConsole console;
    ConsoleHost host(console, nullptr);
    EXPECT_EQ(host.ShowMessageBox(TUnzipHost::TBoxKind::Confirmation, "File Exists Alert",
                                  "Replace existing file a.txt?", TBoxButtons::YesNo),
              TBoxAnswer::No);
    EXPECT_EQ(host.ShowMessageBox(TUnzipHost::TBoxKind::Error, "Zip Error",
                                  "Unknown Compression Method", TBoxButtons::Ok),
              TBoxAnswer::Ok);
    // Nobody can put in the disk: the component is not told to look again.
    EXPECT_EQ(host.ShowMessageBox(TUnzipHost::TBoxKind::Confirmation, "Confirm",
                                  "Please insert disk 2 of the multi-disk set.",
                                  TBoxButtons::OkCancel),
              TBoxAnswer::Cancel);
    EXPECT_EQ(console.linesRead, 0);
    EXPECT_NE(console.err.find("File Exists Alert: Replace existing file a.txt?"),
              std::string::npos);
    EXPECT_NE(console.err.find("Zip Error: Unknown Compression Method\n"), std::string::npos);
}

TEST(ConsoleHost, ProgressBarIsWipedBeforeAQuestion) {
    zipextract_testing::RecordingConsole console;
    console.stdinTerminal = true;
    console.input = {"y"};
    tools::ProgressDisplay progress(console, true);
    ConsoleHost host(console, &progress);
    progress.Update(50);
    const std::size_t barEnd = console.err.size();
    host.ShowMessageBox(TUnzipHost::TBoxKind::Confirmation, "C", "Q?", TBoxButtons::YesNo);
    const std::string after = console.err.substr(barEnd);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], '\r');
    EXPECT_LT(after.find('\r', 1), after.find("C: Q? [y/n]"));
}

TEST(VolumeNames, InfoZipNamesFollowTheComponentsOwnGuess) {
    EXPECT_EQ(ReplaceExtension("dir.v1\\set.zip", ".002"), "dir.v1\\set.002");
    EXPECT_EQ(ReplaceExtension("dir.v1\\set", ".002"), "dir.v1\\set.002");
    EXPECT_EQ(VolumeCandidates("d\\set.zip", "d\\set.001", 1, 3),
              (std::vector<std::string>{"d\\set.001", "d\\set.z01"}));
    EXPECT_EQ(VolumeCandidates("d\\set.zip", "d\\set.012", 12, 13),
              (std::vector<std::string>{"d\\set.012", "d\\set.z12"}));
    EXPECT_EQ(VolumeCandidates("d\\set.zip", "d\\set.003", 3, 3),
              (std::vector<std::string>{"d\\set.003", "d\\set.zip"}));
}

} // namespace
