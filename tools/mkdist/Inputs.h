#pragma once
// The files that go beside setup.dat, read and made ready before any packing
// starts, so that a wrong one is found at once: setup.exe as it is, the texts
// converted for the setup program, the settings file checked.
#include "CommandLine.h"
#include "Console.h"
#include "SettingsCheck.h"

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
};

// Warnings about the settings go to the console; raises MkdistError for a
// file that is missing, unreadable, not a Windows program (setup.exe) or not
// convertible to CP1251 (the texts).
Inputs ReadInputs(const Options& options, const std::string& defaultSetup, Console& console);

} // namespace mkdist
