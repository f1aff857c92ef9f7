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
#include "platform/DiskSpace.h"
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

// Creates the staging folder of a run: installDir\TEMP when nothing has that
// name, else the first of TEMP.1, TEMP.2, ... that nothing has. A folder found
// there is not this run's to fill or to delete (the user's own, a link to
// another place). It is private (MakePrivateDir): nobody but administrators
// can put anything, a link say, into it while the run uses it. Raises
// EInstallError naming the folder and the cause when it cannot be made.
std::string CreateStagingFolder(const std::string& installDir) {
    for (unsigned n = 0;; ++n) {
        std::string dir = installDir + "\\TEMP";
        if (n > 0) {
            dir += "." + std::to_string(n);
        }
        if (platform::MakePrivateDir(dir)) {
            return dir;
        }
        const std::string reason = platform::LastSystemErrorText();
        if (!platform::GetFileAttrs(dir)) {
            throw EInstallError(CannotCreateFolderReason(dir, reason));
        }
    }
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
      freeSpace_([](const std::string& dir) { return platform::FreeDiskSpace(dir); }),
      copyingStatus_(CopyingFilesStatus(profile)) {}

TInstallEngine::~TInstallEngine() {
    ReleaseArchives();
}

void TInstallEngine::Run() {
    ui_.ProcessMessages();
    ExpandProfilePaths(profile_);
    AttachToExtractor();
    std::uint64_t needed = 0;
    if (!OpenArchives(needed)) {
        ReleaseArchives();
        // Nothing has been created or changed yet: there is nothing to undo.
        const std::string message =
            DamagedArchiveMessage(setup::ArchiveVolumeName(profile_, currentArchive_));
        log_->Line("The archives cannot be read; nothing was changed. " + message);
        outcome_ = TInstallOutcome::Aborted;
        ui_.ShowError(message);
        ui_.EndApplication();
        return;
    }
    if (const auto lack = LackOfSpace(needed)) {
        ReleaseArchives();
        log_->Line("Nothing was changed. " + *lack);
        outcome_ = TInstallOutcome::Aborted;
        ui_.ShowError(*lack);
        ui_.EndApplication();
        return;
    }
    std::string abortMessage;
    try {
        StartRun();
        ExtractArchives();
        PlaceStagedMembers();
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
    ReleaseArchives();
    if (!finished_) {
        AbortInstall(abortMessage);
        return;
    }
    ReportAndEnd();
}

void TInstallEngine::AttachToExtractor() {
    extractor_.Password = kArchivePassword;
    extractor_.OnTotalPercentDone = [this](TZipExtractor&, int percent) {
        ShowProgress(ArchiveProgress(currentArchive_, percent));
    };
    // Every member written and checked is recorded; it is placed once the
    // last volume has been extracted whole.
    extractor_.OnEndUnZip = [this](TZipExtractor& sender, int index, const std::string&) {
        staged_[static_cast<std::size_t>(currentArchive_ - 1)].members.push_back(
            sender.FullName(index));
    };
    // A directory entry makes a folder there that no member may need.
    extractor_.OnStartUnZip = [this](TZipExtractor& sender, int index, const std::string&, bool&) {
        const TZipHeaderInfo& entry = sender.Entry(index);
        if (entry.IsDirectory()) {
            staged_[static_cast<std::size_t>(currentArchive_ - 1)].dirs.push_back(entry.FullName());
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

bool TInstallEngine::OpenArchives(std::uint64_t& needed) {
    for (int n = 1; n <= profile_.ArchiveCount; ++n) {
        currentArchive_ = n;
        const std::string volume = setup::ArchiveVolumePath(profile_, n);
        log_->Line("Opening archive " + volume);
        try {
            // Others may read it; nobody may change, replace or delete it
            // while this run holds it.
            volumes_.push_back(std::make_unique<platform::FileStream>(
                volume, platform::kOpenRead | platform::kShareDenyWrite));
            extractor_.SetZipStream(volume, *volumes_.back());
            needed += extractor_.TotalUncompressedSize();
        } catch (const std::exception& error) {
            log_->Line(std::string("It cannot be read: ") + error.what());
            return false;
        }
    }
    currentArchive_ = 0;
    return true;
}

std::optional<std::string> TInstallEngine::LackOfSpace(std::uint64_t needed) {
    const std::optional<std::uint64_t> available = freeSpace_(profile_.InstallDir);
    if (!available) {
        log_->Line("The free space of the drive of " + profile_.InstallDir +
                   " cannot be told; the members take " + std::to_string(needed) + " bytes");
        return std::nullopt;
    }
    log_->Line("The members take " + std::to_string(needed) + " bytes; " +
               std::to_string(*available) + " bytes are free on the drive of " +
               profile_.InstallDir);
    if (needed <= *available) {
        return std::nullopt;
    }
    log_->Line("Not enough space on the drive");
    return NotEnoughSpaceMessage(profile_.InstallDir, needed, *available);
}

void TInstallEngine::ReleaseArchives() {
    // The component reads through the volumes' streams: it lets go of them
    // first.
    if (!volumes_.empty()) {
        extractor_.ClearZip();
        volumes_.clear();
    }
}

void TInstallEngine::StartRun() {
    // The log and the uninstaller's shortcut go there: written through a
    // link, they would land wherever it leads.
    const std::string uninstallDir = profile_.InstallDir + "\\UNINST";
    if (IsLink(uninstallDir)) {
        throw EInstallError(FolderIsLinkReason(uninstallDir));
    }
    ShowProgress(0);
    ui_.SetProgressMaximum(ProgressMaximum(profile_.ArchiveCount, profile_.LinkCount));
    failures_ = {};

    for (int i = 0; i < profile_.CreatedDirCount; ++i) {
        const std::string& dir = profile_.CreatedDirs[static_cast<std::size_t>(i)];
        if (CreateMissingDir(dir)) {
            dirsCreated_.push_back(dir);
        }
    }
    stagingDir_ = CreateStagingFolder(profile_.InstallDir);
    log_->Line("Staging folder: " + stagingDir_);
    if (!platform::DirExists(uninstallDir)) {
        if (!platform::MakeDir(uninstallDir)) {
            throw EInstallError(
                CannotCreateFolderReason(uninstallDir, platform::LastSystemErrorText()));
        }
        // Made by this run: an abort leaves no trace of it either.
        dirsCreated_.push_back(uninstallDir);
    }
    journal_ = {};
    if (!profile_.SelfCopyName.empty()) {
        const std::string copy = StagedDir(0) + "\\" + profile_.SelfCopyName;
        platform::MakeDir(StagedDir(0));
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

std::string TInstallEngine::StagedDir(int n) const {
    return stagingDir_ + "\\" + std::to_string(n);
}

void TInstallEngine::ExtractArchives() {
    ShowStatus(setup::ReadingDataStatus(profile_));
    staged_.assign(static_cast<std::size_t>(profile_.ArchiveCount), {});
    for (int n = 1; n <= profile_.ArchiveCount; ++n) {
        // The file whose directory was read, still held open. Each volume
        // has a folder of its own: a member that two volumes carry stays two
        // files until both are placed.
        extractor_.SetZipStream(setup::ArchiveVolumePath(profile_, n),
                                *volumes_[static_cast<std::size_t>(n - 1)]);
        extractor_.SetDestDir(StagedDir(n));
        currentArchive_ = n;
        damagedMember_ = false;
        log_->Line("Extracting archive " + setup::ArchiveVolumePath(profile_, n));
        extractor_.UnZip();
        if (damagedMember_) {
            throw EBadZipFile("A member could not be extracted");
        }
    }
}

void TInstallEngine::PlaceStagedMembers() {
    log_->Line("Placing the extracted members");
    ShowStatus(copyingStatus_);
    upperInstallDir_ = platform::UpperCaseCp1251(profile_.InstallDir);
    for (int n = 1; n <= profile_.ArchiveCount; ++n) {
        const TStagedVolume& volume = staged_[static_cast<std::size_t>(n - 1)];
        const std::string stagedIn = StagedDir(n);
        const TStagedSurvey survey =
            SurveyStagedVolume(volume.members, volume.dirs, [this](std::string_view name) {
                return IsKeepFile(profile_, name);
            });
        std::vector<bool> placed(volume.members.size());
        for (std::size_t i = 0; i < volume.members.size();) {
            if (const std::size_t moved =
                    folderMoves_ ? PlaceFolderWhole(n, survey.folders, i) : 0) {
                std::fill_n(placed.begin() + static_cast<std::ptrdiff_t>(i), moved, true);
                i += moved;
                continue;
            }
            const std::size_t earlier = survey.earlier[i];
            if (earlier != TStagedSurvey::kNoEarlier && placed[earlier]) {
                // Its bytes are in place already, with the earlier member's.
                PlaceRepeat(volume.members[i]);
                placed[i] = true;
            } else {
                placed[i] = PlaceFile(stagedIn, volume.members[i]);
            }
            ++i;
        }
    }
}

std::size_t TInstallEngine::PlaceFolderWhole(int volume, const TStagedFolders& folders,
                                             std::size_t i) {
    const std::vector<std::string>& members = staged_[static_cast<std::size_t>(volume - 1)].members;
    const std::string& name = members[i];
    const std::string_view storedDir = StoredDirectory(name);
    if (storedDir.empty() || IsSystemEntry(name) || IsExcludedDir(profile_, storedDir)) {
        return 0;
    }
    // From the outermost folder in: the first whose destination is not there
    // yet is the one to move.
    const std::string upperDir = platform::UpperCaseCp1251(storedDir);
    for (std::size_t length = 0; length < storedDir.size();) {
        length = std::min(storedDir.find('\\', length + 1), storedDir.size());
        const auto folder = folders.find(upperDir.substr(0, length));
        if (folder == folders.end()) {
            return 0;
        }
        const std::string dest = profile_.InstallDir + "\\" + folder->second.name;
        const std::string upperDest = upperInstallDir_ + "\\" + folder->first;
        if (knownDirs_.contains(upperDest)) {
            continue;
        }
        if (const auto attributes = platform::GetFileAttrs(dest)) {
            // A file or a link where the folder goes: the members, one by
            // one, meet it as they always do.
            if ((*attributes & platform::kAttrDirectory) == 0 ||
                (*attributes & platform::kAttrReparsePoint) != 0) {
                return 0;
            }
            knownDirs_.insert(upperDest);
            continue;
        }
        const TStagedFolder& staged = folder->second;
        if (!staged.whole || staged.first != i ||
            ReachedThroughLink(dest.substr(0, dest.find_last_of('\\')))) {
            return 0;
        }
        const std::string source = StagedDir(volume) + "\\" + staged.name;
        if (!platform::RenameOnVolume(source, dest)) {
            log_->Line("The folder cannot be moved whole, its members are placed one by one: " +
                       dest + " (" + platform::LastSystemErrorText() + ")");
            return 0;
        }
        // Whatever happens next, an abort finds every file that came with it.
        for (std::size_t m = i; m < staged.end; ++m) {
            journal_.RecordPlaced(profile_.InstallDir + "\\" + members[m]);
        }
        log_->Line("Folder moved into place whole: " + dest);
        // A rename keeps the staging folder's access list, which lets nobody
        // but administrators use the folder; given its new parent's, the
        // folder passes it on to everything in it.
        if (!platform::InheritFolderAccess(dest)) {
            log_->Line("The access of its folder could not be given to " + dest + " (" +
                       platform::LastSystemErrorText() + ")");
        }
        // What placing each member by itself would have recorded, in the
        // same order: a folder counts as created by the first member that
        // lies in it, unless an earlier one has made it on its way.
        for (std::size_t m = i; m < staged.end; ++m) {
            const std::string placed = profile_.InstallDir + "\\" + members[m];
            const std::string_view placedDir = StoredDirectory(placed);
            std::string upperPlacedDir = platform::UpperCaseCp1251(placedDir);
            if (!knownDirs_.contains(upperPlacedDir)) {
                const std::string dir(placedDir);
                RecordCreatedDir(dir);
                log_->Line("Directory created: " + dir);
                while (upperPlacedDir.size() > upperDest.size() &&
                       knownDirs_.insert(upperPlacedDir).second) {
                    upperPlacedDir.resize(upperPlacedDir.find_last_of('\\'));
                }
                knownDirs_.insert(upperDest);
            }
            log_->Line("Placed: " + placed);
            uninstallList_.push_back(placed);
        }
        return staged.end - i;
    }
    return 0;
}

void TInstallEngine::PlaceRepeat(const std::string& storedName) {
    if (IsSystemEntry(storedName)) {
        log_->Line("Placed again (a repeated member): " + SystemDestination(profile_, storedName));
        return;
    }
    const std::string dest = profile_.InstallDir + "\\" + storedName;
    log_->Line("Placed again (a repeated member): " + dest);
    uninstallList_.push_back(dest);
}

bool TInstallEngine::PlaceFile(const std::string& stagedIn, const std::string& storedName) {
    if (IsExcludedDir(profile_, StoredDirectory(storedName))) {
        log_->Line("Excluded: " + storedName);
        return false;
    }
    const std::string source = stagedIn + "\\" + storedName;
    const bool systemFile = IsSystemEntry(storedName);
    std::string dest;
    if (systemFile) {
        dest = SystemDestination(profile_, storedName);
        if (!FitsSystemDirectory(storedName)) {
            AppendFailure(failures_.CreateFailures, dest);
            log_->Line("Failed: " + storedName + ": the name is too long for the system directory");
            DeleteFileForce(source);
            return false;
        }
        if (platform::FileExists(dest)) {
            const auto sourceTime = platform::FileDosDateTime(source);
            const auto destTime = platform::FileDosDateTime(dest);
            if (!(sourceTime.value_or(0) > destTime.value_or(0))) {
                log_->Line("System file left as it is (not older than the archive's): " + dest);
                return false;
            }
        }
    } else {
        dest = profile_.InstallDir + "\\" + storedName;
    }

    const std::string destDir(StoredDirectory(dest));
    // The system directory is the system's; a folder in the target may have
    // been replaced by a link to any other place.
    if (!systemFile && ReachedThroughLink(destDir)) {
        AppendFailure(failures_.CreateFailures, dest);
        log_->Line("Failed: " + dest + ": a folder on its way is a link to another place");
        DeleteFileForce(source);
        return false;
    }
    // Members come directory by directory: a directory seen once in this run
    // is not looked up again.
    if (knownDirs_.insert(platform::UpperCaseCp1251(destDir)).second && CreateMissingDir(destDir)) {
        RecordCreatedDir(destDir);
        log_->Line("Directory created: " + destDir);
    }

    if (!IsKeepFile(profile_, storedName)) {
        const auto destAttributes = ExistingFileAttrs(dest);
        const bool existed = destAttributes.has_value();
        bool ok = !existed || ClearDestination(dest, *destAttributes, systemFile);
        if (ok) {
            ok = MoveIntoPlace(source, dest);
            // The old file must not be lost when the new one cannot take its
            // place.
            if (!ok && existed && !journal_.RestoreLast()) {
                log_->Line("The old file could not be put back; it is kept as " +
                           journal_.Stranded().back().backup);
            }
        }
        if (!ok) {
            AppendFailure(failures_.UpdateFailures, dest);
            log_->Line("Failed: " + dest +
                       (existed ? ": the old file could not be replaced"
                                : ": the file could not be moved there"));
            DeleteFileForce(source);
            return false;
        }
        log_->Line((existed ? "Replaced: " : "Placed: ") + dest);
    } else if (platform::FileExists(dest)) {
        log_->Line("Kept (a keep file that is there already): " + dest);
        DeleteFileForce(source);
        if (!systemFile) {
            uninstallList_.push_back(dest);
        }
        return true;
    } else if (!MoveIntoPlace(source, dest)) {
        AppendFailure(failures_.CreateFailures, dest);
        log_->Line("Failed: " + dest + ": the file could not be moved there");
        DeleteFileForce(source);
        return false;
    } else {
        log_->Line("Placed: " + dest);
    }
    if (!systemFile) {
        journal_.RecordPlaced(dest);
        uninstallList_.push_back(dest);
    }
    return true;
}

bool TInstallEngine::ClearDestination(const std::string& dest, std::uint32_t attributes,
                                      bool systemFile) {
    // Every old file is kept aside, attributes and all, until the run has
    // completed, so that it comes back when the new one cannot take its
    // place. Files in the system directory stay replaced after an abort, as
    // they always were.
    while (!journal_.MoveAside(dest, attributes, !systemFile)) {
        log_->Line("In use: " + dest);
        if (!ui_.AskRetry(FileInUseMessage(profile_, dest))) {
            return false;
        }
    }
    return true;
}

bool TInstallEngine::MoveIntoPlace(const std::string& source, const std::string& dest) {
    if (!platform::RenameFile(source, dest)) {
        return false;
    }
    // A rename keeps the staging folder's access list, which lets nobody but
    // administrators use the file.
    if (!platform::InheritFolderAccess(dest)) {
        log_->Line("The access of its folder could not be given to " + dest + " (" +
                   platform::LastSystemErrorText() + ")");
    }
    return true;
}

bool TInstallEngine::ReachedThroughLink(const std::string& dir) {
    // Only what lies below the installation folder: the folder itself is the
    // user's choice, the others (the system's, the Start menu's) are not his
    // to change.
    std::string upper = platform::UpperCaseCp1251(dir);
    const std::string below = platform::UpperCaseCp1251(profile_.InstallDir) + "\\";
    if (upper.compare(0, below.size(), below) != 0) {
        return false;
    }
    if (const auto known = throughLink_.find(upper); known != throughLink_.end()) {
        return known->second;
    }
    const bool linked = ReachedThroughLink(dir.substr(0, dir.find_last_of('\\'))) || IsLink(dir);
    if (linked) {
        log_->Line("A link to another place: " + dir);
    }
    throughLink_.emplace(std::move(upper), linked);
    return linked;
}

void TInstallEngine::RecordCreatedDir(const std::string& dir) {
    const std::string upper = platform::UpperCaseCp1251(dir);
    const auto begin = profile_.CreatedDirs.begin();
    const auto end = begin + profile_.CreatedDirCount;
    if (std::any_of(begin, end,
                    [&](const std::string& d) { return platform::UpperCaseCp1251(d) == upper; })) {
        return;
    }
    dirsCreated_.push_back(dir);
    if (profile_.CreatedDirCount < setup::kCreatedDirCapacity) {
        profile_.CreatedDirs[static_cast<std::size_t>(profile_.CreatedDirCount++)] = upper;
    }
}

void TInstallEngine::LogUndeleted(const TUndeleted& undeleted) {
    for (const std::string& path : undeleted.atRestart) {
        log_->Line("Cannot be deleted now (in use); Windows deletes it when it next starts: " +
                   path);
    }
    for (const std::string& path : undeleted.left) {
        log_->Line("Cannot be deleted, left where it is: " + path);
    }
}

std::string TInstallEngine::NoteStrandedBackups() {
    std::string sentences;
    for (const TPlacementJournal::TBackup& kept : journal_.Stranded()) {
        log_->Line("Kept, since " + kept.path + " could not be given back: " + kept.backup);
        sentences += NotPutBackSentence(kept.path, kept.backup);
    }
    return sentences;
}

void TInstallEngine::FinishInstall() {
    if (!profile_.SelfCopyName.empty()) {
        PlaceFile(StagedDir(0), profile_.SelfCopyName);
    }
    LogUndeleted(DeleteTree(stagingDir_));
    ShowStatus(CreatingShortcutsStatus(profile_));
    RegisterFileTypes();
    if (CreateProgramGroup(profile_, failures_)) {
        groupCreated_ = profile_.ProgramsDir + profile_.ProgramGroup;
    }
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
    // The files this run replaced stay until the log is saved: a run that
    // fails before then must still be able to give them back.
    LogUndeleted(journal_.DiscardBackups());
    NoteStrandedBackups();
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
            const bool throughLink = ReachedThroughLink(link.Folder);
            const auto oldLink = throughLink ? std::nullopt : ExistingFileAttrs(linkPath);
            const bool replaced = oldLink && journal_.MoveAside(linkPath, *oldLink);
            if (!throughLink && platform::DirExists(link.Folder) &&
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
    std::vector<std::string> notBack = journal_.Undo();
    // A replaced file comes back once its replacement is no longer held.
    for (auto stranded = journal_.Stranded(); !stranded.empty(); stranded = journal_.Stranded()) {
        log_->Line("In use: " + stranded.front().path);
        if (!ui_.AskRetry(FileInUseMessage(profile_, stranded.front().path))) {
            break;
        }
        notBack = journal_.Undo();
    }
    LogUndeleted(journal_.DiscardBackups());
    uninstallList_.clear();
    if (!stagingDir_.empty()) {
        LogUndeleted(DeleteTree(stagingDir_));
    }
    if (notBack.empty()) {
        log_->Line("Everything the run placed was removed and every file it replaced put back");
    }
    for (const std::string& path : notBack) {
        log_->Line("Not taken back: " + path);
    }
    // What this run created, once it is empty again; the parents of a
    // folder come after it.
    if (!groupCreated_.empty()) {
        platform::RemoveEmptyDir(groupCreated_);
    }
    for (auto dir = dirsCreated_.rbegin(); dir != dirsCreated_.rend(); ++dir) {
        platform::RemoveEmptyDir(*dir);
    }
    ui_.ShowError(message + NoteStrandedBackups());
    ui_.EndApplication();
}

} // namespace engine
