#pragma once
// What mkdist tells the user at the end, as a function of values. Texts are
// UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace mkdist {

struct BuildSummary {
    int files = 0;
    int systemFiles = 0; // of them, for the system directory
    int emptyFolders = 0;
    std::uint64_t bytes = 0;       // of the files
    std::uint64_t archiveSize = 0; // of setup.dat
    double seconds = 0;
};

// "setup.dat: 3003 files, 209838080 bytes packed into 73312345 (34.9 %),
// verified; 4.2 s" with the system files and empty folders where there are
// any.
std::string FormatSummary(const BuildSummary& summary);

} // namespace mkdist
