#include "uninstall/PathRules.h"

#include "platform/TextCase.h"

#include <algorithm>

namespace uninstall {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsForbidden(char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

bool IsDeviceName(std::string_view name) {
    const std::string stem = platform::UpperCaseCp1251(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
        return true;
    }
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '0' && stem[3] <= '9';
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.back() != '.' && name.back() != ' ' &&
           std::none_of(name.begin(), name.end(), IsForbidden) && !IsDeviceName(name);
}

// Every "\"-separated name of the text is plain.
bool ArePlainNames(std::string_view names) {
    for (;;) {
        const auto separator = names.find('\\');
        if (!IsPlainName(names.substr(0, separator))) {
            return false;
        }
        if (separator == std::string_view::npos) {
            return true;
        }
        names.remove_prefix(separator + 1);
    }
}

bool IsBelow(std::string_view upperPath, std::string_view folder) {
    const std::string upperFolder = platform::UpperCaseCp1251(folder);
    return !upperFolder.empty() && upperPath.size() > upperFolder.size() + 1 &&
           upperPath.starts_with(upperFolder) && upperPath[upperFolder.size()] == '\\';
}

} // namespace

std::size_t RootPartLength(std::string_view path) {
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        return 2;
    }
    if (!path.starts_with("\\\\")) {
        return 0;
    }
    const auto serverEnd = path.find('\\', 2);
    if (serverEnd == std::string_view::npos) {
        return 0;
    }
    const auto shareEnd = path.find('\\', serverEnd + 1);
    return shareEnd == std::string_view::npos ? path.size() : shareEnd;
}

bool IsPlainAbsolutePath(std::string_view path) {
    const std::size_t root = RootPartLength(path);
    if (root == 0) {
        return false;
    }
    if (root > 2) {
        // \\server\share: both plain names.
        const std::string_view share = path.substr(2, root - 2);
        if (!ArePlainNames(share) || share.find('\\') == std::string_view::npos) {
            return false;
        }
    }
    std::string_view rest = path.substr(root);
    if (rest.empty() || rest == "\\") {
        return true;
    }
    if (rest.front() != '\\') {
        return false;
    }
    rest.remove_prefix(1);
    return ArePlainNames(rest);
}

std::variant<TRootedPath, TPathRefusal> CheckListedPath(std::string_view path,
                                                        const std::vector<TRemovalRoot>& roots) {
    if (!IsPlainAbsolutePath(path)) {
        return TPathRefusal::NotPlain;
    }
    const std::string upper = platform::UpperCaseCp1251(path);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const std::string& folder = roots[i].folder;
        if (!IsBelow(upper, folder)) {
            continue;
        }
        if (roots[i].shortcutsOnly && !upper.ends_with(".LNK")) {
            return TPathRefusal::NotAShortcut;
        }
        return TRootedPath{i, std::string(path.substr(folder.size() + 1))};
    }
    return TPathRefusal::Outside;
}

std::string FullPath(const TRootedPath& path, const std::vector<TRemovalRoot>& roots) {
    return roots[path.root].folder + "\\" + path.relative;
}

std::vector<TRootedPath> FoldersOnTheWay(const std::vector<TRootedPath>& paths) {
    std::vector<TRootedPath> folders;
    std::vector<std::string> seen; // root and upper-case path
    for (const TRootedPath& path : paths) {
        std::string_view relative = path.relative;
        for (auto separator = relative.rfind('\\'); separator != std::string_view::npos;
             separator = relative.rfind('\\')) {
            relative = relative.substr(0, separator);
            const std::string key =
                std::to_string(path.root) + ":" + platform::UpperCaseCp1251(relative);
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
                folders.push_back({path.root, std::string(relative)});
            }
        }
    }
    const auto depth = [](const TRootedPath& folder) {
        return std::count(folder.relative.begin(), folder.relative.end(), '\\');
    };
    std::stable_sort(
        folders.begin(), folders.end(),
        [&](const TRootedPath& a, const TRootedPath& b) { return depth(a) > depth(b); });
    return folders;
}

} // namespace uninstall
