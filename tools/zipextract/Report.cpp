#include "Report.h"

#include <algorithm>
#include <cstdio>

namespace zipextract {

namespace {

std::string Plural(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Methods the component decodes.
bool IsKnownMethod(std::uint16_t method) {
    return method <= 6 || method == 8;
}

} // namespace

std::string_view SkipReasonText(TSkipReason reason) {
    switch (reason) {
    case TSkipReason::srBadPassword:
        return "wrong password, not written";
    case TSkipReason::srNoOverwrite:
        return "file exists, kept";
    case TSkipReason::srFileOpenError:
        return "unsafe name or file cannot be opened, not written";
    }
    return "skipped";
}

std::string BadCrcText(std::uint32_t calculated, std::uint32_t stored, std::uint16_t method) {
    if (!IsKnownMethod(method)) {
        return "unsupported compression method " + std::to_string(method) + ", not written";
    }
    char text[96];
    std::snprintf(text, sizeof text, "CRC error (computed %08x, stored %08x), not written",
                  static_cast<unsigned>(calculated), static_cast<unsigned>(stored));
    return text;
}

std::string FormatProblem(std::string_view name, std::string_view reason) {
    return "zipextract: " + std::string(name) + ": " + std::string(reason) + "\n";
}

std::string FormatExtractSummary(const RunTally& tally, std::string_view destination) {
    std::string line = "Extracted ";
    if (tally.written == tally.members) {
        line += Plural(tally.members, "member", "members");
    } else {
        line += std::to_string(tally.written) + " of " + Plural(tally.members, "member", "members");
    }
    line += " (" + Plural(tally.bytes, "byte", "bytes") + ") to " + std::string(destination);
    if (tally.failed > 0) {
        line += "; " + std::to_string(tally.failed) + " skipped or failed";
    }
    return line + "\n";
}

std::string FormatTestSummary(const RunTally& tally) {
    std::string line = "Tested " + Plural(tally.members, "member", "members") + ": " +
                       std::to_string(tally.written) + " OK";
    if (tally.failed > 0) {
        line += ", " + std::to_string(tally.failed) + " failed";
    }
    return line + "\n";
}

} // namespace zipextract
