#include "ProgressDisplay.h"

#include <algorithm>
#include <cstdio>

namespace tools {

std::string RenderProgressBar(std::string_view stage, int percent, int width) {
    percent = std::clamp(percent, 0, 100);
    width = std::max(width, 0);
    const int filled = percent * width / 100;
    std::string bar(stage);
    if (!bar.empty()) {
        bar.resize(std::max<std::size_t>(bar.size(), 10), ' ');
    }
    bar += '[';
    bar.append(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '-');
    char number[8];
    std::snprintf(number, sizeof number, "] %3d%%", percent);
    return bar + number;
}

void ProgressDisplay::Update(std::string_view stage, int percent) {
    if (!enabled_) {
        return;
    }
    const std::string line = RenderProgressBar(stage, percent, kWidth);
    if (line != shown_) {
        console_.Err("\r" + line);
        shown_ = line;
    }
}

void ProgressDisplay::Clear() {
    if (shown_.empty()) {
        return;
    }
    // The bar overwritten with blanks.
    std::string blank(1, '\r');
    blank.append(shown_.size(), ' ');
    blank += '\r';
    console_.Err(blank);
    shown_.clear();
}

} // namespace tools
