#include "StagedOutput.h"

#include "MkdistError.h"
#include "StagingLock.h"
#include "SystemFiles.h"
#include "Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <vector>

namespace mkdist {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingPrefix = ".mkdist-";
// Inside the staging folder: the files that OUT_DIR held under the names this
// build writes or takes away.
constexpr std::string_view kMovedAside = ".replaced";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The PID of a staging folder's name; nothing for any other name.
std::optional<long> StagingPid(const std::string& name) {
    if (!name.starts_with(kStagingPrefix)) {
        return std::nullopt;
    }
    const std::string digits = name.substr(kStagingPrefix.size());
    if (!AllDigits(digits) || digits.size() > 9) {
        return std::nullopt;
    }
    return std::stol(digits);
}

// Removes dir with everything in it, as fs::remove_all does, except that a
// link inside is removed itself (or stays) and never entered: the standard
// library on Windows takes a junction for a folder and would remove what it
// leads to. So nothing outside dir is touched, whoever could write in it.
// error is the first failure, if any; what fails stays.
void RemoveTree(const fs::path& dir, std::error_code& error) {
    const auto note = [&error](std::error_code failure) {
        if (failure && !error) {
            error = failure;
        }
    };
    if (IsLink(dir)) {
        if (!RemoveLinkItself(dir)) {
            note(std::make_error_code(std::errc::operation_not_permitted));
        }
        return;
    }
    std::vector<fs::path> entries;
    std::error_code listError;
    for (fs::directory_iterator it(dir, listError), end; !listError && it != end;
         it.increment(listError)) {
        entries.push_back(it->path());
    }
    if (listError != std::errc::no_such_file_or_directory) {
        note(listError);
    }
    for (const fs::path& path : entries) {
        std::error_code entryError;
        if (IsLink(path)) {
            if (!RemoveLinkItself(path)) {
                entryError = std::make_error_code(std::errc::operation_not_permitted);
            }
        } else if (fs::is_directory(fs::symlink_status(path, entryError))) {
            RemoveTree(path, entryError);
        } else {
            fs::remove(path, entryError);
        }
        note(entryError);
    }
    std::error_code removeError;
    fs::remove(dir, removeError);
    note(removeError);
}

} // namespace

bool StagedOutput::IsDistributionFile(const std::string& name) {
    const std::string lower = Lower(name);
    if (lower == "setup.exe" || lower == "setup.dat" || lower == "setup.ini" ||
        lower == "readme.txt" || lower == "license.txt") {
        return true;
    }
    constexpr std::string_view kVolume = "setup.dat";
    return lower.starts_with(kVolume) && AllDigits(std::string_view(lower).substr(kVolume.size()));
}

StagedOutput::StagedOutput(const fs::path& outDir, Rename rename)
    : outDir_(outDir), rename_(std::move(rename)) {
    if (!rename_) {
        rename_ = [](const fs::path& from, const fs::path& to, std::error_code& error) {
            fs::rename(from, to, error);
        };
    }
    std::error_code error;
    if (fs::exists(outDir_, error) && !fs::is_directory(outDir_, error)) {
        throw MkdistError(Utf8(outDir_) + " is not a folder");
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
        throw MkdistError("cannot create the folder " + Utf8(outDir_) + ": " + error.message());
    }
    staging_ = outDir_ / (std::string(kStagingPrefix) + std::to_string(OwnProcessId()));
    // Left by an earlier process of the same number, which has ended.
    RemoveTree(staging_, error);
    if (!fs::create_directory(staging_, error)) {
        for (const fs::path& dir : createdDirs_) {
            fs::remove(dir, error);
        }
        throw MkdistError("cannot create a folder in " + Utf8(outDir_) + ": " + error.message());
    }
    lock_ = std::make_unique<StagingLock>(staging_);
    RemoveAbandonedStaging();
}

