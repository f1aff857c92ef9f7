#include "unzip/decoders/Crc32.h"

#include "unzip/decoders/Crc32Kernels.h"

#include <array>
#include <cstddef>

namespace unzip::decoders {

namespace {

// Slicing by 8: table[0] is the classic byte table; table[k][b] is the CRC of
// byte b followed by k zero bytes, so eight bytes fold in with eight
// independent look-ups instead of a chain of eight.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables t{};
    t[0] = kCrc32ByteTable;
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t b = 0; b < 256; ++b) {
            const std::uint32_t prev = t[k - 1][b];
            t[k][b] = t[0][prev & 0xFF] ^ (prev >> 8);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t Load32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

} // namespace

namespace crc32_kernels {

std::uint32_t TableUpdate(std::uint32_t crc, std::span<const std::uint8_t> data) {
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
    while (n >= 8) {
        const std::uint32_t lo = Load32(p) ^ crc;
        const std::uint32_t hi = Load32(p + 4);
        crc = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
              kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
              kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) {
        crc = Crc32Byte(crc, *p++);
    }
    return crc;
}

} // namespace crc32_kernels

std::uint32_t UpdateCRC(std::uint32_t crc, std::span<const std::uint8_t> data) {
    // Chosen once, on first use, by what the processor offers.
    using Kernel = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);
    static const Kernel kernel = crc32_kernels::WideClmulSupported()
                                     ? crc32_kernels::WideClmulUpdate
                                 : crc32_kernels::ClmulSupported() ? crc32_kernels::ClmulUpdate
                                                                   : crc32_kernels::TableUpdate;
    return kernel(crc, data);
}

} // namespace unzip::decoders
