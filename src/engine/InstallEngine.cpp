#include "engine/InstallEngine.h"

#include "engine/EngineTexts.h"
#include "engine/FileTree.h"
#include "engine/FinalReport.h"
#include "engine/InstallError.h"
#include "engine/InstallLog.h"
#include "engine/InstallProgress.h"
#include "engine/MemberClassification.h"
#include "engine/ProfileExpansion.h"
#include "engine/ProgramRegistration.h"
#include "engine/Shortcuts.h"
#include "platform/Files.h"
#include "platform/ShellNotify.h"
#include "platform/SystemError.h"
#include "platform/TextCase.h"
#include "profile/Macros.h"
#include "profile/PathText.h"
#include "profile/SetupMessages.h"
#include "unzip/ZipExtractor.h"

#include <algorithm>

namespace engine {

namespace {

// The folder inside the staging folder that keeps the files this run
// replaced until the run has completed; a name that nothing in the staging
// folder has when the run starts.
std::string BackupDirFor(const std::string& stagingDir) {
    std::string dir = stagingDir + "\\~replaced";
    for (int n = 1; platform::DirExists(dir) || platform::FileExists(dir); ++n) {
        dir = stagingDir + "\\~replaced" + std::to_string(n);
    }
    return dir;
}

} // namespace

setup::TExitStatus ExitStatusOf(TInstallOutcome outcome) {
    switch (outcome) {
    case TInstallOutcome::Installed:
        return setup::TExitStatus::Installed;
    case TInstallOutcome::InstalledWithFailures:
        return setup::TExitStatus::InstalledWithFailures;
    case TInstallOutcome::Aborted:
        return setup::TExitStatus::Aborted;
    case TInstallOutcome::NotRun:
        break;
    }
    return setup::TExitStatus::NothingInstalled;
}

void SetUpExtractor(TZipExtractor& extractor) {
    extractor.RecreateDirs = true;
    extractor.OverwriteMode = TUZOverwriteMode::Always;
    extractor.DoAll = true;
    extractor.Loaded();
}

TInstallEngine::TInstallEngine(setup::TSetupProfile& profile, TZipExtractor& extractor,
                               EngineUi& ui, std::string selfPath)
    : profile_(profile), extractor_(extractor), ui_(ui), selfPath_(std::move(selfPath)),
      journal_(std::string()), copyingStatus_(CopyingFilesStatus(profile)) {}

TInstallEngine::~TInstallEngine() = default;

std::string TInstallEngine::StagingDir() const {
    return profile_.InstallDir + "\\TEMP";
}

void TInstallEngine::Run() {
    ui_.ProcessMessages();
    ExpandProfilePaths(profile_);
    AttachToExtractor();
    if (!VerifyArchives()) {
        // Nothing has been created or changed yet: there is nothing to undo.
        const std::string message =
            DamagedArchiveMessage(setup::ArchiveVolumeName(profile_, currentArchive_));
        log_->Line("The check of the archives failed; nothing was changed. " + message);
        outcome_ = TInstallOutcome::Aborted;
        ui_.ShowError(message);
        ui_.EndApplication();
        return;
    }
    std::string abortMessage;
    try {
        StartRun();
        ExtractArchives();
        FinishInstall();
    } catch (const EInstallError& error) {
        abortMessage = CannotContinueMessage(error.what());
    } catch (const EOutputFileError& error) {
        // The component could not create or write a file in the staging
        // folder: the archive is fine, the disk or the folder is not.
        log_->Line(std::string("A file cannot be written: ") + error.what());
        abortMessage =
            CannotContinueMessage(CannotWriteFileReason(error.Path(), error.SystemReason()));
    } catch (const std::exception& error) {
        log_->Line(std::string("Error while installing: ") + error.what());
        abortMessage =
            DamagedArchiveMessage(setup::ArchiveVolumeName(profile_, std::max(1, currentArchive_)));
    } catch (...) {
        // Anything else out of the component, or out of the engine's own
        // handlers inside it, means that the volume could not be read.
        abortMessage =
            DamagedArchiveMessage(setup::ArchiveVolumeName(profile_, std::max(1, currentArchive_)));
    }
    if (!finished_) {
        AbortInstall(abortMessage);
        return;
    }
    ReportAndEnd();
}

void TInstallEngine::AttachToExtractor() {
    extractor_.Password = kArchivePassword;
    extractor_.SetDestDir(StagingDir());
    extractor_.OnTotalPercentDone = [this](TZipExtractor&, int percent) {
        ShowProgress(ArchiveProgress(currentArchive_, percent));
    };
    extractor_.OnEndUnZip = [this](TZipExtractor& sender, int index, const std::string&) {
        if (!sender.TestOnly) {
            ShowStatus(copyingStatus_);
            PlaceFile(sender.FullName(index));
        }
    };
    // A member the component refuses or rejects leaves a gap in the product:
    // the volume counts as damaged.
    extractor_.OnSkippingFile = [this](TZipExtractor&, TSkipReason, const std::string& name, int) {
        log_->Line("Member " + name + " cannot be extracted (refused name or wrong password)");
        damagedMember_ = true;
    };
    extractor_.OnBadCRC = [this](TZipExtractor& sender, std::uint32_t, std::uint32_t, int index) {
        log_->Line("Member " + sender.FullName(index) + " is damaged (CRC or size)");
        damagedMember_ = true;
    };
}

bool TInstallEngine::VerifyArchives() {
    ShowStatus(CheckingDataStatus(profile_));
    ui_.SetProgressMaximum(profile_.ArchiveCount * kStepsPerArchive);
    ShowProgress(0);
    struct TestOnlyScope {
        explicit TestOnlyScope(TZipExtractor& zip) : zip_(zip) { zip_.TestOnly = true; }
        ~TestOnlyScope() { zip_.TestOnly = false; }
        TestOnlyScope(const TestOnlyScope&) = delete;
        TestOnlyScope& operator=(const TestOnlyScope&) = delete;
        TZipExtractor& zip_;
    } testOnly(extractor_);
    for (int n = 1; n <= profile_.ArchiveCount; ++n) {
        currentArchive_ = n;
        damagedMember_ = false;
        log_->Line("Checking archive " + setup::ArchiveVolumePath(profile_, n));
        try {
            extractor_.SetZipName(setup::ArchiveVolumePath(profile_, n));
            extractor_.UnZip();
        } catch (const std::exception& error) {
            log_->Line(std::string("It cannot be read: ") + error.what());
            return false;
        }
        if (damagedMember_) {
            log_->Line("A member of it is damaged or cannot be decrypted");
            return false;
        }
    }
    currentArchive_ = 0;
    ShowStatus(setup::ReadingDataStatus(profile_));
    return true;
}

void TInstallEngine::StartRun() {
    const std::string staging = StagingDir();
    ShowProgress(0);
    ui_.SetProgressMaximum(ProgressMaximum(profile_.ArchiveCount, profile_.LinkCount));
    failures_ = {};

    for (int i = 0; i < profile_.CreatedDirCount; ++i) {
        const std::string& dir = profile_.CreatedDirs[static_cast<std::size_t>(i)];
        if (!platform::DirExists(dir)) {
            platform::ForceDirs(dir);
        }
    }
    for (const std::string& dir : {profile_.InstallDir + "\\UNINST", staging}) {
        if (!platform::DirExists(dir) && !platform::MakeDir(dir)) {
            throw EInstallError(CannotCreateFolderReason(dir, platform::LastSystemErrorText()));
        }
    }
    journal_ = TPlacementJournal(BackupDirFor(staging));
    if (!profile_.SelfCopyName.empty()) {
        const std::string copy = staging + "\\" + profile_.SelfCopyName;
        platform::CopyFileTo(selfPath_, copy, true);
        ClearReadOnly(copy);
    }

    uninstallList_.clear();
    uninstallList_.push_back(setup::UninstallHeader(profile_));
    for (int i = 0; i < profile_.ExtraUninstallCount; ++i) {
        uninstallList_.push_back(setup::ExpandInstallDirMacro(
            profile_, profile_.ExtraUninstallEntries[static_cast<std::size_t>(i)]));
    }
    finished_ = false;
}

void TInstallEngine::ExtractArchives() {
    for (int n = 1; n <= profile_.ArchiveCount; ++n) {
        extractor_.SetZipName(setup::ArchiveVolumePath(profile_, n));
        currentArchive_ = n;
        damagedMember_ = false;
        log_->Line("Extracting archive " + setup::ArchiveVolumePath(profile_, n));
        extractor_.UnZip();
        if (damagedMember_) {
            throw EBadZipFile("A member could not be extracted");
        }
    }
}

void TInstallEngine::PlaceFile(const std::string& storedName) {
    if (IsExcludedDir(profile_, StoredDirectory(storedName))) {
        log_->Line("Excluded: " + storedName);
        return;
    }
    const std::string source = StagingDir() + "\\" + storedName;
    const bool systemFile = IsSystemEntry(storedName);
    std::string dest;
    if (systemFile) {
        dest = SystemDestination(profile_, storedName);
        if (!FitsSystemDirectory(storedName)) {
            AppendFailure(failures_.CreateFailures, dest);
            log_->Line("Failed: " + storedName + ": the name is too long for the system directory");
            DeleteFileForce(source);
            return;
        }
        if (platform::FileExists(dest)) {
            const auto sourceTime = platform::FileDosDateTime(source);
            const auto destTime = platform::FileDosDateTime(dest);
            if (!(sourceTime.value_or(0) > destTime.value_or(0))) {
                log_->Line("System file left as it is (not older than the archive's): " + dest);
                return;
            }
        }
    } else {
        dest = profile_.InstallDir + "\\" + storedName;
    }

    // Members come directory by directory: a directory seen once in this run
    // is not looked up again.
    const std::string destDir(StoredDirectory(dest));
    if (knownDirs_.insert(platform::UpperCaseCp1251(destDir)).second && CreateMissingDir(destDir)) {
        RecordCreatedDir(destDir);
        log_->Line("Directory created: " + destDir);
    }

    if (!IsKeepFile(profile_, storedName)) {
        const auto destAttributes = ExistingFileAttrs(dest);
        const bool existed = destAttributes.has_value();
        bool ok = !existed || ClearDestination(dest, *destAttributes, systemFile);
        if (ok) {
            ok = platform::RenameFile(source, dest);
            if (!ok && existed && !systemFile) {
                // The old file must not be lost when the new one cannot take
                // its place.
                journal_.RestoreLast();
            }
        }
        if (!ok) {
            AppendFailure(failures_.UpdateFailures, dest);
            log_->Line("Failed: " + dest +
                       (existed ? ": the old file could not be replaced"
                                : ": the file could not be moved there"));
            DeleteFileForce(source);
            return;
        }
        log_->Line((existed ? "Replaced: " : "Placed: ") + dest);
    } else if (platform::FileExists(dest)) {
        log_->Line("Kept (a keep file that is there already): " + dest);
        DeleteFileForce(source);
        if (!systemFile) {
            uninstallList_.push_back(dest);
        }
        return;
    } else if (!platform::RenameFile(source, dest)) {
        AppendFailure(failures_.CreateFailures, dest);
        log_->Line("Failed: " + dest + ": the file could not be moved there");
        DeleteFileForce(source);
        return;
    } else {
        log_->Line("Placed: " + dest);
    }
    if (!systemFile) {
        journal_.RecordPlaced(dest);
        uninstallList_.push_back(dest);
    }
}

bool TInstallEngine::ClearDestination(const std::string& dest, std::uint32_t attributes,
                                      bool systemFile) {
    // Files in the system directory are replaced for good, as they always
    // were; files in the target are kept aside, attributes and all, until the
    // run has completed.
    if (systemFile) {
        ClearReadOnly(dest);
    }
    const auto clear = [&] {
        return systemFile ? platform::EraseFile(dest) : journal_.MoveAside(dest, attributes);
    };
    for (bool ok = clear(); !ok; ok = clear()) {
        log_->Line("In use: " + dest);
        if (!ui_.AskRetry(FileInUseMessage(profile_, dest))) {
            platform::SetFileAttrs(dest, attributes);
            return false;
        }
    }
    return true;
}

void TInstallEngine::RecordCreatedDir(const std::string& dir) {
    const std::string upper = platform::UpperCaseCp1251(dir);
    const auto begin = profile_.CreatedDirs.begin();
    const auto end = begin + profile_.CreatedDirCount;
    if (std::any_of(begin, end,
                    [&](const std::string& d) { return platform::UpperCaseCp1251(d) == upper; })) {
        return;
    }
    if (profile_.CreatedDirCount < setup::kCreatedDirCapacity) {
        profile_.CreatedDirs[static_cast<std::size_t>(profile_.CreatedDirCount++)] = upper;
    }
}

void TInstallEngine::FinishInstall() {
    if (!profile_.SelfCopyName.empty()) {
        PlaceFile(profile_.SelfCopyName);
    }
    // The files this run replaced stay until the log is saved: a run that
    // fails before then must still be able to give them back.
    DeleteTree(StagingDir(), setup::FileNamePart(journal_.BackupDir()));
    ShowStatus(CreatingShortcutsStatus(profile_));
    RegisterFileTypes();
    CreateProgramGroup(profile_, failures_);
    if (!failures_.GroupFailure.empty()) {
        log_->Line("The program group could not be created: " + profile_.ProgramsDir +
                   profile_.ProgramGroup);
    }
    CreateShortcuts();
    const std::string logPath = InstallLogPath(profile_);
    const bool merged = platform::FileExists(logPath);
    SaveInstallLog(logPath, uninstallList_);
    log_->Line((merged ? "Installation log merged: " : "Installation log written: ") + logPath);
    uninstallList_.clear();
    finished_ = true;
    DeleteTree(StagingDir());
    // The log is saved: nothing of the run is taken back any more.
    RegisterInstalledProgram(profile_, logPath, *log_);
}

void TInstallEngine::RegisterFileTypes() {
    bool any = false;
    for (int i = 0; i < profile_.FileExtCount; ++i) {
        const setup::TFileExt& type = profile_.FileExts[static_cast<std::size_t>(i)];
        const bool registered = RegisterFileType(type);
        log_->Line((registered ? "File type registered: ." : "File type not registered: .") +
                   type.Ext);
        any = registered || any;
    }
    if (any) {
        platform::NotifyAssociationsChanged();
    }
}

void TInstallEngine::CreateShortcuts() {
    for (int i = 0; i < profile_.LinkCount; ++i) {
        const setup::TLink& link = profile_.Links[static_cast<std::size_t>(i)];
        if (IsShortcutSwitchedOff(profile_, link)) {
            log_->Line("Shortcut switched off by the settings: " + link.Folder + "\\" + link.Name);
            continue;
        }
        if (platform::FileExists(link.Target)) {
            const std::string linkPath = link.Folder + "\\" + link.Name + ".lnk";
            // A shortcut of an earlier installation is kept aside, like any
            // file this run replaces.
            const auto oldLink = ExistingFileAttrs(linkPath);
            const bool replaced = oldLink && journal_.MoveAside(linkPath, *oldLink);
            if (platform::DirExists(link.Folder) &&
                CreateShellLink(link.Target, link.Arguments, link.WorkDir, linkPath)) {
                journal_.RecordPlaced(linkPath);
                uninstallList_.push_back(linkPath);
                log_->Line("Shortcut created: " + linkPath);
            } else {
                log_->Line("Shortcut failed: " + linkPath);
                if (replaced) {
                    journal_.RestoreLast();
                }
                AppendFailure(failures_.LinkFailures, link.Folder + "\\" + link.Name);
            }
        } else {
            log_->Line("Shortcut not created, its target is missing: " + link.Target);
        }
        AddProgress(kStepsPerShortcut);
        ui_.ProcessMessages();
    }
}

void TInstallEngine::AddProgress(int steps) {
    ShowProgress(progress_ + steps);
}

// The window hears of a change only: the component reports progress after
// every block, and each update costs a round trip to the window.
void TInstallEngine::ShowProgress(int position) {
    if (position != progress_) {
        progress_ = position;
        ui_.SetProgress(position);
    }
}

void TInstallEngine::ShowStatus(const std::string& text) {
    if (text != shownStatus_) {
        shownStatus_ = text;
        ui_.SetStatus(text);
    }
}

void TInstallEngine::ReportAndEnd() {
    ShowStatus(profile_.InstallCaption);
    ui_.HideWindow();
    const TFinalReport report =
        ComposeFinalReport(profile_, failures_, platform::FileExists(profile_.RunProgram));
    outcome_ =
        report.hasFailures ? TInstallOutcome::InstalledWithFailures : TInstallOutcome::Installed;
    log_->Line("Report: " + report.text);
    if (report.show) {
        ui_.ShowReport(report.text);
    }
    if (report.startProgram) {
        ui_.StartProgram(profile_.RunProgram, profile_.RunParams, profile_.RunDir);
    }
    ui_.EndApplication();
}

void TInstallEngine::AbortInstall(const std::string& message) {
    log_->Line("Installation cannot go on: " + message);
    outcome_ = TInstallOutcome::Aborted;
    ui_.ShowError(message);
    journal_.Undo();
    uninstallList_.clear();
    if (platform::DirExists(StagingDir())) {
        DeleteTree(StagingDir());
    }
    log_->Line("Everything the run placed was removed and every file it replaced put back");
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < profile_.CreatedDirCount; ++i) {
            platform::RemoveEmptyDir(profile_.CreatedDirs[static_cast<std::size_t>(i)]);
        }
    }
    ui_.EndApplication();
}

} // namespace engine
