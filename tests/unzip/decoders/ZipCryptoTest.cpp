#include "unzip/decoders/ZipCrypto.h"

#include "FixtureZip.h"
#include "RunDecoder.h"
#include "TestData.h"
#include "unzip/decoders/Crc32.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace unzip::decoders::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The check byte of APPNOTE: the high byte of the DOS time when the member
// has a data descriptor (its CRC was not known when the header was made),
// the CRC's high byte otherwise.
std::uint8_t CheckByte(const FixtureMember& m) {
    return (m.flags & 0x8) != 0 ? static_cast<std::uint8_t>(m.time >> 8)
                                : static_cast<std::uint8_t>(m.crc >> 24);
}

// Decrypts an encrypted member with the password, in pieces of chunk bytes,
// and decodes it. Returns the check result and the plain output.
struct Decrypted {
    bool checkByteMatches;
    Bytes output;
};
Decrypted DecryptAndDecode(const FixtureMember& m, std::string_view password,
                           std::size_t chunk = 16000) {
    Bytes data = m.data;
    ZipCryptoKeys keys;
    std::span<std::uint8_t, ZipCryptoKeys::kHeaderSize> header(data.data(),
                                                               ZipCryptoKeys::kHeaderSize);
    const bool matches = keys.DecryptHeader(password, header) == CheckByte(m);
    std::span<std::uint8_t> rest(data.data() + ZipCryptoKeys::kHeaderSize,
                                 data.size() - ZipCryptoKeys::kHeaderSize);
    for (std::size_t at = 0; at < rest.size(); at += chunk) {
        keys.DecryptBuffer(rest.subspan(at, std::min(chunk, rest.size() - at)));
    }
    if (m.method == 0) {
        return {matches, Bytes(rest.begin(), rest.end())};
    }
    DecoderWorkspace workspace;
    FixtureMember plain = m;
    plain.data.assign(rest.begin(), rest.end());
    DecodeOutcome out = DecodeMember(plain, workspace);
    return {matches && out.result == DecodeResult::Completed, std::move(out.output)};
}

TEST(ZipCrypto, FixtureMemberDecryptsWithItsPassword) {
    const auto members = ReadFixtureZip(FixturePath("zip/encrypted/deflate-pw-12345678.zip"));
    int checked = 0;
    for (const FixtureMember& m : members) {
        if ((m.flags & 1) == 0 || m.data.empty()) {
            continue;
        }
        ++checked;
        for (std::size_t chunk : {std::size_t{16000}, std::size_t{1}, std::size_t{5}}) {
            const Decrypted d = DecryptAndDecode(m, "12345678", chunk);
            EXPECT_TRUE(d.checkByteMatches);
            EXPECT_EQ(d.output.size(), m.uncompressedSize);
            EXPECT_EQ(Crc32(d.output), m.crc);
        }
        // A wrong password fails the header check for this member.
        Bytes header(m.data.begin(), m.data.begin() + ZipCryptoKeys::kHeaderSize);
        ZipCryptoKeys keys;
        EXPECT_NE(keys.DecryptHeader("12345679", std::span<std::uint8_t, 12>(header.data(), 12)),
                  CheckByte(m));
    }
    EXPECT_EQ(checked, 1);
}

TEST(ZipCrypto, DecryptHeaderStartsFromFreshKeysEachTime) {
    const auto members = ReadFixtureZip(FixturePath("zip/encrypted/deflate-pw-12345678.zip"));
    const FixtureMember& m = members.back();
    ZipCryptoKeys keys;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A retry with another password after a failed one, then the right
        // one again: the earlier attempts leave nothing behind.
        Bytes header(m.data.begin(), m.data.begin() + 12);
        const std::uint8_t b = keys.DecryptHeader(attempt == 1 ? "wrong" : "12345678",
                                                  std::span<std::uint8_t, 12>(header.data(), 12));
        EXPECT_EQ(b == CheckByte(m), attempt != 1) << attempt;
    }
}

// Encrypting what decryption gave back reproduces the other tool's bytes:
// the header and the data, in one call or in pieces.
TEST(ZipCrypto, EncryptionGivesBackTheArchivesBytes) {
    const auto members = ReadFixtureZip(FixturePath("zip/encrypted/deflate-pw-12345678.zip"));
    const FixtureMember& m = members.back();
    ASSERT_GT(m.data.size(), ZipCryptoKeys::kHeaderSize);
    Bytes plain = m.data;
    ZipCryptoKeys keys;
    keys.DecryptHeader("12345678",
                       std::span<std::uint8_t, ZipCryptoKeys::kHeaderSize>(plain.data(), 12));
    keys.DecryptBuffer(std::span(plain).subspan(ZipCryptoKeys::kHeaderSize));
    for (std::size_t piece : {plain.size(), std::size_t{1}, std::size_t{7}}) {
        Bytes encrypted = plain;
        keys.Init("12345678");
        for (std::size_t at = 0; at < encrypted.size(); at += piece) {
            keys.EncryptBuffer(
                std::span(encrypted).subspan(at, std::min(piece, encrypted.size() - at)));
        }
        EXPECT_TRUE(encrypted == m.data) << piece;
    }
}

#ifndef _WIN32
// Archives made by Info-ZIP zip with -P: stored and deflated members, with
// the CRC's high byte as the check byte.
TEST(ZipCrypto, ArchivesMadeByZipWithAPasswordDecrypt) {
    if (std::system("zip -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "zip is not installed";
    }
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("mirvale-zipcrypto-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Bytes text = TextData(150000);
    const Bytes random = RandomData(40000);
    std::ofstream(dir / "text.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()),
               static_cast<std::streamsize>(text.size()));
    std::ofstream(dir / "random.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(random.data()),
               static_cast<std::streamsize>(random.size()));
    // The password holds a CP1251 byte: keys take the bytes as they are.
    const std::string password = "p\xE0ss word";
    for (const char* level : {"-0", "-6"}) {
        const fs::path zip = dir / (std::string("a") + level + ".zip");
        const std::string command = "cd '" + dir.string() + "' && zip -q " + level + " -P '" +
                                    password + "' '" + zip.string() + "' text.txt random.bin";
        ASSERT_EQ(std::system(command.c_str()), 0);
        int checked = 0;
        for (const FixtureMember& m : ReadFixtureZip(zip.string())) {
            ASSERT_EQ(m.flags & 1, 1);
            const Decrypted d = DecryptAndDecode(m, password, 4093);
            EXPECT_TRUE(d.checkByteMatches) << m.name;
            EXPECT_TRUE(d.output == (m.name == "text.txt" ? text : random)) << m.name;
            ++checked;
        }
        EXPECT_EQ(checked, 2);
    }
    fs::remove_all(dir);
}
#endif

} // namespace
} // namespace unzip::decoders::test
