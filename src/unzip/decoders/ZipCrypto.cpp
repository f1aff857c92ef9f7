#include "unzip/decoders/ZipCrypto.h"

#include "unzip/decoders/Crc32.h"

namespace unzip::decoders {

void ZipCryptoKeys::Update(std::uint8_t plain) {
    key0_ = Crc32Byte(key0_, plain);
    key1_ = (key1_ + (key0_ & 0xFF)) * 134775813u + 1;
    key2_ = Crc32Byte(key2_, static_cast<std::uint8_t>(key1_ >> 24));
}

void ZipCryptoKeys::Init(std::string_view password) {
    key0_ = 0x12345678u;
    key1_ = 0x23456789u;
    key2_ = 0x34567890u;
    for (char c : password) {
        Update(static_cast<std::uint8_t>(c));
    }
}

std::uint8_t ZipCryptoKeys::DecryptHeader(std::string_view password,
                                          std::span<std::uint8_t, kHeaderSize> header) {
    Init(password);
    DecryptBuffer(header);
    return header[kHeaderSize - 1];
}

void ZipCryptoKeys::DecryptBuffer(std::span<std::uint8_t> data) {
    // Each byte's key depends on the previous plain byte: a strict chain. The
    // keys live in locals for the loop, since stores through a byte pointer
    // could otherwise alias them and force reloads.
    std::uint32_t k0 = key0_;
    std::uint32_t k1 = key1_;
    std::uint32_t k2 = key2_;
    for (std::uint8_t& b : data) {
        const std::uint32_t t = (k2 & 0xFFFF) | 2;
        const auto plain =
            static_cast<std::uint8_t>(b ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
        b = plain;
        k0 = Crc32Byte(k0, plain);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = Crc32Byte(k2, static_cast<std::uint8_t>(k1 >> 24));
    }
    key0_ = k0;
    key1_ = k1;
    key2_ = k2;
}

void ZipCryptoKeys::EncryptBuffer(std::span<std::uint8_t> data) {
    for (std::uint8_t& b : data) {
        const std::uint32_t t = (key2_ & 0xFFFF) | 2;
        const std::uint8_t plain = b;
        b = static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
        Update(plain);
    }
}

} // namespace unzip::decoders