StagedOutput::~StagedOutput() {
    std::error_code error;
    lock_.reset();
    if (!keepStaging_) {
        RemoveTree(staging_, error);
    }
    if (!committed_) {
        for (const fs::path& dir : createdDirs_) {
            fs::remove(dir, error); // only when empty
        }
    }
}

void StagedOutput::RemoveAbandonedStaging() {
    std::error_code error;
    for (fs::directory_iterator it(outDir_, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const auto pid = StagingPid(Utf8(path.filename()));
        std::error_code statusError;
        // A link is never followed into, whatever its name.
        if (!pid || path == staging_ || IsLink(path) ||
            !fs::is_directory(fs::symlink_status(path, statusError))) {
            continue;
        }
        if (StagingAbandoned(path, *pid)) {
            std::error_code removeError;
            RemoveTree(path, removeError);
            if (!removeError) {
                removedStaging_.push_back(path);
            }
        }
    }
}

fs::path StagedOutput::Stage(const std::string& name) {
    names_.push_back(name);
    return staging_ / name;
}

void StagedOutput::MoveBack(const std::vector<std::pair<fs::path, fs::path>>& moves,
                            std::vector<std::string>& stranded) {
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        std::error_code error;
        rename_(move->second, move->first, error);
        if (error) {
            stranded.push_back(Utf8(move->first));
        }
    }
}

std::vector<std::string> StagedOutput::Commit() {
    const std::set<std::string> staged(names_.begin(), names_.end());
    // What OUT_DIR holds under the names of a distribution.
    std::vector<std::string> present;
    std::vector<std::string> takenAway;
    std::error_code error;
    for (fs::directory_iterator it(outDir_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = Utf8(it->path().filename());
        if (!IsDistributionFile(name)) {
            continue;
        }
        std::error_code statusError;
        const bool folder = fs::is_directory(fs::symlink_status(it->path(), statusError));
        if (staged.contains(name)) {
            if (folder) {
                throw MkdistError("cannot put " + Utf8((outDir_ / name)) +
                                  " in place: a folder of that name is there");
            }
            present.push_back(name);
        } else if (!folder) {
            present.push_back(name);
            takenAway.push_back(name);
        }
    }
    if (error) {
        throw MkdistError("cannot read the folder " + Utf8(outDir_) + ": " + error.message());
    }
    std::sort(takenAway.begin(), takenAway.end());

    const fs::path aside = staging_ / kMovedAside;
    if (!present.empty() && !fs::create_directory(aside, error)) {
        throw MkdistError("cannot create a folder in " + Utf8(staging_) + ": " + error.message());
    }
    // Each move as (where it was, where it went).
    std::vector<std::pair<fs::path, fs::path>> movedAside;
    std::vector<std::pair<fs::path, fs::path>> placed;
    const auto fail = [&](const std::string& what, const std::error_code& cause) {
        std::vector<std::string> stranded;
        MoveBack(placed, stranded);
        MoveBack(movedAside, stranded);
        std::string message = what + ": " + cause.message() + "; ";
        if (stranded.empty()) {
            message += "OUT_DIR is as it was";
        } else {
            keepStaging_ = true;
            message += "these could not be put back and are in " + Utf8(staging_) + ":";
            for (const std::string& name : stranded) {
                message += " " + name;
            }
        }
        throw MkdistError(message);
    };
    for (const std::string& name : present) {
        rename_(outDir_ / name, aside / name, error);
        if (error) {
            fail("cannot move " + Utf8((outDir_ / name)) + " out of the way", error);
        }
        movedAside.emplace_back(outDir_ / name, aside / name);
    }
    for (const std::string& name : names_) {
        rename_(staging_ / name, outDir_ / name, error);
        if (error) {
            fail("cannot put " + Utf8((outDir_ / name)) + " in place", error);
        }
        placed.emplace_back(staging_ / name, outDir_ / name);
    }
    committed_ = true;
    return takenAway;
}

} // namespace mkdist
