// One member packed: the installer's own decryption must open what the tool
// encrypts; the header is the same for the same member and tells the
// password by the CRC's high byte; deflated only when that is smaller.
#include "MemberPacker.h"
#include "ZipEncryption.h"
#include "engine/ArchivePassword.h"
#include "unzip/decoders/Crc32.h"
#include "unzip/decoders/ZipCrypto.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <random>

namespace {

using namespace mkdist;
using unzip::decoders::ZipCryptoKeys;

std::vector<std::uint8_t> Text(std::size_t size) {
    std::vector<std::uint8_t> bytes;
    std::mt19937 random(7);
    while (bytes.size() < size) {
        const std::string line = "line " + std::to_string(random() % 1000) + " of some text\n";
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> Noise(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::mt19937 random(11);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

Member FileMember(std::string name, std::size_t size) {
    Member member;
    member.shownName = name;
    member.name.ansi = name;
    member.name.oem = name;
    member.size = size;
    return member;
}

// What the installer does with a member: the header decrypted with its
// password and checked, then the data.
std::vector<std::uint8_t> Decrypt(std::vector<std::uint8_t> data, std::uint32_t crc) {
    EXPECT_GE(data.size(), kEncryptionHeaderSize);
    ZipCryptoKeys keys;
    const std::uint8_t check = keys.DecryptHeader(
        engine::kArchivePassword, std::span<std::uint8_t, 12>(data.data(), kEncryptionHeaderSize));
    EXPECT_EQ(check, crc >> 24);
    std::vector<std::uint8_t> rest(data.begin() + kEncryptionHeaderSize, data.end());
    keys.DecryptBuffer(rest);
    return rest;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& deflated, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    const auto result = libdeflate_deflate_decompress(d, deflated.data(), deflated.size(),
                                                      out.data(), out.size(), nullptr);
    libdeflate_free_decompressor(d);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
    return out;
}

TEST(MkdistPacking, EachMemberComesBackThroughTheInstallersDecryption) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint16_t method;
    } cases[] = {
        {"text", Text(200000), kMethodDeflated},
        {"noise", Noise(70000), kMethodStored},
        {"one byte", {'x'}, kMethodStored},
        {"empty", {}, kMethodStored},
    };
    MemberPacker packer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Member member = FileMember("docs\\file.bin", c.bytes.size());
        const PackedMember packed = packer.PackBytes(member, c.bytes, engine::kArchivePassword);
        EXPECT_EQ(packed.crc, unzip::decoders::Crc32(c.bytes));
        EXPECT_EQ(packed.method, c.method);
        const auto plain = Decrypt(packed.data, packed.crc);
        if (c.method == kMethodStored) {
            EXPECT_EQ(packed.data.size(), kEncryptionHeaderSize + c.bytes.size());
            EXPECT_TRUE(plain == c.bytes);
        } else {
            EXPECT_LT(packed.data.size(), c.bytes.size() / 2);
            EXPECT_TRUE(Inflate(plain, c.bytes.size()) == c.bytes);
        }
    }
}

TEST(MkdistPacking, TheSameMemberPacksToTheSameBytesAndAnotherToOthers) {
    MemberPacker one;
    MemberPacker two;
    const auto text = Text(5000);
    const auto a = one.PackBytes(FileMember("a.txt", text.size()), text, "pw");
    const auto again = two.PackBytes(FileMember("a.txt", text.size()), text, "pw");
    EXPECT_TRUE(a.data == again.data);

    // Another name, or other content, gives another header: no two members
    // share their encryption stream.
    const auto renamed = one.PackBytes(FileMember("b.txt", text.size()), text, "pw");
    auto changed = text;
    changed[100] ^= 1;
    const auto edited = one.PackBytes(FileMember("a.txt", text.size()), changed, "pw");
    const auto header = [](const PackedMember& p) {
        return std::vector<std::uint8_t>(p.data.begin(), p.data.begin() + 11);
    };
    EXPECT_NE(header(a), header(renamed));
    EXPECT_NE(header(a), header(edited));
}

TEST(MkdistPacking, HeaderBytesLookRandomAndEndInTheCrcsHighByte) {
    const auto header = EncryptionHeader("SYSTEM\\lib.dll", 0xA1B2C3D4u, 12345);
    EXPECT_EQ(header[11], 0xA1);
    // Eleven bytes spread over more than a handful of values.
    std::vector<std::uint8_t> distinct(header.begin(), header.begin() + 11);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 8u);
    EXPECT_EQ(header, EncryptionHeader("SYSTEM\\lib.dll", 0xA1B2C3D4u, 12345));
    EXPECT_NE(header, EncryptionHeader("SYSTEM\\lib.dll", 0xA1B2C3D4u, 12346));
}

} // namespace
