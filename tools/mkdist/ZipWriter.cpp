#include "ZipWriter.h"

#include "MkdistError.h"

#include <cerrno>
#include <system_error>

namespace mkdist {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;   // "PK\3\4"
constexpr std::uint32_t kCentralRecordSignature = 0x02014B50; // "PK\1\2"
constexpr std::uint32_t kEndCentralSignature = 0x06054B50;    // "PK\5\6"

// Version 2.0 (deflate, traditional encryption, folders), made on MS-DOS: the
// attributes are DOS attributes and the names are in the OEM code page.
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint32_t kAttrDirectory = 0x10;
constexpr std::uint32_t kAttrArchive = 0x20;
constexpr std::uint64_t kLimit = 0xFFFFFFFFu;

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

[[noreturn]] void TooLarge() {
    throw MkdistError("the archive would reach 4 GB, more than the installer can read; "
                      "the product is too large for one setup.dat");
}

} // namespace

ZipWriter::ZipWriter(const std::filesystem::path& file)
    : path_(file), file_(std::fopen(file.c_str(), "wb"), std::fclose) {
    if (!file_) {
        throw MkdistError("cannot create " + path_.string() + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::AddFolder(const Member& member) {
    Add(member, 0, kMethodStored, 0, nullptr, 0);
}

void ZipWriter::AddFile(const Member& member, const PackedMember& packed) {
    Add(member, kFlagEncrypted, packed.method, packed.crc, packed.data.data(), packed.data.size());
}

void ZipWriter::Add(const Member& member, std::uint16_t flags, std::uint16_t method,
                    std::uint32_t crc, const std::uint8_t* data, std::size_t compressedSize) {
    const std::string& name = member.name.oem;
    const std::uint64_t localOffset = offset_;
    if (localOffset + 30 + name.size() + compressedSize > kLimit) {
        TooLarge();
    }

    std::string local;
    Put32(local, kLocalHeaderSignature);
    Put16(local, kVersion);           // version needed to extract
    Put16(local, flags);              // general purpose flags: no UTF-8 name (bit 11)
    Put16(local, method);             // compression method
    Put32(local, member.dosDateTime); // time (low half) and date (high half)
    Put32(local, crc);                // CRC-32 of the uncompressed data
    Put32(local, static_cast<std::uint32_t>(compressedSize)); // with the encryption header
    Put32(local, static_cast<std::uint32_t>(member.size));
    Put16(local, static_cast<std::uint32_t>(name.size()));
    Put16(local, 0); // extra field length
    local += name;
    Write(local.data(), local.size());
    if (compressedSize > 0) {
        Write(data, compressedSize);
    }

    Put32(central_, kCentralRecordSignature);
    Put16(central_, kVersion); // version made by: 2.0 on MS-DOS (upper byte 0)
    Put16(central_, kVersion); // version needed to extract
    Put16(central_, flags);
    Put16(central_, method);
    Put32(central_, member.dosDateTime);
    Put32(central_, crc);
    Put32(central_, static_cast<std::uint32_t>(compressedSize));
    Put32(central_, static_cast<std::uint32_t>(member.size));
    Put16(central_, static_cast<std::uint32_t>(name.size()));
    Put16(central_, 0);                                                // extra field length
    Put16(central_, 0);                                                // comment length
    Put16(central_, 0);                                                // disk number start
    Put16(central_, 0);                                                // internal attributes
    Put32(central_, member.directory ? kAttrDirectory : kAttrArchive); // external: DOS attributes
    Put32(central_, static_cast<std::uint32_t>(localOffset));
    central_ += name;
    ++count_;
}

void ZipWriter::Finish() {
    const std::uint64_t centralOffset = offset_;
    if (centralOffset + central_.size() + 22 > kLimit) {
        TooLarge();
    }
    std::string end;
    Put32(end, kEndCentralSignature);
    Put16(end, 0);                                  // number of this disk
    Put16(end, 0);                                  // disk where the central directory starts
    Put16(end, static_cast<std::uint32_t>(count_)); // entries on this disk
    Put16(end, static_cast<std::uint32_t>(count_)); // entries in all
    Put32(end, static_cast<std::uint32_t>(central_.size()));
    Put32(end, static_cast<std::uint32_t>(centralOffset));
    Put16(end, 0); // comment length
    Write(central_.data(), central_.size());
    Write(end.data(), end.size());
    std::FILE* const file = file_.release();
    if (std::fclose(file) != 0) {
        throw MkdistError("cannot write " + path_.string() + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
}

void ZipWriter::Write(const void* data, std::size_t size) {
    if (std::fwrite(data, 1, size, file_.get()) != size) {
        throw MkdistError("cannot write " + path_.string() + ": " +
                          std::error_code(errno, std::generic_category()).message());
    }
    offset_ += size;
}

} // namespace mkdist
