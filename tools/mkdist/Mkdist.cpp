#include "Mkdist.h"

#include "ArchiveBuild.h"
#include "ArchiveCheck.h"
#include "CommandLine.h"
#include "Inputs.h"
#include "MkdistError.h"
#include "ProductTree.h"
#include "ProgressDisplay.h"
#include "Report.h"
#include "StagedOutput.h"
#include "SystemFiles.h"
#include "TreeChecks.h"
#include "Utf8Path.h"
#include "engine/ArchivePassword.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

namespace mkdist {

namespace {

namespace fs = std::filesystem;

// A later build would pack the output of an earlier one.
void CheckOutsideProduct(const fs::path& productDir, const fs::path& outDir) {
    std::error_code error;
    const fs::path product = fs::weakly_canonical(productDir, error);
    const fs::path out = fs::weakly_canonical(outDir, error);
    if (error) {
        return;
    }
    const auto [productEnd, outAt] =
        std::mismatch(product.begin(), product.end(), out.begin(), out.end());
    if (productEnd == product.end() ||
        (std::next(productEnd) == product.end() && productEnd->empty())) {
        throw MkdistError("the output folder " + Utf8(outDir) + " lies inside the product folder " +
                          Utf8(productDir));
    }
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    const FilePtr file = OpenFile(path, "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        throw MkdistError("cannot write " + Utf8(path) + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
}

void Warn(Console& console, const std::string& text) {
    console.Err("mkdist: warning: " + text + "\n");
}

// What the tree holds that the installer would take without a word.
void CheckTree(const ProductTree& tree, const Options& options, const Inputs& inputs,
               Console& console) {
    for (const std::string& warning : tree.warnings) {
        Warn(console, warning);
    }
    if (tree.ownUninstaller) {
        Warn(console,
             *tree.ownUninstaller + ": the product's own uninstaller, packed in place of " +
                 Utf8(*inputs.uninstaller) + " (--no-uninstaller keeps it without this warning)");
    }
    for (const std::string& path : tree.skippedHidden) {
        console.Err("mkdist: left out, hidden: " + path + "\n");
    }
    for (const std::string& warning : CheckShortcutTargets(tree)) {
        Warn(console, warning);
    }
    if (options.settings) {
        for (const SettingsWarning& warning : CheckExcludeDirs(tree, inputs.settings.excludeDirs)) {
            Warn(console, *options.settings + ", line " + std::to_string(warning.line) + ": " +
                              warning.text);
        }
    }
    for (const std::string& warning :
         CheckPathLengths(tree, DefaultTarget(inputs.settings.installDir))) {
        Warn(console, warning);
    }
}

int Build(const Options& options, Console& console, const Settings& settings) {
    const auto start = std::chrono::steady_clock::now();
    const InterruptedFn& interrupted = settings.interrupted;
    const Inputs inputs =
        ReadInputs(options, {settings.defaultSetup, settings.defaultUninstaller}, console);
    const std::vector<OutputFile>& files = inputs.files;
    CheckOutsideProduct(PathFromUtf8(options.productDir), PathFromUtf8(options.outDir));
    const ProductTree tree =
        ScanProductTree(PathFromUtf8(options.productDir), options.skipHidden, inputs.uninstaller);
    CheckTree(tree, options, inputs, console);
    StopIfInterrupted(interrupted);

    StagedOutput output(PathFromUtf8(options.outDir));
    for (const fs::path& stale : output.RemovedStaging()) {
        console.Err("mkdist: removed " + Utf8(stale) +
                    ", the staging folder of an earlier run that did not finish\n");
    }
    for (const OutputFile& file : files) {
        WriteFile(output.Stage(file.name), file.bytes);
    }
    const fs::path archive = output.Stage("setup.dat");
    tools::ProgressDisplay progress(console, console.StderrIsTerminal());
    const std::uint64_t archiveSize = BuildArchive(
        tree, archive, engine::kArchivePassword, settings.threads,
        [&](int percent) { progress.Update("packing", percent); }, interrupted);
    VerifyArchive(
        archive, tree.members, engine::kArchivePassword,
        [&](int percent) { progress.Update("verifying", percent); }, interrupted);
    progress.Clear();
    StopIfInterrupted(interrupted);
    const std::vector<std::string> removed = output.Commit();

    BuildSummary summary;
    summary.files = tree.fileCount;
    summary.systemFiles = tree.systemFileCount;
    summary.emptyFolders = static_cast<int>(tree.members.size()) - tree.fileCount;
    summary.bytes = tree.fileBytes;
    summary.archiveSize = archiveSize;
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    console.Out(FormatSummary(summary));
    std::string written = options.outDir + ":";
    for (const OutputFile& file : files) {
        written += " " + file.name;
    }
    console.Out(written + " setup.dat\n");
    if (!removed.empty()) {
        std::string line = options.outDir + ": removed, of an earlier build:";
        for (const std::string& name : removed) {
            line += " " + name;
        }
        console.Out(line + "\n");
    }
    return kExitOk;
}

} // namespace

int RunMkdist(const std::vector<std::string>& args, Console& console, const Settings& settings) {
    const ParseResult parsed = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        console.Err("mkdist: " + error->message + "\n" + std::string(UsageHint()) + "\n");
        return kExitUsage;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        console.Out(HelpText(settings.defaultSetup, settings.defaultUninstaller));
        return kExitOk;
    }
    try {
        return Build(options, console, settings);
    } catch (const BuildInterrupted&) {
        console.Err("mkdist: interrupted; OUT_DIR is as it was\n");
        return kExitInterrupted;
    } catch (const MkdistError& error) {
        console.Err(std::string("mkdist: error: ") + error.what() + "\n");
    } catch (const fs::filesystem_error& error) {
        console.Err(std::string("mkdist: error: ") + error.what() + "\n");
    } catch (const std::bad_alloc&) {
        console.Err("mkdist: error: out of memory\n");
    }
    return kExitError;
}

} // namespace mkdist
