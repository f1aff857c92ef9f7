#include "engine/MemberClassification.h"

#include "platform/TextCase.h"
#include "profile/TextTrim.h"

#include <algorithm>

namespace engine {

bool IsSystemEntry(std::string_view storedName) {
    // ASCII letters only: the prefix has no others.
    if (storedName.size() < kSystemPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kSystemPrefix.size(); ++i) {
        char c = storedName[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != kSystemPrefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsExcludedDir(const setup::TSetupProfile& profile, std::string_view storedDir) {
    if (!profile.ExcludedDirList) {
        return false;
    }
    const std::string top = platform::UpperCaseCp1251(
        setup::TrimText(storedDir.substr(0, std::min(storedDir.find('\\'), storedDir.size()))));
    if (top.empty()) {
        return false;
    }
    const auto& list = *profile.ExcludedDirList;
    return std::any_of(list.begin(), list.end(), [&](const std::string& excluded) {
        return platform::SameTextCp1251(excluded, top);
    });
}

bool IsKeepFile(const setup::TSetupProfile& profile, std::string_view storedName) {
    return std::any_of(profile.KeepFiles.begin(), profile.KeepFiles.begin() + profile.KeepFileCount,
                       [storedName](const std::string& keep) {
                           return platform::SameTextCp1251(keep, storedName);
                       });
}

std::string SystemDestination(const setup::TSetupProfile& profile, std::string_view storedName) {
    return profile.SystemDir + "\\" + std::string(storedName.substr(kSystemPrefix.size()));
}

bool FitsSystemDirectory(std::string_view storedName) {
    return storedName.size() - kSystemPrefix.size() <= kSystemNameLimit;
}

std::string_view StoredDirectory(std::string_view storedName) {
    const auto slash = storedName.find_last_of('\\');
    return slash == std::string_view::npos ? std::string_view() : storedName.substr(0, slash);
}

} // namespace engine
