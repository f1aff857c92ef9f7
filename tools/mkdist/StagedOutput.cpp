#include "StagedOutput.h"

#include "MkdistError.h"

#include <unistd.h>

namespace mkdist {

namespace fs = std::filesystem;

StagedOutput::StagedOutput(const fs::path& outDir) : outDir_(outDir) {
    std::error_code error;
    if (fs::exists(outDir_, error) && !fs::is_directory(outDir_, error)) {
        throw MkdistError(outDir_.string() + " is not a folder");
    }
    // The folders this run makes, so that a failure takes them back.
    for (fs::path dir = fs::absolute(outDir_, error); !dir.empty() && !fs::exists(dir, error);
         dir = dir.parent_path()) {
        createdDirs_.push_back(dir);
        if (dir == dir.parent_path()) {
            break;
        }
    }
    fs::create_directories(outDir_, error);
    if (error) {
        throw MkdistError("cannot create the folder " + outDir_.string() + ": " + error.message());
    }
    staging_ = outDir_ / (".mkdist-" + std::to_string(getpid()));
    fs::remove_all(staging_, error);
    if (!fs::create_directory(staging_, error)) {
        for (const fs::path& dir : createdDirs_) {
            fs::remove(dir, error);
        }
        throw MkdistError("cannot create a folder in " + outDir_.string() + ": " + error.message());
    }
}

StagedOutput::~StagedOutput() {
    std::error_code error;
    fs::remove_all(staging_, error);
    if (!committed_) {
        for (const fs::path& dir : createdDirs_) {
            fs::remove(dir, error); // only when empty
        }
    }
}

fs::path StagedOutput::Stage(const std::string& name) {
    names_.push_back(name);
    return staging_ / name;
}

void StagedOutput::Commit() {
    for (const std::string& name : names_) {
        std::error_code error;
        fs::rename(staging_ / name, outDir_ / name, error);
        if (error) {
            throw MkdistError("cannot put " + (outDir_ / name).string() +
                              " in place: " + error.message());
        }
    }
    committed_ = true;
}

} // namespace mkdist
