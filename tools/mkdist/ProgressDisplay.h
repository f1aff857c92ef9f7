#pragma once
// The progress bar on standard error. It is drawn only when standard error is
// a terminal, redrawn only when the stage or the percentage changes, and
// wiped before anything else is written there.
#include "Console.h"

#include <string>
#include <string_view>

namespace mkdist {

class ProgressDisplay {
public:
    ProgressDisplay(Console& console, bool enabled) : console_(console), enabled_(enabled) {}
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;
    ~ProgressDisplay() { Clear(); }

    void Update(std::string_view stage, int percent);
    void Clear();

private:
    static constexpr int kWidth = 40;

    Console& console_;
    bool enabled_;
    std::string shown_; // the line on the screen; empty when none
};

} // namespace mkdist
