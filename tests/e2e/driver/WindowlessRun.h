#pragma once
// A program that must show no window (an unattended run), run to its end with
// its standard output and error going to a file, while the driver watches
// for any window of it.
#include "e2e/driver/Wait.h"

#include <string>
#include <windows.h>

namespace e2e {

struct WindowlessRun {
    bool started = false;  // false: the program could not be started
    bool timedOut = false; // it was still running at the timeout and was terminated
    bool windowSeen = false;
    DWORD exitCode = 0xFFFFFFFF;
};

// commandLine is the whole command line (the quoted program and its
// arguments); an empty workingDirectory keeps the driver's.
WindowlessRun RunWatchingForWindows(std::wstring commandLine, const std::wstring& workingDirectory,
                                    const std::wstring& outputFile, Milliseconds timeout);

} // namespace e2e
