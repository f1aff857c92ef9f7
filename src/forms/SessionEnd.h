#pragma once
// Keeps the user's session from ending under a task that must not be cut
// short (the installation). While an EndSessionBlock lives, every window of
// the application answers a log-off's or shutdown's WM_QUERYENDSESSION with
// FALSE, and the system is given the reason to show the user where it can
// (ShutdownBlockReasonCreate on the main form, from Windows Vista on; looked
// up at run time, so that the program also starts where it is missing).
#include <string_view>

namespace forms {

class EndSessionBlock {
public:
    // The reason is CP1251. Blocks may nest; the first one's reason counts.
    explicit EndSessionBlock(std::string_view reason);
    ~EndSessionBlock();
    EndSessionBlock(const EndSessionBlock&) = delete;
    EndSessionBlock& operator=(const EndSessionBlock&) = delete;
};

// True while an EndSessionBlock lives: the application's windows then
// answer WM_QUERYENDSESSION with FALSE.
bool EndSessionBlocked();

} // namespace forms
