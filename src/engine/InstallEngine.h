#pragma once
// The installation engine: from the first archive volume to the final report.
// It opens every volume once, so that nobody can change or replace it until
// the run is over, reads their directories, and stops before anything on the
// machine changes when a volume cannot be read that far or the drive of the
// installation folder has less room than the members take. Then it extracts
// each volume, from the same open file, with the zip component into a
// subfolder of its own of a private staging folder below the target (the
// component checks every member's CRC, size and password as it writes it),
// recording each member as it comes. Only when the last volume has been
// extracted with no damaged member does anything leave the staging folder:
// each recorded member, volume after volume and in archive order, is moved to
// its place (asking to retry when an old file is held open) and recorded for
// the uninstaller; a folder whose destination does not exist yet takes its
// place whole, with one rename, where that leaves the same result. Then it
// registers the file types, creates the shortcuts, writes the installation
// log and reports. A run that cannot go on takes back everything it placed,
// gives back every file it replaced (or names the file it could not give back
// and where the old one is kept), removes the staging folder and the folders
// it created, and ends the program: a damaged volume changes nothing outside
// the staging folder.
//
// The program runs with administrator rights in a target that ordinary users
// may be able to change. It deletes only what it made, and never writes or
// deletes through a link (a junction, a symbolic link) below the target.
#include "engine/ArchivePassword.h"
#include "engine/EngineUi.h"
#include "engine/InstallFailures.h"
#include "engine/PlacementJournal.h"
#include "engine/StagedFolders.h"
#include "platform/FileStream.h"
#include "profile/CommandLine.h"
#include "profile/DiagnosticLog.h"
#include "profile/SetupProfile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TZipExtractor;

namespace engine {

// How a run ended.
enum class TInstallOutcome {
    NotRun,
    Installed,
    InstalledWithFailures, // the report lists what failed
    Aborted,               // nothing of the run is left
};

// The program's exit status for a run that ended so; a run that never
// started installed nothing.
setup::TExitStatus ExitStatusOf(TInstallOutcome outcome);

// Sets the component up as the engine drives it, in a window or without one:
// the stored directories recreated below the staging folder, every file
// there overwritten without a question, all members taken.
void SetUpExtractor(TZipExtractor& extractor);

class TInstallEngine {
public:
    // selfPath is the running setup program's file (for its self copy).
    TInstallEngine(setup::TSetupProfile& profile, TZipExtractor& extractor, EngineUi& ui,
                   std::string selfPath);
    ~TInstallEngine();
    TInstallEngine(const TInstallEngine&) = delete;
    TInstallEngine& operator=(const TInstallEngine&) = delete;

    // Every step and decision of the run also goes to this log.
    void SetDiagnosticLog(setup::TDiagnosticLog& log) { log_ = &log; }

    // Where the room on the drive of the installation folder comes from:
    // platform::FreeDiskSpace unless a test says otherwise. Empty when it
    // cannot be told; the run then goes on without the check.
    using TFreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string&)>;
    void SetFreeSpaceProbe(TFreeSpaceProbe probe) { freeSpace_ = std::move(probe); }
    // On by default. Off, every member is moved to its place by itself,
    // never a folder whole: the result is the same, only slower.
    void SetFolderMoves(bool on) { folderMoves_ = on; }

    // The whole run. It ends the application through the UI in every case.
    void Run();
    TInstallOutcome Outcome() const { return outcome_; }

    // Moves one extracted member from the staging folder stagedIn to its
    // place and records it. True when it is in place (a keep file that was
    // there already included).
    bool PlaceFile(const std::string& stagedIn, const std::string& storedName);

