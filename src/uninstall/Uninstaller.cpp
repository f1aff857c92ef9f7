#include "uninstall/Uninstaller.h"

#include "platform/FileRemoval.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SystemError.h"
#include "platform/SystemPaths.h"
#include "platform/TextCase.h"
#include "profile/PathText.h"
#include "profile/UninstallRegistration.h"
#include "uninstall/PathRules.h"
#include "uninstall/UninstallLog.h"
#include "uninstall/UninstallTexts.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace uninstall {

namespace {

using platform::RemovalResult;

// The log's bytes, at most one more than the size limit; or why they cannot
// be had.
std::variant<std::string, TLogProblem> ReadLogBytes(const std::string& path,
                                                    std::string& systemReason) {
    if (!platform::FileExists(path)) {
        return TLogProblem::Missing;
    }
    auto bytes = platform::ReadFileBytesUpTo(path, kInstallLogSizeLimit + 1);
    if (!bytes) {
        systemReason = platform::LastSystemErrorText();
        return TLogProblem::Unreadable;
    }
    return std::move(*bytes);
}

// The installation folder first (any file below it), then the folders of
// shortcuts (".lnk" files only).
std::vector<TRemovalRoot> RemovalRoots(const std::string& installDir) {
    std::vector<TRemovalRoot> roots{{installDir, false}};
    for (const platform::SpecialFolder folder :
         {platform::SpecialFolder::Programs, platform::SpecialFolder::CommonPrograms,
          platform::SpecialFolder::DesktopDirectory,
          platform::SpecialFolder::CommonDesktopDirectory}) {
        std::string path = platform::SpecialFolderPath(folder);
        if (IsPlainAbsolutePath(path) && path.size() > RootPartLength(path) + 1) {
            roots.push_back({std::move(path), true});
        }
    }
    return roots;
}

std::string_view RefusalText(TPathRefusal refusal) {
    switch (refusal) {
    case TPathRefusal::NotPlain:
        return "not an absolute path of plain names";
    case TPathRefusal::Outside:
        return "outside the installation folder and the folders of shortcuts";
    case TPathRefusal::NotAShortcut:
        return "not a shortcut (.lnk) in a folder of shortcuts";
    }
    return {};
}

class Run {
public:
    Run(UninstallUi& ui, setup::TDiagnosticLog& log) : ui_(ui), log_(log) {}

    TUninstallStatus operator()(std::string_view given) {
        log_.Line("Uninstallation by the installation log " + std::string(given));
        const std::string logPath = AbsoluteLogPath(given, platform::CurrentDir());
        const auto located = LocateLog(logPath);
        if (const auto* problem = std::get_if<TLogProblem>(&located)) {
            return Refuse(*problem, logPath);
        }
        const TLogLocation& location = std::get<TLogLocation>(located);
        std::string systemReason;
        const auto bytes = ReadLogBytes(logPath, systemReason);
        if (const auto* problem = std::get_if<TLogProblem>(&bytes)) {
            return Refuse(*problem, logPath, systemReason);
        }
        const auto parsed = ParseInstallLog(std::get<std::string>(bytes));
        if (const auto* problem = std::get_if<TLogProblem>(&parsed)) {
            return Refuse(*problem, logPath);
        }
        const TUninstallLog& installLog = std::get<TUninstallLog>(parsed);
        roots_ = RemovalRoots(location.installDir);
        log_.Line("Installation folder: " + location.installDir);
        for (std::size_t i = 1; i < roots_.size(); ++i) {
            log_.Line("Folder of shortcuts: " + roots_[i].folder);
        }
        Sort(installLog.paths, logPath);

        if (!ui_.Confirm(installLog.texts.title, installLog.texts.question)) {
            log_.Line("Answered No: nothing was removed");
            return TUninstallStatus::NothingRemoved;
        }
        for (const TRootedPath& file : allowed_) {
            RemoveFile(file);
        }
        for (const TRootedPath& folder : FoldersOnTheWay(allowed_)) {
            if (platform::RemoveEmptyFolderBelow(roots_[folder.root].folder, folder.relative) ==
                RemovalResult::Removed) {
                log_.Line("Folder removed: " + FullPath(folder, roots_));
            }
        }
        if (remaining_.empty()) {
            RemoveLogAndRegistration(location);
        } else {
            log_.Line("The installation log stays while files it lists remain: " + logPath);
        }

        const std::string report = UninstallReport(installLog.texts, remaining_);
        log_.Line("Report: " + report);
        ui_.ShowReport(report);
        if (!remaining_.empty()) {
            return TUninstallStatus::RemovedWithRemaining;
        }
        return installLog.paths.empty() ? TUninstallStatus::NothingRemoved
                                        : TUninstallStatus::Removed;
    }

private:
    TUninstallStatus Refuse(TLogProblem problem, const std::string& logPath,
                            std::string_view systemReason = {}) {
        const std::string message = BadLogMessage(problem, logPath, systemReason);
        log_.Line("The installation log is refused; nothing was removed. " + message);
        ui_.ShowError(message);
        return TUninstallStatus::BadLog;
    }

