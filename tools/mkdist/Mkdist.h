#pragma once
// mkdist as a function: the arguments (the program's name left out) and a
// console in, the exit status out. main() and the tests call it.
#include "Console.h"
#include "MkdistError.h"

#include <string>
#include <vector>

namespace mkdist {

enum ExitStatus : int {
    kExitOk = 0,    // the distribution was built and verified
    kExitError = 1, // it was not built; OUT_DIR is as it was
    kExitUsage = 2, // the command line is wrong
    // Stopped by interrupted (Ctrl-C); OUT_DIR is as it was. The program then
    // ends by the signal itself.
    kExitInterrupted = 130,
};

struct Settings {
    std::string defaultSetup;       // the setup.exe copied without --setup
    std::string defaultUninstaller; // the dravelko.exe added without --uninstaller
    unsigned threads = 0;           // packing threads; 0: one per core
    InterruptedFn interrupted;      // asked at every step; empty: never
};

int RunMkdist(const std::vector<std::string>& args, Console& console, const Settings& settings);

} // namespace mkdist
