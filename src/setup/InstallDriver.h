#pragma once
// The install driver: what the install button does. It checks the target
// directory, lets the user choose components, works out which archive
// directories to leave out and hands over to the progress window. The main
// window supplies the user interface through InstallDriverUi, so the driver's
// decisions run without windows.
#include "profile/PathText.h"
#include "profile/SetupProfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The four kinds of message box.
enum class MessageKind {
    Warning,      // "Предупреждение"
    Error,        // "Ошибка"
    Information,  // "Информация"
    Confirmation, // "Подтверждение"
};

class InstallDriverUi {
public:
    virtual ~InstallDriverUi() = default;

    // The text of the target directory field.
    virtual std::string TargetText() = 0;
    // A modal message box with an OK button.
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
    // The check marks of the component chooser's items (0 to ComponentCount-1).
    virtual bool IsComponentChecked(int item) = 0;
    virtual void SetComponentChecked(int item, bool checked) = 0;
    // Shows the component chooser modally; true when it was closed with OK.
    virtual bool ShowChooser() = 0;
    // Places the progress window directly below the main window, sets its
    // status line and shows it modally; the installation engine runs from
    // there.
    virtual void StartProgress(const std::string& statusLine) = 0;

protected:
    InstallDriverUi() = default;
    InstallDriverUi(const InstallDriverUi&) = default;
    InstallDriverUi& operator=(const InstallDriverUi&) = default;
};

// How a run of the driver ended.
enum class InstallDriverResult {
    PreviousVersionPresent,
    EmptyTarget,         // the field names no full path: empty, blanks, or relative
    AnotherSetupRunning, // another setup holds the target: the program ends
    BaseProductMissing,
    CannotCreateDir,
    NotWritable,
    ChooserCancelled,
    Started, // the progress window was shown
};

// Runs the driver once. Every failure shows its message and returns; the user
// may try again, except when another setup is at work in the same target.
// Sets InstallDir, and ExcludedDirList before the hand-off. From the moment
// the target is known, before anything is created, until the run it hands
// over to has ended, it holds the target's lock (TargetLock.h).
InstallDriverResult RunInstallDriver(TSetupProfile& profile, InstallDriverUi& ui);

// The target directory from the field's text: one trailing "\" removed, so
// "C:\Foo\" gives "C:\Foo", "C:\Foo\\" gives "C:\Foo\" and "D:\" gives "D:".
std::string InstallDirFromTargetText(std::string_view text);

// Upper-case archive directories to leave out: the directory of every
// unchecked component in item order, then every ExcludeDirs entry that is not
// a component's directory (a component's directory in ExcludeDirs unchecks
// the component instead).
std::vector<std::string> BuildExcludedDirList(const TSetupProfile& profile,
                                              const std::vector<bool>& checked);

// The chooser's marks at start-up: every component checked except those whose
// directory the settings file excludes.
std::vector<bool> InitialComponentMarks(const TSetupProfile& profile);

} // namespace setup
