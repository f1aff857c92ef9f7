#pragma once
// Builds small zip archives byte by byte, for cases no archiver writes on
// purpose: odd names and flags, broken records, chosen offsets.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

inline std::uint32_t Crc32Of(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// A DOS date and time from its fields.
inline std::uint32_t DosTime(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                                      minute << 5 | second / 2);
}

struct ZipMember {
    ZipMember(std::string name_, std::string data_, std::uint16_t method_ = 0,
              std::optional<std::string> compressed_ = std::nullopt)
        : name(std::move(name_)), data(std::move(data_)), method(method_),
          compressed(std::move(compressed_)) {}

    std::string name; // stored bytes, "/"-separated as archivers write them
    std::string data; // uncompressed content
    std::uint16_t method = 0;
    std::optional<std::string> compressed; // the stored data when not method 0
    std::uint16_t flag = 0;
    std::uint32_t dosTime = DosTime(2020, 5, 17, 10, 30, 0);
    std::uint32_t externalAttributes = 0x20;
    std::string comment;
    std::optional<std::uint32_t> crc;              // default: the data's CRC-32
    std::optional<std::uint32_t> uncompressedSize; // default: the data's length
    std::optional<std::uint32_t> compressedSize;   // default: the stored data's length
    std::uint16_t diskNumberStart = 0;
    std::optional<std::uint32_t> relativeOffset; // default: where the header is
};

inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Data as a Deflate stream of stored blocks (at most 65535 bytes each); the
// last block is marked final unless final is false.
inline std::string DeflateStored(const std::string& data, bool final = true) {
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + n == data.size();
        out += static_cast<char>(last && final ? 1 : 0);
        Put16(out, static_cast<std::uint32_t>(n));
        Put16(out, static_cast<std::uint32_t>(~n & 0xFFFF));
        out.append(data, at, n);
        at += n;
    } while (at < data.size());
    return out;
}

// The fields the local and the central record share, from the version
// needed to extract to the extra field's length (none).
inline void PutSharedFields(std::string& out, const ZipMember& m, const std::string& stored) {
    Put16(out, 20);
    Put16(out, m.flag);
    Put16(out, m.method);
    Put32(out, m.dosTime);
    Put32(out, m.crc.value_or(Crc32Of(m.data)));
    Put32(out, m.compressedSize.value_or(static_cast<std::uint32_t>(stored.size())));
    Put32(out, m.uncompressedSize.value_or(static_cast<std::uint32_t>(m.data.size())));
    Put16(out, static_cast<std::uint32_t>(m.name.size()));
    Put16(out, 0);
}

// The local header of a member, its name and its stored data.
inline std::string LocalRecord(const ZipMember& m) {
    const std::string stored = m.compressed.value_or(m.data);
    std::string out;
    Put32(out, 0x04034B50);
    PutSharedFields(out, m, stored);
    out += m.name;
    out += stored;
    return out;
}

// The central record of a member whose local header is at localOffset (unless
// the member names another offset), with its name and comment.
inline std::string CentralRecordOf(const ZipMember& m, std::uint32_t localOffset) {
    const std::string stored = m.compressed.value_or(m.data);
    std::string out;
    Put32(out, 0x02014B50);
    Put16(out, 20); // version made by
    PutSharedFields(out, m, stored);
    Put16(out, static_cast<std::uint32_t>(m.comment.size()));
    Put16(out, m.diskNumberStart);
    Put16(out, 0);
    Put32(out, m.externalAttributes);
    Put32(out, m.relativeOffset.value_or(localOffset));
    out += m.name;
    out += m.comment;
    return out;
}

struct EndRecordFields {
    std::uint16_t thisDisk = 0;
    std::uint16_t centralStartDisk = 0;
    std::uint16_t entries = 0;
    std::uint32_t centralSize = 0;
    std::uint32_t centralOffset = 0;
    std::string comment;
};

inline std::string EndRecordOf(const EndRecordFields& e) {
    std::string out;
    Put32(out, 0x06054B50);
    Put16(out, e.thisDisk);
    Put16(out, e.centralStartDisk);
    Put16(out, e.entries);
    Put16(out, e.entries);
    Put32(out, e.centralSize);
    Put32(out, e.centralOffset);
    Put16(out, static_cast<std::uint32_t>(e.comment.size()));
    out += e.comment;
    return out;
}

struct ZipImage {
    std::string bytes;
    std::vector<std::uint32_t> localOffsets;
    std::uint32_t centralOffset = 0;
    std::uint32_t endOffset = 0;
};

inline ZipImage BuildZip(const std::vector<ZipMember>& members,
                         const std::string& archiveComment = "", const std::string& prefix = "") {
    ZipImage image;
    std::string& out = image.bytes;
    out = prefix;
    for (const ZipMember& m : members) {
        image.localOffsets.push_back(static_cast<std::uint32_t>(out.size() - prefix.size()));
        out += LocalRecord(m);
    }
    image.centralOffset = static_cast<std::uint32_t>(out.size() - prefix.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += CentralRecordOf(members[i], image.localOffsets[i]);
    }
    const auto centralSize =
        static_cast<std::uint32_t>(out.size() - prefix.size() - image.centralOffset);
    image.endOffset = static_cast<std::uint32_t>(out.size());
    out += EndRecordOf({0, 0, static_cast<std::uint16_t>(members.size()), centralSize,
                        image.centralOffset, archiveComment});
    return image;
}

// Traditional PKWARE encryption as APPNOTE describes it, written here apart
// from the component's decryption: the 12-byte header (11 fixed filler bytes
// and the check byte, the high byte of the CRC-32) followed by the data.
inline std::string EncryptTraditional(const std::string& password, const std::string& plain,
                                      std::uint32_t crc) {
    std::uint32_t keys[3] = {0x12345678, 0x23456789, 0x34567890};
    const auto crcByte = [](std::uint32_t c, std::uint8_t b) {
        c ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c >> 1) ^ (0xEDB88320 & (0u - (c & 1)));
        }
        return c;
    };
    const auto update = [&](std::uint8_t b) {
        keys[0] = crcByte(keys[0], b);
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134775813u + 1;
        keys[2] = crcByte(keys[2], static_cast<std::uint8_t>(keys[1] >> 24));
    };
    for (unsigned char c : password) {
        update(c);
    }
    std::string header = "filler-byte";
    header += static_cast<char>(crc >> 24);
    std::string out;
    for (unsigned char c : header + plain) {
        const std::uint32_t t = (keys[2] & 0xFFFF) | 2;
        out += static_cast<char>(c ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
        update(c);
    }
    return out;
}

} // namespace testing_support
