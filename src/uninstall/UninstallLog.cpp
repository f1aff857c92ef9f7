#include "uninstall/UninstallLog.h"

#include "platform/TextCase.h"
#include "uninstall/PathRules.h"

#include <algorithm>

namespace uninstall {

std::string AbsoluteLogPath(std::string_view given, std::string_view currentDir) {
    if (RootPartLength(given) > 0) {
        return std::string(given);
    }
    if (given.starts_with('\\')) {
        return std::string(currentDir.substr(0, RootPartLength(currentDir))) + std::string(given);
    }
    std::string path(currentDir);
    if (!path.ends_with('\\')) {
        path += '\\';
    }
    return path + std::string(given);
}

std::variant<TLogLocation, TLogProblem> LocateLog(std::string_view logPath) {
    if (!IsPlainAbsolutePath(logPath)) {
        return TLogProblem::NotPlainPath;
    }
    const std::size_t root = RootPartLength(logPath);
    const auto nameStart = logPath.rfind('\\');
    if (nameStart == std::string_view::npos || nameStart < root ||
        nameStart + 1 == logPath.size()) {
        return TLogProblem::NotInUninstFolder;
    }
    const std::string_view folder = logPath.substr(0, nameStart);
    const auto folderStart = folder.rfind('\\');
    if (folderStart == std::string_view::npos || folderStart < root ||
        !platform::SameTextCp1251(folder.substr(folderStart + 1), setup::kInstallLogFolderName)) {
        return TLogProblem::NotInUninstFolder;
    }
    if (folderStart == root) {
        return TLogProblem::InstallDirIsRoot;
    }
    return TLogLocation{std::string(logPath), std::string(logPath.substr(0, folderStart)),
                        std::string(logPath.substr(folderStart + 1))};
}

std::variant<TUninstallLog, TLogProblem> ParseInstallLog(std::string_view bytes) {
    if (bytes.size() > kInstallLogSizeLimit) {
        return TLogProblem::TooLarge;
    }
    const bool text = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t';
    });
    if (!text) {
        return TLogProblem::NotText;
    }
    const std::vector<std::string> lines = setup::SplitLines(bytes);
    const auto texts = lines.empty() ? std::nullopt : setup::ParseUninstallHeader(lines.front());
    if (!texts) {
        return TLogProblem::BadHeader;
    }
    TUninstallLog log{*texts, {}};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty()) {
            log.paths.push_back(lines[i]);
        }
    }
    return log;
}

} // namespace uninstall