    // State of the run, for the window and for tests.
    const std::vector<std::string>& UninstallList() const { return uninstallList_; }
    const TInstallFailures& Failures() const { return failures_; }
    bool Finished() const { return finished_; }
    int CurrentArchive() const { return currentArchive_; }
    // The folder this run extracts into: empty until the run has made it.
    const std::string& StagingDir() const { return stagingDir_; }

private:
    void AttachToExtractor();
    // Opens every volume for the whole run and reads its directory, adding
    // the sizes of its members to needed. False when one cannot be opened or
    // its directory read; CurrentArchive then names it.
    bool OpenArchives(std::uint64_t& needed);
    // Whether the drive of the installation folder has room for needed bytes;
    // when it has not, the message that says so.
    std::optional<std::string> LackOfSpace(std::uint64_t needed);
    // Lets go of the volumes held open.
    void ReleaseArchives();
    void StartRun();
    // Extracts every volume into its subfolder of the staging folder.
    void ExtractArchives();
    // Moves every member extracted to its place, in order.
    void PlaceStagedMembers();
    // The subfolder of the staging folder that holds volume n's members (0:
    // the setup program's copy).
    std::string StagedDir(int n) const;
    // Moves the folder that member i of the volume lies in, or one around
    // it, to its place whole when its destination does not exist yet and nothing the
    // placing decides differs for it (see StagedFolders.h), and records its
    // members as PlaceFile records them. Returns how many members it placed
    // so: 0 when the member is to be placed by itself.
    std::size_t PlaceFolderWhole(int volume, const TStagedFolders& folders, std::size_t i);
    // Records a member whose name an earlier member of its volume has, and
    // whose bytes that one's placing put in place: as the repeat replaced
    // the earlier one when each member was placed as soon as it was written.
    void PlaceRepeat(const std::string& storedName);
    void FinishInstall();
    void RegisterFileTypes();
    void CreateShortcuts();
    void ReportAndEnd();
    void AbortInstall(const std::string& message);

    void AddProgress(int steps);
    void ShowProgress(int position);
    void ShowStatus(const std::string& text);
    // Moves an old file that stands where a new one goes aside (for good in
    // the system directory, an abort gives back the others). Asks to retry
    // while it cannot be; false after "Далее".
    bool ClearDestination(const std::string& dest, std::uint32_t attributes, bool systemFile);
    // Moves an extracted file to its place, where it takes the access its
    // folder gives.
    bool MoveIntoPlace(const std::string& source, const std::string& dest);
    // Whether a folder below the installation folder is a link or lies
    // inside one; each folder is looked at once in a run. False for any
    // other folder.
    bool ReachedThroughLink(const std::string& dir);
    void RecordCreatedDir(const std::string& dir);
    // Writes what could not be deleted at once to the diagnostic log.
    void LogUndeleted(const TUndeleted& undeleted);
    // Logs every backup that is all that is left of its file (its restore
    // failed); returns the sentences that name them to the user.
    std::string NoteStrandedBackups();

    setup::TSetupProfile& profile_;
    TZipExtractor& extractor_;
    EngineUi& ui_;
    std::string selfPath_;
    setup::TDiagnosticLog* log_ = &setup::TDiagnosticLog::None();
    TInstallOutcome outcome_ = TInstallOutcome::NotRun;

    std::vector<std::string> uninstallList_;
    TInstallFailures failures_;
    TPlacementJournal journal_;
    // Every volume, open from its check to the end of the run.
    std::vector<std::unique_ptr<platform::FileStream>> volumes_;
    // What each volume put in its staging subfolder, in order: the stored
    // names of its members and of its directory entries.
    struct TStagedVolume {
        std::vector<std::string> members;
        std::vector<std::string> dirs;
    };
    std::vector<TStagedVolume> staged_;
    TFreeSpaceProbe freeSpace_;
    bool folderMoves_ = true;
    std::string stagingDir_;
    // Folders this run created (the profile's and its members'), and the
    // program group when this run created it: an abort removes them when
    // they are empty.
    std::vector<std::string> dirsCreated_;
    std::string groupCreated_;
    bool finished_ = false;
    int currentArchive_ = 0;
    bool damagedMember_ = false;
    // Folders of the target that are there: seen by a member, made for one,
    // or found; upper case.
    std::unordered_set<std::string> knownDirs_;
    std::string upperInstallDir_;
    std::unordered_map<std::string, bool> throughLink_; // upper case
    int progress_ = -1; // the bar's position as last shown; -1 before the first
    std::string shownStatus_;
    const std::string copyingStatus_;
};

} // namespace engine
