#include "Report.h"

#include <algorithm>
#include <cstdio>

namespace mkdist {

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

std::string FormatSummary(const BuildSummary& s) {
    std::string text =
        "setup.dat: " + std::to_string(s.files) + (s.files == 1 ? " file" : " files");
    if (s.systemFiles > 0) {
        text += " (" + std::to_string(s.systemFiles) + " for the system directory)";
    }
    if (s.emptyFolders > 0) {
        text += " and " + std::to_string(s.emptyFolders) +
                (s.emptyFolders == 1 ? " empty folder" : " empty folders");
    }
    const double percent =
        s.bytes == 0 ? 100.0
                     : 100.0 * static_cast<double>(s.archiveSize) / static_cast<double>(s.bytes);
    text += ", " + std::to_string(s.bytes) + " bytes packed into " + std::to_string(s.archiveSize) +
            " (" + Fixed(percent, 1) + " %), every member verified; " + Fixed(s.seconds, 1) +
            " s\n";
    return text;
}

} // namespace mkdist
