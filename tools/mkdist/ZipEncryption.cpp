#include "ZipEncryption.h"

#include "unzip/decoders/Crc32.h"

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

ZipEncryptor::ZipEncryptor(std::string_view password) {
    for (const char c : password) {
        Update(static_cast<std::uint8_t>(c));
    }
}

void ZipEncryptor::Update(std::uint8_t plain) {
    key0_ = unzip::decoders::Crc32Byte(key0_, plain);
    key1_ = (key1_ + (key0_ & 0xFF)) * 134775813u + 1;
    key2_ = unzip::decoders::Crc32Byte(key2_, static_cast<std::uint8_t>(key1_ >> 24));
}

void ZipEncryptor::Encrypt(std::span<std::uint8_t> data) {
    for (std::uint8_t& byte : data) {
        const std::uint32_t temp = (key2_ & 0xFFFF) | 2;
        const auto stream = static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8);
        const std::uint8_t plain = byte;
        byte = static_cast<std::uint8_t>(plain ^ stream);
        Update(plain);
    }
}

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
