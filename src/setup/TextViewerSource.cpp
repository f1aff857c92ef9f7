#include "setup/TextViewerSource.h"

#include "profile/RussianText.h"

namespace setup {

std::optional<ViewerSource> ViewerSourceFor(const TSetupProfile& profile, int kind) {
    switch (kind) {
    case kViewReadme:
        return ViewerSource{Ru(u8"Описание ") + profile.ProductNounGen + " [" +
                                Ru(u8"файл readme.txt]"),
                            profile.StartDir + "\\readme.txt"};
    case kViewLicense:
        return ViewerSource{Ru(u8"Лицензионное соглашение [файл license.txt]"),
                            profile.StartDir + "\\license.txt"};
    default:
        return std::nullopt;
    }
}

} // namespace setup
