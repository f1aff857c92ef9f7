#include "engine/InstallLog.h"

#include "engine/EngineTexts.h"
#include "engine/InstallError.h"
#include "platform/Files.h"
#include "platform/SystemError.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace engine {

std::string UninstallHeader(const setup::TSetupProfile& profile) {
    return profile.UninstallTitle + "|" + profile.UninstallPrompt + "|" +
           profile.UninstallDoneText + "|" + profile.UninstallPartialText + "|";
}

std::string InstallLogPath(const setup::TSetupProfile& profile) {
    return profile.InstallDir + "\\UNINST\\" + profile.UninstallLogName;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        text.remove_prefix(end + breakLength);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

std::vector<std::string> MergeInstallLog(std::vector<std::string> existing,
                                         const std::vector<std::string>& uninstallList) {
    if (!uninstallList.empty() &&
        (existing.empty() || existing.front().find('|') == std::string::npos)) {
        existing.insert(existing.begin(), uninstallList.front());
    }
    for (std::size_t i = 1; i < uninstallList.size(); ++i) {
        const std::string& path = uninstallList[i];
        const bool known = std::any_of(existing.begin(), existing.end(), [&](const std::string& l) {
            return platform::SameTextCp1251(l, path);
        });
        if (!known) {
            existing.push_back(path);
        }
    }
    return existing;
}

void SaveInstallLog(const std::string& logPath, const std::vector<std::string>& uninstallList) {
    std::vector<std::string> lines = uninstallList;
    if (platform::FileExists(logPath)) {
        if (const auto attributes = platform::GetFileAttrs(logPath);
            attributes && (*attributes & platform::kAttrReadOnly) != 0) {
            platform::SetFileAttrs(logPath, *attributes & ~platform::kAttrReadOnly);
        }
        const auto old = platform::ReadFileBytes(logPath);
        if (!old) {
            throw EInstallError(CannotWriteFileReason(logPath, platform::LastSystemErrorText()));
        }
        lines = MergeInstallLog(SplitLines(*old), uninstallList);
    }
    std::string failed;
    if (!platform::ReplaceFileContents(logPath, JoinLines(lines), &failed)) {
        throw EInstallError(CannotWriteFileReason(failed, platform::LastSystemErrorText()));
    }
}

} // namespace engine
