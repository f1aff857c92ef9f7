#pragma once
// The header in front of each encrypted member. The encryption itself is the
// component's (unzip::decoders::ZipCryptoKeys); the archive is read back by
// other tools too (unzip, Python's zipfile) in mkdist's tests.
#include "unzip/decoders/ZipCrypto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mkdist {

inline constexpr std::size_t kEncryptionHeaderSize = unzip::decoders::ZipCryptoKeys::kHeaderSize;

// The 12 bytes that go in front of a member's data before it is encrypted.
// Their first eleven only have to look random; here they are derived from the
// stored name, the CRC-32 and the size, so that the same tree gives the same
// archive on every run (the password ships inside setup.exe: there is no
// secret for random bytes to protect). The last one is the CRC's high byte,
// by which a reader tells a wrong password.
std::array<std::uint8_t, kEncryptionHeaderSize>
EncryptionHeader(std::string_view storedName, std::uint32_t crc, std::uint64_t size);

} // namespace mkdist
