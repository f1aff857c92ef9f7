#pragma once
// The setup profile: everything particular to the product being installed (its
// texts, default directory, archives, prerequisite files, shortcuts, file
// types, components and the uninstaller's texts), the paths worked out at
// start-up and the distributor's settings. One instance lives for the whole
// run; it is built once while the main window is created.
//
// Every text is CP1251. Directory values the setup works out itself carry no
// trailing "\". Each list has a fixed capacity and a count; entries at and
// beyond the count are ignored by every reader.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// One shortcut. The file is Folder + "\" + Name + ".lnk".
struct TLink {
    std::string Target;    // file the shortcut points to
    std::string Arguments; // its command-line arguments
    std::string WorkDir;   // its working directory
    std::string Folder;    // folder that receives the shortcut file
    std::string Name;      // shortcut file name without ".lnk"
};

// One file type to register.
struct TFileExt {
    std::string Ext;         // extension without the dot; also the class key's name
    std::string ProgramDir;  // directory of the program that opens the type
    std::string ProgramFile; // file name of that program
    std::string Description; // description of the type
    std::int32_t IconIndex = 0;
};

inline constexpr int kBaseProductFileCapacity = 101;
inline constexpr int kKeepFileCapacity = 101;
inline constexpr int kCreatedDirCapacity = 101;
inline constexpr int kLinkCapacity = 51;
inline constexpr int kFileExtCapacity = 21;
inline constexpr int kExtraUninstallCapacity = 51;
inline constexpr int kComponentCapacity = 21;
inline constexpr int kExcludeDirCapacity = 20;

struct TSetupProfile {
    // 1. Paths worked out at start-up.
    std::string StartDir;        // directory of the setup executable; "E:" at a drive's root
    std::string ProgramFilesDir; // default parent of the target (FindProgramFilesDir)
    std::string InstallDir;      // the confirmed target; set by the install driver
    std::string SystemDir;       // the Windows system directory
    std::string ProgramsDir;     // the user's Start menu programs folder, or empty
    std::string DesktopDir;      // the user's desktop folder, or empty

    // 2. Product texts and names.
    std::string ProductName;
    std::string ProductVersion;
    std::string Publisher;      // who makes the product, for the list of installed programs
    std::string ProductNoun;    // nominative
    std::string ProductNounGen; // genitive, used in most messages
    std::string InstallCaption; // prefix of every status line of the progress window
    std::string ProgramGroup;   // "\" + folder name, used as ProgramsDir + ProgramGroup
    std::string ArchiveName;    // first archive volume: the executable's name with ".dat"
    std::int32_t ArchiveCount = 0;
    std::string UninstallLogName;   // in InstallDir + "\UNINST"
    std::string PrevVersionDir;     // when it exists, installing is refused
    std::string PrevVersionMessage; // warning shown in that case
    std::string BaseProductMessage; // holds "%InstallDir%", expanded when shown
    std::string RunProgram;         // started after a successful installation
    std::string RunParams;
    std::string RunDir;
    std::string RunNotice;    // appended to the success report when RunProgram starts
    std::string SelfCopyName; // relative name under which the setup copies itself
    std::string UninstallTitle;
    std::string UninstallPrompt;
    std::string UninstallDoneText;
    std::string UninstallPartialText;

    // 3. Texts of the main window.
    std::string AppTitle;
    std::string WindowCaption;
    std::string ProductTitle;
    std::string ProductSubtitle;
    std::string AuthorLine;
    std::string TargetPrompt;
    std::string DefaultDirName; // appended to ProgramFilesDir for the default target

    // 4. Lists.
    std::array<std::string, kBaseProductFileCapacity> BaseProductFiles; // relative to the target
    std::int32_t BaseProductFileCount = 0;
    std::array<std::string, kKeepFileCapacity> KeepFiles; // members that never replace a file
    std::int32_t KeepFileCount = 0;
    std::array<std::string, kCreatedDirCapacity> CreatedDirs; // grown by the engine
    std::int32_t CreatedDirCount = 0;
    std::array<TLink, kLinkCapacity> Links;
    std::int32_t LinkCount = 0;
    std::array<TFileExt, kFileExtCapacity> FileExts;
    std::int32_t FileExtCount = 0;
    std::array<std::string, kExtraUninstallCapacity> ExtraUninstallEntries;
    std::int32_t ExtraUninstallCount = 0;
    std::array<std::string, kComponentCapacity> ComponentNames; // chooser captions
    std::array<std::string, kComponentCapacity> ComponentDirs;  // top-level archive directories
    std::int32_t ComponentCount = 0;

    // 7. Component chooser.
    std::string ChooserCaption;
    std::string ChooserPrompt;
    std::int32_t ChooserExtraHeight = 0; // pixels left to the check list
    bool AllowEmptySelection = false;    // OK enabled while nothing is checked
    bool PreselectInstalled = false;     // check exactly the components already present

    // 8. Settings from the settings file (ReadSetupSettings).
    std::string IniInstallDir;
    bool AutoRun = false;
    bool SelectDialog = true;
    bool FinalMessage = true;
    bool StartMenu = true;
    bool Desktop = true;
    bool Run = true;
    std::string Params;
    std::array<std::string, kExcludeDirCapacity> ExcludeDirs;
    std::int32_t ExcludeDirCount = 0;

    // 9. Upper-case top-level archive directories not to install; made by the
    // install driver, absent before the first install attempt.
    std::optional<std::vector<std::string>> ExcludedDirList;
};

// Builds the profile for the setup executable at exePath: StartDir, then
// ProgramFilesDir, then the settings file beside the executable, then the
// system's folders, then the product constants, then ArchiveName.
TSetupProfile BuildSetupProfile(std::string_view exePath);
// The same for the running executable.
TSetupProfile BuildSetupProfile();

// The directory of the executable without its trailing "\": "E:" for a setup
// in the root of drive E.
std::string StartDirOf(std::string_view exePath);

// The file name of archive volume n (1 to ArchiveCount): ArchiveName for the
// first, ArchiveName followed by the number for the others ("setup.dat2").
std::string ArchiveVolumeName(const TSetupProfile& profile, int n);
// Its path beside the setup.
std::string ArchiveVolumePath(const TSetupProfile& profile, int n);
// The first volume that is not there, if any.
std::optional<int> FirstMissingArchiveVolume(const TSetupProfile& profile);

// The target directory the main window offers: IniInstallDir when the
// settings file gives one, otherwise ProgramFilesDir + DefaultDirName.
std::string DefaultTargetText(const TSetupProfile& profile);

} // namespace setup