    // The listed paths that may be removed, in order and each once; the
    // others remain. The log itself is removed last.
    void Sort(const std::vector<std::string>& paths, const std::string& logPath) {
        std::vector<std::string> seen;
        for (const std::string& path : paths) {
            const std::string upper = platform::UpperCaseCp1251(path);
            if (std::find(seen.begin(), seen.end(), upper) != seen.end()) {
                continue;
            }
            seen.push_back(upper);
            if (platform::SameTextCp1251(path, logPath)) {
                continue;
            }
            const auto checked = CheckListedPath(path, roots_);
            if (const auto* refusal = std::get_if<TPathRefusal>(&checked)) {
                log_.Line("Left alone (" + std::string(RefusalText(*refusal)) + "): " + path);
                remaining_.push_back(path);
            } else {
                allowed_.push_back(std::get<TRootedPath>(checked));
            }
        }
    }

    // Removes one file, asking while it is in use; true when it is gone.
    bool RemoveFile(const TRootedPath& file) {
        const std::string path = FullPath(file, roots_);
        for (;;) {
            const RemovalResult result =
                platform::RemoveFileBelow(roots_[file.root].folder, file.relative);
            switch (result) {
            case RemovalResult::Removed:
                log_.Line("Removed: " + path);
                return true;
            case RemovalResult::Missing:
                log_.Line("Not there any more: " + path);
                return true;
            case RemovalResult::InUse:
                log_.Line("In use: " + path);
                if (ui_.AskRetry(RemovalInUseMessage(path))) {
                    continue;
                }
                log_.Line("Left in use: " + path);
                break;
            case RemovalResult::NotAFile:
                log_.Line("Left alone (a folder, not a file): " + path);
                break;
            case RemovalResult::ThroughLink:
                log_.Line("Left alone (a link on the way or the path itself): " + path);
                break;
            case RemovalResult::NotEmpty:
            case RemovalResult::Failed:
                log_.Line("Not removed (" + platform::LastSystemErrorText() + "): " + path);
                break;
            }
            remaining_.push_back(path);
            return false;
        }
    }

    void RemoveLogAndRegistration(const TLogLocation& location) {
        // The installation folder is the first root.
        if (!RemoveFile({0, location.relativeLogPath})) {
            return;
        }
        const std::string uninstDir = std::string(setup::kInstallLogFolderName);
        if (platform::RemoveEmptyFolderBelow(location.installDir, uninstDir) ==
            RemovalResult::Removed) {
            log_.Line("Folder removed: " + location.installDir + "\\" + uninstDir);
            // The installation folder itself, when nothing else is in it.
            const std::string_view parent = setup::DirectoryPart(location.installDir);
            if (platform::RemoveEmptyFolderBelow(parent.substr(0, parent.size() - 1),
                                                 setup::FileNamePart(location.installDir)) ==
                RemovalResult::Removed) {
                log_.Line("Folder removed: " + location.installDir);
            }
        }
        const std::string key = setup::UninstallKeyPath(location.logPath);
        if (platform::RegistryKeyExists(platform::RegistryRoot::LocalMachine, key)) {
            log_.Line((platform::DeleteRegistryTree(platform::RegistryRoot::LocalMachine, key)
                           ? "Removed from the installed programs: HKEY_LOCAL_MACHINE\\"
                           : "Could not be removed from the installed programs: "
                             "HKEY_LOCAL_MACHINE\\") +
                      key);
        }
    }

    UninstallUi& ui_;
    setup::TDiagnosticLog& log_;
    std::vector<TRemovalRoot> roots_;
    std::vector<TRootedPath> allowed_;
    std::vector<std::string> remaining_;
};

} // namespace

TUninstallStatus RunUninstall(std::string_view logPath, UninstallUi& ui,
                              setup::TDiagnosticLog& log) {
    return Run(ui, log)(logPath);
}

} // namespace uninstall
