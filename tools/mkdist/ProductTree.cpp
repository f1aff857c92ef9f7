#include "ProductTree.h"

#include "InstallerNames.h"
#include "MkdistError.h"
#include "SystemFiles.h"
#include "Utf8Path.h"
#include "platform/TextCase.h"
#include "profile/ProductFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace mkdist {

namespace fs = std::filesystem;

namespace {

// 1980-01-01 00:00:00 and 2107-12-31 23:59:58 in DOS form.
constexpr std::uint32_t kFirstDosTime = (1u << 21 | 1u << 16);
constexpr std::uint32_t kLastDosTime =
    (127u << 25 | 12u << 21 | 31u << 16 | 23u << 11 | 59u << 5 | 29u);

std::string ErrorText(const std::error_code& error) {
    return error.message();
}

// Stored names in a fixed order: "\" sorts before every other character, so
// that a folder's members stay together.
bool StoredBefore(const Member& a, const Member& b) {
    const auto key = [](char c) {
        return c == '\\' ? 0 : static_cast<int>(static_cast<unsigned char>(c)) + 1;
    };
    return std::lexicographical_compare(a.name.ansi.begin(), a.name.ansi.end(), b.name.ansi.begin(),
                                        b.name.ansi.end(),
                                        [&](char x, char y) { return key(x) < key(y); });
}

// Files and folders a product does not mean to ship: hidden ones on Unix
// and macOS (".git", ".DS_Store", ".svn") and those Windows makes by itself
// (thumbnail caches, folder settings).
bool IsHiddenName(const std::string& utf8) {
    if (utf8.starts_with('.')) {
        return true;
    }
    const std::string upper = platform::UpperCaseCp1251(utf8);
    return upper == "THUMBS.DB" || upper == "EHTHUMBS.DB" || upper == "DESKTOP.INI";
}

class TreeScan {
public:
    TreeScan(const fs::path& root, bool skipHidden, const std::optional<fs::path>& uninstaller)
        : root_(root), skipHidden_(skipHidden), uninstaller_(uninstaller) {}

