#pragma once
// The progress bar a tool keeps on standard error. It is drawn only when
// enabled (standard error is a terminal), redrawn only when its text changes,
// and wiped before anything else is written there.
#include "ConsoleOutput.h"

#include <string>
#include <string_view>

namespace tools {

// "[####------]  45%": width marks, the percentage clamped to 0..100. A
// stage, when given, comes first, padded to ten characters.
std::string RenderProgressBar(std::string_view stage, int percent, int width);

class ProgressDisplay {
public:
    ProgressDisplay(ConsoleOutput& console, bool enabled) : console_(console), enabled_(enabled) {}
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;
    ~ProgressDisplay() { Clear(); }

    void Update(std::string_view stage, int percent);
    void Update(int percent) { Update({}, percent); }
    // Removes the bar from the screen; the next Update draws it again.
    void Clear();

private:
    static constexpr int kWidth = 40;

    ConsoleOutput& console_;
    bool enabled_;
    std::string shown_; // the line on the screen; empty when none
};

} // namespace tools
