#include "MemberRun.h"

#include "Archive.h"
#include "ConsoleHost.h"
#include "ProgressDisplay.h"
#include "Report.h"
#include "TempDir.h"
#include "Zipextract.h"
#include "unzip/Selection.h"

#include <algorithm>
#include <optional>

namespace zipextract {

namespace {

// Masks that select no member are reported; the run goes on with the others.
int ReportUnmatchedMasks(const TZipExtractor& zip, Console& console) {
    int unmatched = 0;
    for (const std::string& mask : zip.FilesList()) {
        bool matched = false;
        for (int i = 0; i < zip.Count() && !matched; ++i) {
            matched = IsEntrySelected(zip.Entry(i), false, zip.RecreateDirs, {mask});
        }
        if (!matched) {
            console.Err("zipextract: no member matches '" + mask + "'\n");
            ++unmatched;
        }
    }
    return unmatched;
}

} // namespace

int RunMembers(const Options& options, Console& console) {
    const bool testing = options.command == Command::Test;
    // Declared first, so that it is removed after the component has closed
    // every file in it.
    std::optional<TempDir> scratch;
    if (testing) {
        scratch.emplace();
    }
    tools::ProgressDisplay progress(console, !testing && console.StderrIsTerminal());
    ConsoleHost host(console, &progress);
    TZipExtractor zip(&host);
    zip.DoProcessMessages = false;
    zip.SortMode = options.sortMode;
    NameArchive(zip, options.archive);
    zip.SetDestDir(testing ? scratch->Path() : ProgramPath(options.destDir));
    if (!options.rootDir.empty()) {
        zip.SetRootDir(ProgramPath(options.rootDir));
    }
    zip.RecreateDirs = testing || !options.flat;
    zip.OverwriteMode = testing ? TUZOverwriteMode::Always : options.overwrite;
    // A tested member must not stay read-only in the scratch directory.
    zip.RetainAttributes = !testing;
    zip.Password = options.password.value_or(std::string());
    for (const std::string& mask : options.masks) {
        zip.FilesList().push_back(ProgramPath(mask));
    }
    zip.DoAll = zip.FilesList().empty();

    RunTally tally;
    int selected = 0;
    int directories = 0;
    const auto problem = [&](std::string_view name, std::string_view reason) {
        ++tally.failed;
        progress.Clear();
        console.Err(FormatProblem(name, reason));
    };
    zip.OnStartUnZipInfo = [&](TZipExtractor&, int numFiles, std::int64_t, bool&) {
        selected = numFiles;
    };
    zip.OnStartUnZip = [&](TZipExtractor& sender, int index, const std::string&, bool&) {
        if (sender.Entry(index).IsDirectory()) {
            ++directories;
        }
    };
    zip.OnEndUnZip = [&](TZipExtractor& sender, int index, const std::string&) {
        ++tally.written;
        tally.bytes += sender.Entry(index).UncompressedSize;
        if (testing) {
            console.Out("OK  " + sender.FullName(index) + "\n");
        }
    };
    zip.OnSkippingFile = [&](TZipExtractor&, TSkipReason reason, const std::string& name, int) {
        problem(name, SkipReasonText(reason));
    };
    zip.OnBadCRC = [&](TZipExtractor& sender, std::uint32_t calculated, std::uint32_t stored,
                       int index) {
        problem(sender.FullName(index),
                BadCrcText(calculated, stored, sender.Entry(index).CompressionMethod));
    };
    if (!testing && console.StderrIsTerminal()) {
        zip.OnTotalPercentDone = [&](TZipExtractor&, int percent) { progress.Update(percent); };
    }

    zip.OpenZip();
    const int unmatched = ReportUnmatchedMasks(zip, console);
    const int result = zip.UnZip();
    progress.Clear();

    tally.members = selected - directories;
    const std::string destination = options.destDir.empty() ? "." : options.destDir;
    console.Out(testing ? FormatTestSummary(tally) : FormatExtractSummary(tally, destination));
    const bool allVerified = tally.failed == 0 && result == selected && unmatched == 0;
    return allVerified ? kExitOk : kExitMemberProblem;
}

} // namespace zipextract
