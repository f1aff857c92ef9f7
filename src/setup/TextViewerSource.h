#pragma once
// What the text viewer shows for each of its two kinds.
#include "profile/SetupProfile.h"

#include <optional>
#include <string>

namespace setup {

inline constexpr int kViewReadme = 1;
inline constexpr int kViewLicense = 2;

struct ViewerSource {
    std::string caption;  // the viewer's caption
    std::string fileName; // the text file beside the setup
};

// Kind 1: the product description (readme.txt); kind 2: the licence agreement
// (license.txt). Empty for any other kind.
std::optional<ViewerSource> ViewerSourceFor(const TSetupProfile& profile, int kind);

} // namespace setup
