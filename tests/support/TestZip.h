#pragma once
// Zip archives written by the tests themselves: stored members, optionally
// encrypted with the traditional zip encryption, directory entries, chosen
// times and attributes, and a member whose stored CRC is wrong. The encryption
// is written here from the format's public description, independently of the
// component's decryption, so that the two check each other.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct TestZipMember {
    std::string name;    // CP1251, "\" or "/" as separator; a trailing one makes a directory
    std::string content; // the member's bytes
    std::uint32_t dosDateTime = (((2015u - 1980u) << 9 | 11u << 5 | 20u) << 16) | (12u << 11);
    std::uint32_t attributes = 0x20; // DOS attributes (archive)
    bool corruptCrc = false;         // the stored CRC differs from the data's
};

// The archive's bytes. With a password every file member is encrypted.
std::string TestZip(const std::vector<TestZipMember>& members, const std::string& password = {});

// A DOS date and time (local time).
constexpr std::uint32_t DosDateTime(unsigned year, unsigned month, unsigned day, unsigned hour = 12,
                                    unsigned minute = 0) {
    return (((year - 1980u) << 9 | month << 5 | day) << 16) | (hour << 11 | minute << 5);
}

} // namespace testing_support
