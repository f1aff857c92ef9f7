// Ctrl-C and Ctrl-Break on Windows: the system calls the handler in a thread
// of its own, which only notes the event, so that the build stops at its next
// step. A second one ends the process at once. The console's closing, logoff
// and shutdown are left to the system, which ends the process whatever a
// handler does.
#include "Interruption.h"

#include <windows.h>

namespace mkdist {

namespace {

// The one watch of the process: the handler is a plain function.
std::atomic<int>* g_event = nullptr;

// How a process ends that Ctrl-C ends (STATUS_CONTROL_C_EXIT).
constexpr UINT kControlCExit = 0xC000013Au;

BOOL WINAPI OnConsoleEvent(DWORD event) {
    std::atomic<int>* const noted = g_event;
    if (noted == nullptr || (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)) {
        return FALSE; // the system's default: the process ends
    }
    int none = 0;
    // Event 0 is Ctrl-C itself: noted as one more than its number.
    if (!noted->compare_exchange_strong(none, static_cast<int>(event) + 1)) {
        ExitProcess(kControlCExit);
    }
    return TRUE;
}

} // namespace

InterruptionWatch::InterruptionWatch() {
    g_event = &signal_;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptionWatch::~InterruptionWatch() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    g_event = nullptr;
}

void InterruptionWatch::Watch() {}

void InterruptionWatch::EndBySignal() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    g_event = nullptr;
    ExitProcess(kControlCExit);
}

} // namespace mkdist
