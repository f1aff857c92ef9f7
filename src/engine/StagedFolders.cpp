#include "engine/StagedFolders.h"

#include "engine/MemberClassification.h"
#include "platform/TextCase.h"

namespace engine {

namespace {

// Calls visit(length) for every folder on the way to a stored directory,
// outermost first: "a\b" gives 1 ("a") and 3 ("a\b"); "" gives nothing.
template <class Visit> void ForEachFolder(std::string_view dir, Visit&& visit) {
    if (dir.empty()) {
        return;
    }
    for (std::size_t slash = dir.find('\\'); slash != std::string_view::npos;
         slash = dir.find('\\', slash + 1)) {
        visit(slash);
    }
    visit(dir.size());
}

// The folder upperDir and every folder around it cannot be moved whole.
void MarkPartial(TStagedFolders& folders, std::string_view upperDir) {
    ForEachFolder(upperDir, [&](std::size_t length) {
        if (const auto folder = folders.find(std::string(upperDir.substr(0, length)));
            folder != folders.end()) {
            folder->second.whole = false;
        }
    });
}

} // namespace

TStagedSurvey SurveyStagedVolume(const std::vector<std::string>& members,
                                 const std::vector<std::string>& storedDirs,
                                 const std::function<bool(std::string_view)>& keepFile) {
    TStagedSurvey survey;
    TStagedFolders& folders = survey.folders;
    survey.earlier.assign(members.size(), TStagedSurvey::kNoEarlier);
    std::unordered_map<std::string, std::size_t> names; // upper case: the last of each
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string_view dir = StoredDirectory(members[i]);
        const std::string upperDir = platform::UpperCaseCp1251(dir);
        ForEachFolder(dir, [&](std::size_t length) {
            auto [entry, added] = folders.try_emplace(upperDir.substr(0, length));
            TStagedFolder& folder = entry->second;
            if (added) {
                folder.first = i;
                folder.name.assign(dir.substr(0, length));
            } else if (folder.end != i) {
                folder.whole = false;
            }
            folder.end = i + 1;
        });
        // Another spelling of a member's folder does not matter: the folder
        // is named by its first member either way.
        auto [named, first] = names.try_emplace(platform::UpperCaseCp1251(members[i]), i);
        if (!first) {
            survey.earlier[i] = named->second;
            named->second = i;
        }
        if (!first || keepFile(members[i])) {
            MarkPartial(folders, upperDir);
        }
    }
    for (const std::string& stored : storedDirs) {
        std::string_view dir = stored;
        if (!dir.empty() && dir.back() == '\\') {
            dir.remove_suffix(1);
        }
        const std::string upperDir = platform::UpperCaseCp1251(dir);
        // The component makes the folder of a directory entry as it is
        // spelled there: when that comes first, its spelling is the staged
        // folder's.
        ForEachFolder(dir, [&](std::size_t length) {
            const auto folder = folders.find(upperDir.substr(0, length));
            if (folder == folders.end() || folder->second.name != dir.substr(0, length)) {
                MarkPartial(folders, std::string_view(upperDir).substr(0, length));
            }
        });
    }
    return survey;
}

} // namespace engine
