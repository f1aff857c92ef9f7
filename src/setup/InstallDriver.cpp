#include "setup/InstallDriver.h"

#include "platform/Files.h"
#include "platform/NamedMutex.h"
#include "platform/TextCase.h"
#include "profile/SetupMessages.h"
#include "setup/TargetLock.h"
#include "setup/WriteProbe.h"

#include <algorithm>

namespace setup {

namespace {

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

bool IsComponentDir(const TSetupProfile& profile, std::string_view dir) {
    return std::any_of(profile.ComponentDirs.begin(),
                       profile.ComponentDirs.begin() + profile.ComponentCount,
                       [dir](const std::string& c) { return platform::SameTextCp1251(c, dir); });
}

bool IsExcludedBySettings(const TSetupProfile& profile, std::string_view dir) {
    return std::any_of(profile.ExcludeDirs.begin(),
                       profile.ExcludeDirs.begin() + profile.ExcludeDirCount,
                       [dir](const std::string& e) { return platform::SameTextCp1251(e, dir); });
}

} // namespace

std::string InstallDirFromTargetText(std::string_view text) {
    if (!text.empty() && text.back() == '\\') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::vector<std::string> BuildExcludedDirList(const TSetupProfile& profile,
                                              const std::vector<bool>& checked) {
    std::vector<std::string> list;
    for (int i = 0; i < profile.ComponentCount; ++i) {
        if (Index(i) < checked.size() && !checked[Index(i)]) {
            list.push_back(platform::UpperCaseCp1251(profile.ComponentDirs[Index(i)]));
        }
    }
    for (int i = 0; i < profile.ExcludeDirCount; ++i) {
        const std::string& dir = profile.ExcludeDirs[Index(i)];
        if (!IsComponentDir(profile, dir)) {
            list.push_back(platform::UpperCaseCp1251(dir));
        }
    }
    return list;
}

std::vector<bool> InitialComponentMarks(const TSetupProfile& profile) {
    std::vector<bool> marks;
    for (int i = 0; i < profile.ComponentCount; ++i) {
        marks.push_back(!IsExcludedBySettings(profile, profile.ComponentDirs[Index(i)]));
    }
    return marks;
}

InstallDriverResult RunInstallDriver(TSetupProfile& profile, InstallDriverUi& ui) {
    if (!profile.PrevVersionDir.empty() && platform::DirExists(profile.PrevVersionDir)) {
        ui.ShowMessage(MessageKind::Warning, profile.PrevVersionMessage);
        return InstallDriverResult::PreviousVersionPresent;
    }

    const std::string typed = ui.TargetText();
    profile.InstallDir = InstallDirFromTargetText(typed);
    // An empty field, blanks or a relative name: nothing is created, since a
    // relative name would land below whatever the current directory is.
    if (!IsFullTargetPath(typed)) {
        ui.ShowMessage(MessageKind::Error, EmptyTargetMessage(profile));
        return InstallDriverResult::EmptyTarget;
    }

    // Held until the run has ended: StartProgress returns only then.
    const platform::NamedMutexLock targetLock(TargetMutexName(profile.InstallDir));
    if (!targetLock.Owned()) {
        ui.ShowMessage(MessageKind::Warning, AnotherSetupRunningMessage(profile));
        return InstallDriverResult::AnotherSetupRunning;
    }

    // The base product must already be there, so this runs before anything is
    // created: a target that does not exist fails here.
    for (int i = 0; i < profile.BaseProductFileCount; ++i) {
        if (!platform::FileExists(profile.InstallDir + "\\" + profile.BaseProductFiles[Index(i)])) {
            ui.ShowMessage(MessageKind::Error, BaseProductMissingMessage(profile));
            return InstallDriverResult::BaseProductMissing;
        }
    }

    // Whether the creation worked is judged by the directory being there.
    if (!platform::DirExists(profile.InstallDir)) {
        platform::ForceDirs(profile.InstallDir);
    }
    if (!platform::DirExists(profile.InstallDir)) {
        ui.ShowMessage(MessageKind::Error, CannotCreateDirMessage(profile));
        return InstallDriverResult::CannotCreateDir;
    }
    if (!CanWriteToDir(profile.InstallDir)) {
        ui.ShowMessage(MessageKind::Error, NotWritableMessage(profile));
        return InstallDriverResult::NotWritable;
    }

    if (profile.PreselectInstalled) {
        for (int i = 0; i < profile.ComponentCount; ++i) {
            ui.SetComponentChecked(i, platform::DirExists(profile.InstallDir + "\\" +
                                                          profile.ComponentDirs[Index(i)]));
        }
    }
    if (profile.ComponentCount > 0 && profile.SelectDialog && !ui.ShowChooser()) {
        return InstallDriverResult::ChooserCancelled;
    }

    std::vector<bool> checked;
    for (int i = 0; i < profile.ComponentCount; ++i) {
        checked.push_back(ui.IsComponentChecked(i));
    }
    profile.ExcludedDirList = BuildExcludedDirList(profile, checked);

    ui.StartProgress(ReadingDataStatus(profile));
    return InstallDriverResult::Started;
}

} // namespace setup
