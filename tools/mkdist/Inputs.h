#pragma once
// The files that go beside setup.dat, read and made ready before any packing
// starts, so that a wrong one is found at once: setup.exe as it is, the texts
// converted for the setup program, the settings file checked; and the
// uninstaller that goes into setup.dat, checked the way setup.exe is.
#include "CommandLine.h"
#include "Console.h"
#include "SettingsCheck.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mkdist {

struct OutputFile {
    std::string name; // in OUT_DIR
    std::string bytes;
};

struct Inputs {
    // setup.exe first, then readme.txt, license.txt and setup.ini as given.
    std::vector<OutputFile> files;
    // What the check of the settings found (nothing without --settings).
    SettingsFindings settings;
    // The uninstaller to pack as SYSTEM\dravelko.exe; nothing with
    // --no-uninstaller.
    std::optional<std::filesystem::path> uninstaller;
};

// The shipped programs copied when the command line names none.
struct DefaultPrograms {
    std::string setup;
    std::string uninstaller;
};

// Warnings about the settings go to the console; raises MkdistError for a
// file that is missing, unreadable, not a Windows program (setup.exe, the
// uninstaller) or not convertible to CP1251 (the texts).
Inputs ReadInputs(const Options& options, const DefaultPrograms& defaults, Console& console);

} // namespace mkdist
