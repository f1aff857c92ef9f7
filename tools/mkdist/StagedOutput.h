#pragma once
// The files of a distribution, written under a staging folder inside OUT_DIR
// and moved to their places together once everything is done and verified.
// On every other way out the staging folder goes with all it holds, and so
// does OUT_DIR itself when this run created it: a failed build leaves OUT_DIR
// as it found it.
#include <filesystem>
#include <string>
#include <vector>

namespace mkdist {

class StagedOutput {
public:
    // Creates OUT_DIR (with its parents) when missing, and the staging folder.
    // Raises MkdistError when either cannot be created.
    explicit StagedOutput(const std::filesystem::path& outDir);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where the file that ends up as OUT_DIR/name is written first.
    std::filesystem::path Stage(const std::string& name);

    // Moves every staged file over its namesake in OUT_DIR.
    void Commit();

private:
    std::filesystem::path outDir_;
    std::filesystem::path staging_;
    std::vector<std::filesystem::path>
        createdDirs_; // OUT_DIR and its parents made here, deepest first
    std::vector<std::string> names_;
    bool committed_ = false;
};

} // namespace mkdist
