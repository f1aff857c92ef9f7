#include "MemberPacker.h"

#include "MkdistError.h"
#include "SystemFiles.h"
#include "ZipEncryption.h"
#include "unzip/decoders/ZipCrypto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

namespace mkdist {

namespace {

std::string SystemErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::vector<std::uint8_t> ReadWhole(const Member& member) {
    const FilePtr file = OpenFile(member.source, "rb");
    if (!file) {
        throw MkdistError("cannot read " + member.shownName + ": " + SystemErrorText(errno));
    }
    std::vector<std::uint8_t> bytes(member.size);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        throw MkdistError("cannot read " + member.shownName + ": " + SystemErrorText(errno));
    }
    if (got != bytes.size() || std::fgetc(file.get()) != EOF) {
        throw MkdistError(member.shownName + " changed while mkdist read it; build again");
    }
    return bytes;
}

} // namespace

MemberPacker::MemberPacker(int level) : deflater_(level) {}

MemberPacker::~MemberPacker() = default;

PackedMember MemberPacker::Pack(const Member& member, std::string_view password) {
    return PackBytes(member, ReadWhole(member), password);
}

PackedMember MemberPacker::PackBytes(const Member& member, std::vector<std::uint8_t> bytes,
                                     std::string_view password) {
    PackedMember packed;
    packed.crc = Crc32(0, bytes);

    // Room for the stored form: deflated data only counts when it is smaller,
    // and the deflater gives up (returns 0) when it does not fit in less.
    packed.data.resize(kEncryptionHeaderSize + bytes.size());
    std::uint8_t* const payload = packed.data.data() + kEncryptionHeaderSize;
    std::size_t length = 0;
    if (bytes.size() > 1) {
        length = deflater_.Deflate(bytes, std::span<std::uint8_t>(payload, bytes.size() - 1));
    }
    if (length > 0) {
        packed.method = kMethodDeflated;
    } else {
        packed.method = kMethodStored;
        length = bytes.size();
        std::copy(bytes.begin(), bytes.end(), payload);
    }
    bytes = {};
    packed.data.resize(kEncryptionHeaderSize + length);
    packed.data.shrink_to_fit();

    const auto header = EncryptionHeader(member.name.oem, packed.crc, member.size);
    std::copy(header.begin(), header.end(), packed.data.begin());
    unzip::decoders::ZipCryptoKeys keys;
    keys.Init(password);
    keys.EncryptBuffer(packed.data);
    return packed;
}

} // namespace mkdist
