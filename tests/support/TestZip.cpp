#include "support/TestZip.h"

#include "platform/CodePage.h"

#include <array>

namespace testing_support {
namespace {

std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t byte) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
        crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc = CrcByte(crc, static_cast<std::uint8_t>(c));
    }
    return ~crc;
}

// The three keys of the traditional encryption, as the application note
// describes them.
class Encryptor {
public:
    explicit Encryptor(const std::string& password) {
        for (const char c : password) {
            Update(static_cast<std::uint8_t>(c));
        }
    }
    std::uint8_t Encrypt(std::uint8_t plain) {
        const std::uint16_t temp = static_cast<std::uint16_t>((keys_[2] & 0xFFFF) | 2);
        const auto cipher = static_cast<std::uint8_t>(plain ^ ((temp * (temp ^ 1)) >> 8));
        Update(plain);
        return cipher;
    }

private:
    void Update(std::uint8_t plain) {
        keys_[0] = CrcByte(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = CrcByte(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
    }
    std::array<std::uint32_t, 3> keys_{0x12345678u, 0x23456789u, 0x34567890u};
};

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::string TestZip(const std::vector<TestZipMember>& members, const std::string& password) {
    std::string archive;
    std::string directory;
    for (const TestZipMember& member : members) {
        // Names are stored in UTF-8 and flagged so, which the component reads
        // without any code page of its own.
        std::string name = platform::Cp1251ToUtf8(member.name);
        for (char& c : name) {
            if (c == '\\') {
                c = '/';
            }
        }
        const bool isDirectory = !name.empty() && name.back() == '/';
        const bool encrypted = !password.empty() && !isDirectory;
        const std::uint32_t crc = Crc32(member.content) ^ (member.corruptCrc ? 0x5A : 0);
        std::string data;
        if (encrypted) {
            Encryptor keys(password);
            // Eleven bytes of filler, then the CRC's high byte to check the
            // password against.
            for (int i = 0; i < 11; ++i) {
                data += static_cast<char>(keys.Encrypt(static_cast<std::uint8_t>(i * 37 + 5)));
            }
            data += static_cast<char>(keys.Encrypt(static_cast<std::uint8_t>(crc >> 24)));
            for (const char c : member.content) {
                data += static_cast<char>(keys.Encrypt(static_cast<std::uint8_t>(c)));
            }
        } else {
            data = member.content;
        }
        const auto common = [&](std::string& out) {
            Put16(out, 20);                          // version needed: 2.0
            Put16(out, (encrypted ? 1 : 0) | 0x800); // flags: encrypted, UTF-8 name
            Put16(out, 0);                           // method: stored
            Put32(out, member.dosDateTime);          // time, then date
            Put32(out, crc);
            Put32(out, static_cast<std::uint32_t>(data.size()));
            Put32(out, static_cast<std::uint32_t>(member.content.size()));
            Put16(out, static_cast<std::uint32_t>(name.size()));
            Put16(out, 0); // extra field length
        };
        const auto offset = static_cast<std::uint32_t>(archive.size());
        Put32(archive, 0x04034B50);
        common(archive);
        archive += name;
        archive += data;

        Put32(directory, 0x02014B50);
        Put16(directory, 20); // made by: MS-DOS, 2.0
        common(directory);
        Put16(directory, 0); // comment length
        Put16(directory, 0); // disk number
        Put16(directory, 0); // internal attributes
        Put32(directory, member.attributes | (isDirectory ? 0x10 : 0));
        Put32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    Put16(archive, 0); // this disk
    Put16(archive, 0); // disk with the directory
    Put16(archive, static_cast<std::uint32_t>(members.size()));
    Put16(archive, static_cast<std::uint32_t>(members.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0); // comment length
    return archive;
}

} // namespace testing_support
