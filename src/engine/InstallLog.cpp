#include "engine/InstallLog.h"

#include "engine/EngineTexts.h"
#include "engine/InstallError.h"
#include "platform/Files.h"
#include "platform/SystemError.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace engine {

using setup::JoinLines;
using setup::SplitLines;

std::string InstallLogPath(const setup::TSetupProfile& profile) {
    return profile.InstallDir + "\\" + std::string(setup::kInstallLogFolderName) + "\\" +
           profile.UninstallLogName;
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
