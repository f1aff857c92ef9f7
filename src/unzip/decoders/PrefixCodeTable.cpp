#include "unzip/decoders/PrefixCodeTable.h"

#include <algorithm>
#include <array>

namespace unzip::decoders {

namespace {

using namespace prefix_code;

constexpr std::array<std::uint8_t, 256> MakeByteReversal() {
    std::array<std::uint8_t, 256> r{};
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned i = 0; i < 8; ++i) {
            r[b] |= static_cast<std::uint8_t>(((b >> i) & 1) << (7 - i));
        }
    }
    return r;
}
constexpr auto kByteReversal = MakeByteReversal();

// The code's bits in the order the stream delivers them: first bit lowest.
// length <= kLongestCode (16).
std::uint32_t Reversed(std::uint32_t bits, unsigned length) {
    const std::uint32_t reversed16 =
        (std::uint32_t{kByteReversal[bits & 0xFF]} << 8) | kByteReversal[(bits >> 8) & 0xFF];
    return reversed16 >> (16 - length);
}

// Puts entry into every `step`-th slot of [first, end) of table, none of
// which may be taken yet.
bool Fill(std::uint32_t* table, std::size_t first, std::size_t end, std::size_t step,
          std::uint32_t entry) {
    for (std::size_t i = first; i < end; i += step) {
        if (table[i] != kInvalid) {
            return false;
        }
        table[i] = entry;
    }
    return true;
}

} // namespace

bool BuildPrefixCodeTable(std::span<std::uint32_t> table, unsigned rootBits,
                          std::span<const PrefixCode> codes,
                          std::span<const std::uint32_t> payloads) {
    const std::size_t rootSize = std::size_t{1} << rootBits;
    if (rootBits > kMaxRootBits || table.size() < rootSize) {
        return false;
    }
    std::fill_n(table.data(), rootSize, std::uint32_t{kInvalid});

    // The longest code behind each root prefix decides its subtable's width.
    std::array<std::uint8_t, std::size_t{1} << kMaxRootBits> longest{};
    for (const PrefixCode& code : codes) {
        if (code.length > rootBits) {
            const std::uint32_t prefix = Reversed(code.bits, code.length) & (rootSize - 1);
            longest[prefix] = std::max(longest[prefix], code.length);
        }
    }
    std::size_t next = rootSize;
    for (std::size_t prefix = 0; prefix < rootSize; ++prefix) {
        if (longest[prefix] == 0) {
            continue;
        }
        const unsigned width = longest[prefix] - rootBits;
        const std::size_t size = std::size_t{1} << width;
        if (size > table.size() - next) {
            return false;
        }
        std::fill_n(table.data() + next, size, std::uint32_t{kInvalid});
        table[prefix] = Payload(static_cast<std::uint32_t>(next), width, kLink);
        next += size;
    }

    for (std::size_t symbol = 0; symbol < codes.size(); ++symbol) {
        const PrefixCode code = codes[symbol];
        if (code.length == 0) {
            continue;
        }
        const std::uint32_t stream = Reversed(code.bits, code.length);
        const std::uint32_t entry = payloads[symbol] + code.length;
        if (code.length <= rootBits) {
            // A short code owns every root slot whose low bits are its bits;
            // a link there means a longer code shares its prefix.
            if (!Fill(table.data(), stream, rootSize, std::size_t{1} << code.length, entry)) {
                return false;
            }
        } else {
            const std::uint32_t link = table[stream & (rootSize - 1)];
            const std::size_t base = Value(link);
            const std::size_t size = std::size_t{1} << ExtraBits(link);
            const unsigned rest = code.length - rootBits;
            if (!Fill(table.data() + base, stream >> rootBits, size, std::size_t{1} << rest,
                      entry)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace unzip::decoders
