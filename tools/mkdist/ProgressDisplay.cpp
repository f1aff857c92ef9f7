#include "ProgressDisplay.h"

#include "Report.h"

namespace mkdist {

void ProgressDisplay::Update(std::string_view stage, int percent) {
    if (!enabled_) {
        return;
    }
    const std::string line = RenderProgressBar(stage, percent, kWidth);
    if (line != shown_) {
        std::string text(1, '\r');
        text += line;
        console_.Err(text);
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

} // namespace mkdist
