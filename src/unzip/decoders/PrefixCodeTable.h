#pragma once
// Two-level lookup tables for prefix codes whose bits arrive most significant
// bit first inside a least-significant-bit-first stream (Deflate's Huffman
// codes and Implode's Shannon-Fano codes).
#include <cstddef>
#include <cstdint>
#include <span>

namespace unzip::decoders {

// A table entry is 32 bits:
//
//   bits 0..4    the bits the entry consumes: the code's length, plus the
//                extra bits that follow it where there are any (for a
//                link, 0)
//   bits 8..11   extra bits that follow the code (Deflate lengths and
//                distances); for a link, the width of its subtable
//   bit  12      kLiteral     a literal byte
//   bit  13      kEndOfBlock  Deflate's end-of-block symbol
//   bit  14      kLink        points to a subtable
//   bit  15      kInvalid     no code of the set starts with these bits
//   bits 16..31  value: the literal, the base of a length or distance, the
//                symbol; for a link, the subtable's offset in the table
//
// A decoder looks up the low rootBits bits of the bit buffer. A link entry
// sends it to entry (offset + the next `width` bits) of the subtable, whose
// entries carry the full code length, so either way one entry tells how many
// bits to drop.
//
// A payload whose symbol has extra bits carries their number in its low bits
// too; the builder adds the code's length to it, so a decoder drops code and
// extra bits with one shift.
namespace prefix_code {
inline constexpr std::uint32_t kLengthMask = 0x1F;
inline constexpr unsigned kExtraShift = 8;
inline constexpr std::uint32_t kExtraMask = 0xF;
inline constexpr std::uint32_t kLiteral = 1u << 12;
inline constexpr std::uint32_t kEndOfBlock = 1u << 13;
inline constexpr std::uint32_t kLink = 1u << 14;
inline constexpr std::uint32_t kInvalid = 1u << 15;
inline constexpr unsigned kValueShift = 16;
// Longest code of either format (Implode's are up to 16 bits).
inline constexpr unsigned kLongestCode = 16;
// Widest first level any decoder uses.
inline constexpr unsigned kMaxRootBits = 11;

constexpr std::uint32_t Payload(std::uint32_t value, std::uint32_t extraBits, std::uint32_t flags) {
    return (value << kValueShift) | (extraBits << kExtraShift) | flags;
}
// The bits the entry consumes, extra bits included.
constexpr unsigned CodeLength(std::uint32_t entry) {
    return entry & kLengthMask;
}
constexpr unsigned ExtraBits(std::uint32_t entry) {
    return (entry >> kExtraShift) & kExtraMask;
}
constexpr std::uint32_t Value(std::uint32_t entry) {
    return entry >> kValueShift;
}

// Looks up the entry for the code at the bottom of bits (which must hold at
// least the longest code's length of valid or filler bits).
template <typename Word>
inline std::uint32_t Lookup(const std::uint32_t* table, unsigned rootBits, Word bits) {
    std::uint32_t entry = table[bits & ((Word{1} << rootBits) - 1)];
    if (entry & kLink) {
        const unsigned width = ExtraBits(entry);
        entry = table[Value(entry) + ((bits >> rootBits) & ((Word{1} << width) - 1))];
    }
    return entry;
}
} // namespace prefix_code

// One symbol of a code: its length (0 = not in the code) and its bits.
struct PrefixCode {
    std::uint8_t length;
    std::uint16_t bits; // `length` bits, the first transmitted one highest
};

// Fills table with the two-level lookup table of codes: root entries
// [0, 2^rootBits), then the subtables. Symbol i's entries are payloads[i]
// plus the code's length. Returns false when two codes collide (the
// set is over-subscribed or not prefix-free) or the subtables would not fit
// table; prefixes that no code covers get kInvalid entries.
//
// Size bound: the root has 2^rootBits entries; a subtable exists only for a
// root prefix shared by codes longer than rootBits, holds at most
// 2^(kLongestCode - rootBits) entries, and there are no more subtables than
// symbols with such codes. Callers size their tables by SubtableBound.
bool BuildPrefixCodeTable(std::span<std::uint32_t> table, unsigned rootBits,
                          std::span<const PrefixCode> codes,
                          std::span<const std::uint32_t> payloads);

constexpr std::size_t PrefixCodeTableBound(unsigned rootBits, unsigned maxLength,
                                           std::size_t symbols) {
    return (std::size_t{1} << rootBits) + symbols * (std::size_t{1} << (maxLength - rootBits));
}

} // namespace unzip::decoders
