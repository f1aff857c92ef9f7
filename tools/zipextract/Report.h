#pragma once
// What zipextract tells the user about a run, as functions of values: why a
// member was not written, the closing summaries, the progress bar. Texts are
// CP1251.
#include "unzip/ZipExtractor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zipextract {

// Why a member was skipped, in words.
std::string_view SkipReasonText(TSkipReason reason);

// Why a member failed its check: an unsupported method is named as such,
// anything else is a CRC error with both values.
std::string BadCrcText(std::uint32_t calculated, std::uint32_t stored, std::uint16_t method);

// "zipextract: NAME: REASON\n", the line each problem gets on standard error.
std::string FormatProblem(std::string_view name, std::string_view reason);

// The tally of one run.
struct RunTally {
    int members = 0;        // selected members, directory entries left out
    int written = 0;        // members written with a matching CRC-32
    int failed = 0;         // members skipped or rejected
    std::int64_t bytes = 0; // uncompressed bytes of the written members
};

// The line that ends "extract": how many members went where, and how many did not.
std::string FormatExtractSummary(const RunTally& tally, std::string_view destination);

// The line that ends "test".
std::string FormatTestSummary(const RunTally& tally);

} // namespace zipextract
