#include "ZipWriter.h"

#include "MkdistError.h"
#include "SystemFiles.h"
#include "Utf8Path.h"

#include <algorithm>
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
// Where the method and the compressed size lie in a local header.
constexpr std::uint64_t kLocalMethodAt = 8;
constexpr std::uint64_t kLocalCompressedSizeAt = 18;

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

std::string SystemErrorText() {
    return std::error_code(errno, std::generic_category()).message();
}

} // namespace

ZipWriter::ZipWriter(const std::filesystem::path& file) : path_(file), file_(OpenFile(file, "wb")) {
    if (!file_) {
        throw MkdistError("cannot create " + Utf8(path_) + ": " + SystemErrorText());
    }
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::AddFolder(const Member& member) {
    Begin(member, 0, kMethodStored, 0, 0);
    End(kMethodStored);
}

void ZipWriter::AddFile(const Member& member, const PackedMember& packed) {
    Begin(member, kFlagEncrypted, packed.method, packed.crc, packed.data.size());
    WriteData(packed.data);
    End(packed.method);
}

void ZipWriter::BeginFile(const Member& member, std::uint32_t crc) {
    Begin(member, kFlagEncrypted, kMethodDeflated, crc, 0);
}

void ZipWriter::WriteData(std::span<const std::uint8_t> data) {
    Write(data.data(), data.size());
    if (offset_ > kLimit) {
        TooLarge();
    }
}

void ZipWriter::RestartData() {
    Seek(dataStart_);
}

void ZipWriter::EndFile(std::uint16_t method) {
    End(method);
}

void ZipWriter::Begin(const Member& member, std::uint16_t flags, std::uint16_t method,
                      std::uint32_t crc, std::uint64_t compressedSize) {
    const std::string& name = member.name.oem;
    current_ = {&member, flags, method, crc, compressedSize, offset_};
    if (offset_ + 30 + name.size() + compressedSize > kLimit) {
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
    dataStart_ = offset_;
}

void ZipWriter::End(std::uint16_t method) {
    const Member& member = *current_.member;
    const std::uint64_t compressedSize = offset_ - dataStart_;
    if (offset_ > kLimit) {
        TooLarge();
    }
    // A member written in pieces learns its method and size only now.
    if (method != current_.method || compressedSize != current_.compressedSize) {
        const std::uint64_t end = offset_;
        std::string field;
        Put16(field, method);
        Seek(current_.localOffset + kLocalMethodAt);
        Write(field.data(), field.size());
        field.clear();
        Put32(field, static_cast<std::uint32_t>(compressedSize));
        Seek(current_.localOffset + kLocalCompressedSizeAt);
        Write(field.data(), field.size());
        Seek(end);
    }

    const std::string& name = member.name.oem;
    Put32(central_, kCentralRecordSignature);
    Put16(central_, kVersion); // version made by: 2.0 on MS-DOS (upper byte 0)
    Put16(central_, kVersion); // version needed to extract
    Put16(central_, current_.flags);
    Put16(central_, method);
    Put32(central_, member.dosDateTime);
    Put32(central_, current_.crc);
    Put32(central_, static_cast<std::uint32_t>(compressedSize));
    Put32(central_, static_cast<std::uint32_t>(member.size));
    Put16(central_, static_cast<std::uint32_t>(name.size()));
    Put16(central_, 0);                                                // extra field length
    Put16(central_, 0);                                                // comment length
    Put16(central_, 0);                                                // disk number start
    Put16(central_, 0);                                                // internal attributes
    Put32(central_, member.directory ? kAttrDirectory : kAttrArchive); // external: DOS attributes
    Put32(central_, static_cast<std::uint32_t>(current_.localOffset));
    central_ += name;
    ++count_;
    current_ = {};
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
    // A member written again in a shorter form may have left bytes beyond
    // the end.
    if (end_ > offset_ && !TruncateFile(file_.get(), offset_)) {
        throw MkdistError("cannot write " + Utf8(path_) + ": " + SystemErrorText());
    }
    std::FILE* const file = file_.release();
    if (std::fclose(file) != 0) {
        throw MkdistError("cannot write " + Utf8(path_) + ": " + SystemErrorText());
    }
}

void ZipWriter::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_.get()) != size) {
        throw MkdistError("cannot write " + Utf8(path_) + ": " + SystemErrorText());
    }
    offset_ += size;
    end_ = std::max(end_, offset_);
}

void ZipWriter::Seek(std::uint64_t offset) {
    if (!SeekFile(file_.get(), offset)) {
        throw MkdistError("cannot write " + Utf8(path_) + ": " + SystemErrorText());
    }
    offset_ = offset;
}

} // namespace mkdist
