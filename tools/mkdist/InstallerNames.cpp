#include "InstallerNames.h"

#include "engine/MemberClassification.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace mkdist {

namespace {

// The installer extracts into TEMP below the target, or into the first of
// TEMP.1, TEMP.2, ... that is free when TEMP is taken.
bool IsStagingName(std::string_view upper) {
    constexpr std::string_view kStaging = "TEMP";
    if (!upper.starts_with(kStaging)) {
        return false;
    }
    const std::string_view rest = upper.substr(kStaging.size());
    return rest.empty() ||
           (rest.size() > 1 && rest[0] == '.' &&
            std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

std::optional<std::string> InstallerNameProblem(std::string_view ansiName, bool directory) {
    const std::string upper = platform::UpperCaseCp1251(ansiName);
    const std::string_view top = std::string_view(upper).substr(0, upper.find('\\'));
    if (IsStagingName(top)) {
        return std::string("the installer takes this name for its staging folder: it extracts "
                           "the archive into TEMP (or the first free of TEMP.1, TEMP.2, ...) "
                           "below the target and deletes that folder at the end; rename it");
    }
    if (top == "UNINST") {
        return std::string("the installer keeps its own folder UNINST below the target, for the "
                           "uninstallation log and the uninstaller's shortcut; rename it");
    }
    // The installer's own test (FitsSystemDirectory), on the stored name.
    if (!directory && upper.starts_with(engine::kSystemPrefix)) {
        const std::size_t length = ansiName.size() - engine::kSystemPrefix.size();
        if (length > engine::kSystemNameLimit) {
            return "its name below SYSTEM has " + std::to_string(length) +
                   " characters; the installer puts at most " +
                   std::to_string(engine::kSystemNameLimit) +
                   " into the system directory and refuses longer ones";
        }
    }
    return std::nullopt;
}

} // namespace mkdist
