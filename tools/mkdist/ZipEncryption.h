#pragma once
// The traditional PKWARE encryption of zip members, as the application note
// describes it: three keys set up from the password, then advanced by every
// plain byte; each byte is combined with a stream byte drawn from the third
// key. The installer decrypts with its own code; the two meet only in the
// archive.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace mkdist {

class ZipEncryptor {
public:
    explicit ZipEncryptor(std::string_view password);

    // Encrypts in place, continuing from the keys' state.
    void Encrypt(std::span<std::uint8_t> data);

private:
    void Update(std::uint8_t plain);

    std::uint32_t key0_ = 0x12345678u;
    std::uint32_t key1_ = 0x23456789u;
    std::uint32_t key2_ = 0x34567890u;
};

inline constexpr std::size_t kEncryptionHeaderSize = 12;

// The 12 bytes that go in front of a member's data before it is encrypted.
// Their first eleven only have to look random; here they are derived from the
// stored name, the CRC-32 and the size, so that the same tree gives the same
// archive on every run (the password ships inside setup.exe: there is no
// secret for random bytes to protect). The last one is the CRC's high byte,
// by which a reader tells a wrong password.
std::array<std::uint8_t, kEncryptionHeaderSize>
EncryptionHeader(std::string_view storedName, std::uint32_t crc, std::uint64_t size);

} // namespace mkdist
