#pragma once
// Deflate's code tables (RFC 1951): the lookup tables Inflate decodes with,
// and their construction from code lengths.
#include "unzip/decoders/PrefixCodeTable.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace unzip::decoders {

namespace deflate {
inline constexpr unsigned kLitLenSymbols = 288; // 286 and 287 take part but are invalid
inline constexpr unsigned kDistSymbols = 32;    // 30 and 31 likewise
inline constexpr unsigned kMaxLitLenCodes = 286;
inline constexpr unsigned kMaxDistCodes = 30;
inline constexpr unsigned kPrecodeSymbols = 19;
inline constexpr unsigned kMaxCodeLength = 15;
inline constexpr unsigned kMaxPrecodeLength = 7;

// First-level widths. 11 bits decode nearly every literal/length code of real
// data in one look-up; 8 bits do the same for distances. They are wider than
// the classic 9 and 6 bits (7 and 5 for the fixed codes): fewer second-level
// look-ups, the same decoded output for every stream, valid or not.
inline constexpr unsigned kLitLenRootBits = 11;
inline constexpr unsigned kDistRootBits = 8;
inline constexpr unsigned kPrecodeRootBits = kMaxPrecodeLength; // one level

// Table sizes (see PrefixCodeTableBound): 2^11 + 288 * 2^(15 - 11) = 6656,
// 2^8 + 32 * 2^(15 - 8) = 4352, and 2^7 for the precode.
inline constexpr std::size_t kLitLenTableSize =
    PrefixCodeTableBound(kLitLenRootBits, kMaxCodeLength, kLitLenSymbols);
inline constexpr std::size_t kDistTableSize =
    PrefixCodeTableBound(kDistRootBits, kMaxCodeLength, kDistSymbols);
inline constexpr std::size_t kPrecodeTableSize = std::size_t{1} << kPrecodeRootBits;
} // namespace deflate

// One literal/length table and one distance table.
struct InflateCodeTables {
    std::uint32_t litLen[deflate::kLitLenTableSize];
    std::uint32_t dist[deflate::kDistTableSize];
};

// Everything Inflate keeps between blocks, in the workspace.
struct InflateTables {
    InflateCodeTables fixed;   // built once, on first use
    InflateCodeTables dynamic; // rebuilt for every dynamic block
    std::uint32_t precode[deflate::kPrecodeTableSize];
    bool fixedBuilt = false;
};

enum class CodeSetKind {
    Precode, // must be complete
    LitLen,  // complete, or a single code of one bit (a block of only that symbol)
    Dist,    // complete, a single code of one bit, or empty (a block without matches)
};

// Assigns Deflate's canonical codes to lengths and builds table. Returns false
// for an over-subscribed set, for an incomplete set that kind does not allow,
// and for a literal/length set without the end-of-block code.
bool BuildDeflateTable(CodeSetKind kind, std::span<const std::uint8_t> lengths,
                       std::span<std::uint32_t> table);

// Builds the tables of the fixed codes (block type 1).
void BuildFixedTables(InflateCodeTables& tables);

} // namespace unzip::decoders
