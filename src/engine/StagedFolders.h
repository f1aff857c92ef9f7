#pragma once
// The folders that one archive volume filled in its staging subfolder, and
// which of them can take their place whole, with one rename, leaving exactly
// what placing their members one by one would leave: the same files, the same
// folders (named the same), the same lines in the same order. A folder can
// when its members come one after another in the volume's order (nothing else
// is placed between them), no two of them have the same name, none is a keep
// file, and it holds no folder of another spelling or one that no member lies
// in (a stored empty directory: placing member by member creates only the
// folders its members need). Where its destination stands, what is there
// already and where the member goes (the system directory, an excluded
// folder) the engine decides.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct TStagedFolder {
    std::size_t first = 0; // its first member's index in the volume's order
    std::size_t end = 0;   // one past its last member's
    std::string name;      // the stored directory as its first member spells it
    bool whole = true;     // it can be moved whole
};

// By stored directory in upper case, without a trailing "\" ("MIRVALE\DATA").
using TStagedFolders = std::unordered_map<std::string, TStagedFolder>;

struct TStagedSurvey {
    // Every folder that holds a member, with its parents.
    TStagedFolders folders;
    // For each member, the index of the nearest earlier member of the same
    // name (in any letter case), or kNoEarlier. The component wrote both to
    // one staged file, which holds the later one's bytes.
    std::vector<std::size_t> earlier;
    static constexpr std::size_t kNoEarlier = static_cast<std::size_t>(-1);
};

// members are the stored names of a volume's members in order; storedDirs its
// directory entries (with or without a trailing "\"); keepFile tells a keep
// file by its stored name.
TStagedSurvey SurveyStagedVolume(const std::vector<std::string>& members,
                                 const std::vector<std::string>& storedDirs,
                                 const std::function<bool(std::string_view)>& keepFile);

} // namespace engine
