#pragma once
// The orders in which the component presents its directory entries.
#include <cstdint>

class TZipHeaderInfo;

enum class TZipSortMode : std::uint8_t {
    ByName,
    ByFileName,
    ByDirectoryName,
    ByDate,
    ByCompressedSize,
    ByUnCompressedSize,
    ByRate,
    ByNone,
};

// Compares the entry already in a sorted list (a) with the one being placed
// (b): negative places b after a, positive before it, zero means equal.
// Names and ByNone ascend; dates, sizes and rates descend. ByDate and the two
// size modes never answer 0, so that equal keys keep their order of insertion.
// Sizes and offsets compare as the unsigned values they are (up to 4 GB - 1).
int CompareZipEntries(TZipSortMode mode, const TZipHeaderInfo& a, const TZipHeaderInfo& b);

// A DOS date and time as seconds since 1980-01-01, or 0 when the fields do
// not name a real moment (such as 31 February or hour 24).
std::int64_t DosDateTimeToSeconds(std::uint32_t dosDateTime);
