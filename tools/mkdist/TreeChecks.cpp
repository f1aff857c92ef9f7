#include "TreeChecks.h"

#include "engine/MemberClassification.h"
#include "platform/CodePage.h"
#include "platform/TextCase.h"
#include "profile/ProductFiles.h"
#include "profile/TextTrim.h"

#include <set>

namespace mkdist {

namespace {

std::string Utf8(std::string_view ansi) {
    return platform::Cp1251ToUtf8(ansi);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// The installer's staging folder below the target.
constexpr std::string_view kStagingDir = "\\TEMP\\";
// Long paths named one by one; the rest are counted.
constexpr std::size_t kLongPathsNamed = 5;

} // namespace

std::vector<std::string> CheckShortcutTargets(const ProductTree& tree) {
    std::set<std::string> files;
    for (const Member& member : tree.members) {
        if (!member.directory) {
            files.insert(platform::UpperCaseCp1251(member.name.ansi));
        }
    }
    std::vector<std::string> warnings;
    std::set<std::string> named;
    for (const setup::TShortcutTarget& target : setup::kShortcutTargets) {
        const std::string stored =
            (target.inSystemDir ? std::string(engine::kSystemPrefix) : std::string()) +
            std::string(target.file);
        if (files.contains(platform::UpperCaseCp1251(stored)) || !named.insert(stored).second) {
            continue;
        }
        // Every shortcut that opens this file, named together.
        std::string shortcuts;
        int count = 0;
        for (const setup::TShortcutTarget& other : setup::kShortcutTargets) {
            if (other.file == target.file && other.inSystemDir == target.inSystemDir) {
                shortcuts += (count++ == 0 ? "" : " and ") + Quoted(Utf8(other.name));
            }
        }
        const std::string which =
            (count == 1 ? "the product's shortcut " : "the product's shortcuts ") + shortcuts +
            (count == 1 ? " opens " : " open ");
        if (target.inSystemDir) {
            warnings.push_back(
                which + Utf8(target.file) +
                " in the Windows system directory, which the archive installs from " +
                Utf8(stored) + "; the tree has no such file, so the installer makes " +
                (count == 1 ? "it" : "them") +
                " only where the system directory holds one already");
        } else {
            warnings.push_back(which + Utf8(stored) +
                               " below the target; the tree has no such file, so the installer "
                               "does not make " +
                               (count == 1 ? "it" : "them"));
        }
    }
    return warnings;
}

std::vector<SettingsWarning> CheckExcludeDirs(const ProductTree& tree,
                                              const std::vector<ExcludeDirSetting>& excludeDirs) {
    // The installer compares a member's top-level folder, trimmed, without
    // regard to case (IsExcludedDir); it places files only.
    std::set<std::string> folders;
    for (const Member& member : tree.members) {
        const std::string& name = member.name.ansi;
        const std::size_t cut = name.find('\\');
        if (!member.directory && cut != std::string::npos) {
            folders.insert(
                platform::UpperCaseCp1251(setup::TrimText(std::string_view(name).substr(0, cut))));
        }
    }
    std::vector<SettingsWarning> warnings;
    for (const ExcludeDirSetting& dir : excludeDirs) {
        if (!folders.contains(platform::UpperCaseCp1251(dir.folder))) {
            warnings.push_back(
                {dir.line, "[ExcludeDir] names " + Quoted(Utf8(dir.folder)) +
                               ", which is no top-level folder of the product: it leaves nothing "
                               "out"});
        }
    }
    return warnings;
}

std::string DefaultTarget(const std::optional<std::string>& installDir) {
    if (!installDir || installDir->empty()) {
        return std::string(kProgramFilesDir) + std::string(setup::kDefaultDirName);
    }
    // The setup program replaces the first occurrence, in any letter case.
    static constexpr std::string_view kMacro = "%PROGRAMFILESDIR%";
    std::string target = *installDir;
    const auto at = platform::UpperCaseCp1251(target).find(kMacro);
    if (at != std::string::npos) {
        target.replace(at, kMacro.size(), kProgramFilesDir);
    }
    while (target.size() > 1 && target.back() == '\\') {
        target.pop_back();
    }
    return target;
}

std::vector<std::string> CheckPathLengths(const ProductTree& tree, std::string_view target) {
    std::vector<std::string> warnings;
    std::size_t more = 0;
    for (const Member& member : tree.members) {
        if (member.directory) {
            continue;
        }
        const std::size_t length = target.size() + kStagingDir.size() + member.name.ansi.size();
        if (length <= kMaxWindowsPath) {
            continue;
        }
        if (warnings.size() == kLongPathsNamed) {
            ++more;
            continue;
        }
        warnings.push_back(member.shownName + ": below the target " + Utf8(target) +
                           " the installer extracts it to a path of " + std::to_string(length) +
                           " characters (in its staging folder TEMP), more than the " +
                           std::to_string(kMaxWindowsPath) +
                           " a Windows path may have: it could not be installed there");
    }
    if (more > 0) {
        warnings.push_back(std::to_string(more) + " more " + (more == 1 ? "file" : "files") +
                           " with paths as long below the target " + Utf8(target));
    }
    return warnings;
}

} // namespace mkdist
