#include "ZipEncryption.h"

namespace mkdist {

namespace {

// SplitMix64: a well-mixed 64-bit value from a counter, enough to spread the
// seed over the header bytes.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

} // namespace

std::array<std::uint8_t, kEncryptionHeaderSize>
EncryptionHeader(std::string_view storedName, std::uint32_t crc, std::uint64_t size) {
    // FNV-1a over the name, then the CRC and the size mixed in.
    std::uint64_t seed = 0xCBF29CE484222325u;
    for (const char c : storedName) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    }
    seed = Mix(seed ^ (static_cast<std::uint64_t>(crc) << 32 | (size & 0xFFFFFFFFu)));
    std::array<std::uint8_t, kEncryptionHeaderSize> header{};
    for (std::size_t i = 0; i + 1 < header.size(); ++i) {
        if (i % 8 == 0) {
            seed = Mix(seed);
        }
        header[i] = static_cast<std::uint8_t>(seed >> (8 * (i % 8)));
    }
    header.back() = static_cast<std::uint8_t>(crc >> 24);
    return header;
}

} // namespace mkdist
