#pragma once
// The traditional PKWARE encryption of zip members (APPNOTE): three 32-bit
// keys driven by the password and then by every plain byte.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace unzip::decoders {

class ZipCryptoKeys {
public:
    // The header in front of an encrypted member's data.
    static constexpr std::size_t kHeaderSize = 12;

    // Keys set up for the empty password.
    ZipCryptoKeys() { Init({}); }

    // key0 = 0x12345678, key1 = 0x23456789, key2 = 0x34567890, then every
    // byte of the password (the program's single-byte text) is fed through
    // the keys in order.
    void Init(std::string_view password);

    // Init(password), then decrypts the 12-byte header in place. Returns its
    // last decrypted byte, which the caller compares with the member's check
    // byte; the keys are then ready for the member's data.
    std::uint8_t DecryptHeader(std::string_view password,
                               std::span<std::uint8_t, kHeaderSize> header);

    // Decrypts data in place, continuing from the keys' state.
    void DecryptBuffer(std::span<std::uint8_t> data);

    // Encrypts data in place, continuing from the keys' state (after Init,
    // the 12-byte header first, then the member's data): the keys advance by
    // the plain bytes, as in decryption.
    void EncryptBuffer(std::span<std::uint8_t> data);

private:
    void Update(std::uint8_t plain);

    std::uint32_t key0_ = 0;
    std::uint32_t key1_ = 0;
    std::uint32_t key2_ = 0;
};

} // namespace unzip::decoders
