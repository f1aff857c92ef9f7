#include "unzip/entry/TargetPath.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace target_path {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDriveQualified(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]);
}

// Only dots and blanks with at least two dots: Windows drops trailing dots
// and blanks from a component, so "...", ". ." and ".. " all mean "..".
bool IsParentReference(std::string_view part) {
    return std::count(part.begin(), part.end(), '.') >= 2 &&
           part.find_first_not_of(". ") == std::string_view::npos;
}

// Windows opens the device whatever follows the name after a dot, and
// ignores blanks before the dot.
bool IsDeviceName(std::string_view part) {
    std::string_view stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN",    "AUX",
                                                               "NUL", "CONIN$", "CONOUT$"};
    for (auto device : kPlain) {
        if (platform::SameTextCp1251(stem, device)) {
            return true;
        }
    }
    if (stem.size() == 4 && (platform::SameTextCp1251(stem.substr(0, 3), "COM") ||
                             platform::SameTextCp1251(stem.substr(0, 3), "LPT"))) {
        // Windows also reserves COM and LPT with the superscript digits 1, 2
        // and 3, which CP1251 does not have: its bytes B9, B2 and B3 are
        // "№", "І" and "і", ordinary letters of a name.
        return stem[3] >= '1' && stem[3] <= '9';
    }
    return false;
}

} // namespace

bool IsSafeStoredName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
        if (c == ':' && !(i == 1 && IsAsciiLetter(name[0]))) {
            return false;
        }
    }
    std::string_view rest = IsDriveQualified(name) ? name.substr(2) : name;
    while (!rest.empty()) {
        const auto cut = rest.find_first_of("\\/");
        const std::string_view part = rest.substr(0, cut);
        if (IsParentReference(part) || IsDeviceName(part)) {
            return false;
        }
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    return true;
}

std::string TargetDirectory(std::string_view base, std::string_view rootDir,
                            std::string_view storedDirectory, bool recreateDirs) {
    std::string target(base);
    target += '\\';
    if (!recreateDirs || storedDirectory.empty()) {
        return target;
    }
    std::string_view dir = storedDirectory;
    if (!rootDir.empty() && platform::SameTextCp1251(dir.substr(0, rootDir.size()), rootDir)) {
        dir.remove_prefix(std::min(rootDir.size(), dir.size()));
    }
    if (IsDriveQualified(dir)) {
        dir.remove_prefix(2);
    }
    while (!dir.empty() && (dir.front() == '\\' || dir.front() == '/')) {
        dir.remove_prefix(1);
    }
    target += dir;
    if (target.back() != '\\') {
        target += '\\';
    }
    return target;
}

} // namespace target_path