    ProductTree Run() {
        std::error_code error;
        const fs::file_status status = fs::status(root_, error);
        if (!fs::exists(status)) {
            throw MkdistError("the product folder " + Utf8(root_) + " does not exist");
        }
        if (!fs::is_directory(status)) {
            throw MkdistError(Utf8(root_) + " is not a folder");
        }
        std::vector<std::string> components;
        Walk(root_, components);
        if (tree_.fileCount == 0) {
            throw MkdistError("the product folder " + Utf8(root_) + " holds no files");
        }
        if (uninstaller_) {
            AddUninstaller(*uninstaller_);
        }
        if (tree_.members.size() > kMaxMembers) {
            throw MkdistError("the product folder holds " + std::to_string(tree_.members.size()) +
                              " files and empty folders; a zip archive holds at most " +
                              std::to_string(kMaxMembers));
        }
        std::stable_partition(tree_.members.begin(), tree_.members.end(),
                              [](const Member& m) { return m.directory; });
        const auto firstFile = std::find_if(tree_.members.begin(), tree_.members.end(),
                                            [](const Member& m) { return !m.directory; });
        std::sort(tree_.members.begin(), firstFile, StoredBefore);
        std::sort(firstFile, tree_.members.end(), StoredBefore);
        // In the members' order, not the order the folders were read in.
        for (const Member& member : tree_.members) {
            if (const auto notes = notes_.find(member.name.ansi); notes != notes_.end()) {
                tree_.warnings.insert(tree_.warnings.end(), notes->second.begin(),
                                      notes->second.end());
            }
        }
        for (auto* list : {&hidden_, &tree_.skippedHidden}) {
            std::sort(list->begin(), list->end());
        }
        tree_.warnings.insert(tree_.warnings.end(), hidden_.begin(), hidden_.end());
        return std::move(tree_);
    }

private:
    void Walk(const fs::path& dir, std::vector<std::string>& components) {
        std::error_code error;
        fs::directory_iterator it(dir, error);
        if (error) {
            throw MkdistError("cannot read the folder " + Utf8(dir) + ": " + ErrorText(error));
        }
        bool empty = true;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) {
                break;
            }
            const fs::path& path = it->path();
            const std::string name = Utf8(path.filename());
            const bool hidden = IsHiddenName(name);
            if (hidden && skipHidden_) {
                tree_.skippedHidden.push_back(Utf8(path));
                continue;
            }
            empty = false;
            components.push_back(name);
            insideHidden_ += hidden ? 1 : 0;
            Visit(path, components);
            insideHidden_ -= hidden ? 1 : 0;
            components.pop_back();
            if (hidden && insideHidden_ == 0) {
                NoteHidden(path);
            }
        }
        if (error) {
            throw MkdistError("cannot read the folder " + Utf8(dir) + ": " + ErrorText(error));
        }
        if (empty && !components.empty()) {
            Member member;
            member.shownName = Utf8(dir);
            member.name = Named(components, true, member.shownName);
            member.directory = true;
            bool clamped = false;
            const fs::file_time_type time = fs::last_write_time(dir, error);
            member.dosDateTime = error ? kFirstDosTime : DosDateTimeOf(time, clamped);
            Note(member, "an empty folder; the archive holds it, but the installer makes "
                         "folders only for the files it places");
            tree_.members.push_back(std::move(member));
        }
    }

    void Visit(const fs::path& path, std::vector<std::string>& components) {
        const std::string shown = Utf8(path);
        std::error_code error;
        const fs::file_status link = fs::symlink_status(path, error);
        fs::file_status status = link;
        if (!error && fs::is_symlink(link)) {
            status = fs::status(path, error);
            if (!error && fs::is_directory(status)) {
                throw MkdistError(shown + ": a symbolic link to a folder, which mkdist does not "
                                          "follow (copy the folder in instead)");
            }
        }
        if (error) {
            throw MkdistError("cannot read " + shown + ": " + ErrorText(error));
        }
        if (fs::is_directory(status)) {
            const StoredName name = Named(components, true, shown);
            const std::string ansi = name.ansi.substr(0, name.ansi.size() - 1);
            Installable(ansi, true, shown);
            Claim(ansi, shown, false);
            Walk(path, components);
        } else if (fs::is_regular_file(status)) {
            AddFile(path, components, shown);
        } else {
            throw MkdistError(shown + ": neither a file nor a folder (a device, pipe or socket)");
        }
    }

    void AddFile(const fs::path& path, const std::vector<std::string>& components,
                 const std::string& shown) {
        Member member;
        member.source = path;
        member.shownName = shown;
        member.name = Named(components, false, shown);
        Installable(member.name.ansi, false, shown);
        Claim(member.name.ansi, shown, true);

        std::error_code error;
        member.size = fs::file_size(path, error);
        if (error) {
            throw MkdistError("cannot read " + shown + ": " + ErrorText(error));
        }
        if (member.size > kMaxMemberSize) {
            throw MkdistError(shown + ": a file of 4 GB or more, which a zip archive cannot hold");
        }
        // Found now, before any work: the file is read again when it is packed.
        const FilePtr probe = OpenFile(path, "rb");
        if (!probe) {
            throw MkdistError("cannot read " + shown + ": " +
                              ErrorText(std::error_code(errno, std::generic_category())));
        }
        const fs::file_time_type time = fs::last_write_time(path, error);
        if (error) {
            throw MkdistError("cannot read the time of " + shown + ": " + ErrorText(error));
        }
        bool clamped = false;
        member.dosDateTime = DosDateTimeOf(time, clamped);
        if (clamped) {
            Note(member, "its modification time lies outside 1980 to 2107, which a zip archive "
                         "can hold; the nearest of the two is stored");
        }
        tree_.fileBytes += member.size;
        ++tree_.fileCount;
        if (platform::UpperCaseCp1251(member.name.ansi).starts_with("SYSTEM\\")) {
            ++tree_.systemFileCount;
        }
        tree_.members.push_back(std::move(member));
    }

    // The uninstaller as SYSTEM\dravelko.exe, where the installer takes it
    // from, unless the product brings its own.
    void AddUninstaller(const fs::path& source) {
        constexpr std::string_view kSystem = "SYSTEM";
        const std::vector<std::string> components = {std::string(kSystem),
                                                     std::string(setup::kUninstallerFile)};
        const std::string shown = Utf8(source);
        const StoredName name = Named(components, false, shown);
        const std::string upper = platform::UpperCaseCp1251(name.ansi);
        if (const auto own = claimed_.find(upper); own != claimed_.end()) {
            if (!own->second.file) {
                throw MkdistError(own->second.shown + ": a folder where the distribution puts the "
                                                      "uninstaller; rename it, or leave the "
                                                      "uninstaller out with --no-uninstaller");
            }
            tree_.ownUninstaller = own->second.shown;
            return;
        }
        if (const auto top = claimed_.find(platform::UpperCaseCp1251(kSystem));
            top != claimed_.end() && top->second.file) {
            throw MkdistError(top->second.shown + ": a file where the distribution puts the "
                                                  "folder of the uninstaller, SYSTEM; rename it, "
                                                  "or leave the uninstaller out with "
                                                  "--no-uninstaller");
        }
        // An empty SYSTEM folder is one no longer, and no warning says so.
        const std::string folder = std::string(kSystem) + "\\";
        std::erase_if(tree_.members, [&](const Member& m) {
            return m.directory && platform::UpperCaseCp1251(m.name.ansi) == folder;
        });
        std::erase_if(notes_, [&](const auto& note) {
            return platform::UpperCaseCp1251(note.first) == folder;
        });
        AddFile(source, components, shown);
    }

    static StoredName Named(const std::vector<std::string>& components, bool directory,
                            const std::string& shown) {
        auto named = MakeStoredName(components, directory);
        if (auto* problem = std::get_if<NameProblem>(&named)) {
            throw MkdistError(shown + ": " + problem->reason);
        }
        return std::get<StoredName>(std::move(named));
    }

    static void Installable(std::string_view ansi, bool directory, const std::string& shown) {
        if (auto problem = InstallerNameProblem(ansi, directory)) {
            throw MkdistError(shown + ": " + *problem);
        }
    }

    // Named once, with everything below it.
    void NoteHidden(const fs::path& path) {
        std::error_code error;
        const bool folder = fs::is_directory(fs::symlink_status(path, error));
        hidden_.push_back(
            Utf8(path) +
            (folder ? ": a hidden folder, packed with all it holds" : ": a hidden file, packed") +
            "; --skip-hidden leaves such files and folders out");
    }

    void Note(const Member& member, std::string_view text) {
        notes_[member.name.ansi].push_back(member.shownName + ": " + std::string(text));
    }

    // Windows sees no difference of letter case: two files, or a file and a
    // folder, whose names differ only so would land on one place.
    void Claim(const std::string& ansi, const std::string& shown, bool file) {
        const auto [it, inserted] =
            claimed_.try_emplace(platform::UpperCaseCp1251(ansi), Claimed{shown, file});
        if (!inserted && (file || it->second.file)) {
            throw MkdistError(shown + " and " + it->second.shown +
                              " differ only in letter case; on Windows they would be one file");
        }
    }

    struct Claimed {
        std::string shown;
        bool file;
    };

    fs::path root_;
    bool skipHidden_;
    std::optional<fs::path> uninstaller_;
    ProductTree tree_;
    std::vector<std::string> hidden_; // warnings about hidden files packed
    int insideHidden_ = 0;            // hidden folders the walk is in
    std::map<std::string, Claimed> claimed_;
    std::map<std::string, std::vector<std::string>> notes_; // warnings by stored name
};

} // namespace

std::uint32_t DosDateTimeOf(fs::file_time_type time, bool& clamped) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    clamped = false;
    if (const auto dos = LocalDosDateTime(seconds)) {
        return *dos;
    }
    clamped = true;
    // The turn of 1980 in any time zone lies within a day of this moment.
    constexpr std::time_t kAround1980 = 315532800;
    return seconds < kAround1980 ? kFirstDosTime : kLastDosTime;
}

ProductTree ScanProductTree(const fs::path& productDir, bool skipHidden,
                            const std::optional<fs::path>& uninstaller) {
    return TreeScan(productDir, skipHidden, uninstaller).Run();
}

} // namespace mkdist
