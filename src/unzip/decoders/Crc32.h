#pragma once
// CRC-32 of the zip format (reflected polynomial 0xEDB88320).
#include <array>
#include <cstdint>
#include <span>

namespace unzip::decoders {

// Advances a running CRC over data: for each byte,
// crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8). The running value starts at
// 0xFFFFFFFF and is inverted after the last byte; this function does
// neither.
std::uint32_t UpdateCRC(std::uint32_t crc, std::span<const std::uint8_t> data);

// The finished CRC-32 of data.
inline std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    return ~UpdateCRC(0xFFFFFFFFu, data);
}

// The byte table: entry b is the CRC of the single byte b.
inline constexpr std::array<std::uint32_t, 256> kCrc32ByteTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t c = b;
        for (int i = 0; i < 8; ++i) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[b] = c;
    }
    return table;
}();

// One step of the byte-wise CRC. Inline: the encryption keys take two steps
// for every byte they decrypt.
inline std::uint32_t Crc32Byte(std::uint32_t crc, std::uint8_t byte) {
    return kCrc32ByteTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

} // namespace unzip::decoders
