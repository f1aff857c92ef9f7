#include "unzip/decoders/InflateTables.h"

#include <array>

namespace unzip::decoders {

namespace {

using namespace prefix_code;
using namespace deflate;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                     4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                     9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A length or distance payload carries its extra bits' number twice: in the
// extra-bits field, and in the low bits, where the builder adds the code's
// length to it (see PrefixCodeTable.h).
constexpr std::array<std::uint32_t, kLitLenSymbols> MakeLitLenPayloads() {
    std::array<std::uint32_t, kLitLenSymbols> p{};
    for (unsigned s = 0; s < 256; ++s) {
        p[s] = Payload(s, 0, kLiteral);
    }
    p[256] = kEndOfBlock;
    for (unsigned s = 257; s < 286; ++s) {
        p[s] = Payload(kLengthBase[s - 257], kLengthExtra[s - 257], 0) + kLengthExtra[s - 257];
    }
    p[286] = p[287] = kInvalid;
    return p;
}

constexpr std::array<std::uint32_t, kDistSymbols> MakeDistPayloads() {
    std::array<std::uint32_t, kDistSymbols> p{};
    for (unsigned s = 0; s < 30; ++s) {
        p[s] = Payload(kDistBase[s], kDistExtra[s], 0) + kDistExtra[s];
    }
    p[30] = p[31] = kInvalid;
    return p;
}

constexpr std::array<std::uint32_t, kPrecodeSymbols> MakePrecodePayloads() {
    std::array<std::uint32_t, kPrecodeSymbols> p{};
    for (unsigned s = 0; s < kPrecodeSymbols; ++s) {
        p[s] = Payload(s, 0, 0);
    }
    return p;
}

constexpr auto kLitLenPayloads = MakeLitLenPayloads();
constexpr auto kDistPayloads = MakeDistPayloads();
constexpr auto kPrecodePayloads = MakePrecodePayloads();

} // namespace

bool BuildDeflateTable(CodeSetKind kind, std::span<const std::uint8_t> lengths,
                       std::span<std::uint32_t> table) {
    std::array<unsigned, kMaxCodeLength + 1> count{};
    for (std::uint8_t length : lengths) {
        ++count[length];
    }
    // Kraft sum in units of 2^-15: a complete code fills exactly 2^15.
    std::int32_t left = 1;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        left = (left << 1) - static_cast<std::int32_t>(count[len]);
        if (left < 0) {
            return false; // over-subscribed
        }
    }
    const unsigned used = static_cast<unsigned>(lengths.size()) - count[0];
    if (left > 0) {
        // Incomplete. RFC 1951 allows one distance code of one bit, and a
        // block without matches may have no distance codes at all; the same
        // single-code exception is taken for literal/length sets.
        const bool singleOneBit = used == 1 && count[1] == 1;
        const bool allowed = (kind == CodeSetKind::Dist && (singleOneBit || used == 0)) ||
                             (kind == CodeSetKind::LitLen && singleOneBit);
        if (!allowed) {
            return false;
        }
    }
    if (kind == CodeSetKind::LitLen && (lengths.size() <= 256 || lengths[256] == 0)) {
        return false; // the block could never end
    }

    // Canonical codes: shorter codes first, equal lengths in symbol order.
    std::array<std::uint16_t, kMaxCodeLength + 2> nextCode{};
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        nextCode[len + 1] = static_cast<std::uint16_t>((nextCode[len] + count[len]) << 1);
    }
    std::array<PrefixCode, kLitLenSymbols> codes{};
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const std::uint8_t len = lengths[s];
        codes[s] = {len, len != 0 ? nextCode[len]++ : std::uint16_t{0}};
    }

    unsigned rootBits = kLitLenRootBits;
    std::span<const std::uint32_t> payloads = kLitLenPayloads;
    if (kind == CodeSetKind::Dist) {
        rootBits = kDistRootBits;
        payloads = kDistPayloads;
    } else if (kind == CodeSetKind::Precode) {
        rootBits = kPrecodeRootBits;
        payloads = kPrecodePayloads;
    }
    return BuildPrefixCodeTable(table, rootBits, std::span(codes).first(lengths.size()), payloads);
}

void BuildFixedTables(InflateCodeTables& tables) {
    std::array<std::uint8_t, kLitLenSymbols> litLen{};
    for (unsigned s = 0; s < kLitLenSymbols; ++s) {
        litLen[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    }
    std::array<std::uint8_t, kDistSymbols> dist{};
    dist.fill(5);
    // Both sets are complete (the invalid symbols take part), so these
    // cannot fail.
    BuildDeflateTable(CodeSetKind::LitLen, litLen, tables.litLen);
    BuildDeflateTable(CodeSetKind::Dist, dist, tables.dist);
}

} // namespace unzip::decoders
