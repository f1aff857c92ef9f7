#pragma once
// The files of a distribution, written under a staging folder inside OUT_DIR
// (.mkdist-PID) and put in place together once everything is done and
// verified.
//
// Putting them in place replaces the files of an earlier build and takes away
// the distribution files this build does not write (readme.txt, license.txt,
// setup.ini, setup.dat2, ..., in any letter case): the setup program would
// read them beside the new ones. Everything replaced or taken away is first
// moved into the staging folder; when any step fails, what was moved goes
// back, so OUT_DIR ends either as this build leaves it or as it was. A folder
// where the distribution puts a file is an error before anything moves.
//
// On every way out the staging folder goes with all it holds, and so does
// OUT_DIR itself when this run created it. Staging folders that earlier runs
// left behind (killed, or the machine went down) are removed when they are no
// longer in use (StagingLock.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace mkdist {

class StagingLock;

class StagedOutput {
public:
    // How an entry is moved (std::filesystem::rename); tests put in one that
    // fails.
    using Rename = std::function<void(const std::filesystem::path& from,
                                      const std::filesystem::path& to, std::error_code& error)>;

    // Creates OUT_DIR (with its parents) when missing, and the staging folder;
    // removes abandoned staging folders of earlier runs. Raises MkdistError
    // when OUT_DIR or the staging folder cannot be created.
    explicit StagedOutput(const std::filesystem::path& outDir, Rename rename = {});
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where the file that ends up as OUT_DIR/name is written first.
    std::filesystem::path Stage(const std::string& name);

    // The staging folders of earlier runs that the constructor removed.
    const std::vector<std::filesystem::path>& RemovedStaging() const { return removedStaging_; }

    // Moves every staged file over its namesake in OUT_DIR and takes away the
    // other distribution files there; returns the names of those taken away.
    // Raises MkdistError, with OUT_DIR as it was, when an entry cannot be
    // moved or a folder stands where a staged file goes.
    std::vector<std::string> Commit();

    // Whether a name in OUT_DIR is one of the files of a distribution, in any
    // letter case: setup.exe, setup.dat, setup.dat2 and later volumes,
    // setup.ini, readme.txt, license.txt.
    static bool IsDistributionFile(const std::string& name);

private:
    void RemoveAbandonedStaging();
    void MoveBack(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& moves,
                  std::vector<std::string>& stranded);

    std::filesystem::path outDir_;
    std::filesystem::path staging_;
    Rename rename_;
    std::unique_ptr<StagingLock> lock_;
    std::vector<std::filesystem::path>
        createdDirs_; // OUT_DIR and its parents made here, deepest first
    std::vector<std::string> names_;
    std::vector<std::filesystem::path> removedStaging_;
    bool committed_ = false;
    bool keepStaging_ = false; // it holds files that could not be moved back
};

} // namespace mkdist
