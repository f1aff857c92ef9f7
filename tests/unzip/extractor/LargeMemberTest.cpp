// Sizes and offsets past 2 GB: the zip records hold them as unsigned 32-bit
// values, so a member of up to 4 GB - 1, and a local header beyond 2 GB, read
// as they are. The archive is built around a hole: its large member is stored
// zeros that take no disk space.
#include "ExtractorTestSupport.h"
#include "ZipBuilder.h"
#include "unzip/decoders/Crc32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace testing_support;

// The CRC-32 of size zero bytes.
std::uint32_t CrcOfZeros(std::uint64_t size) {
    const std::vector<std::uint8_t> zeros(1u << 20);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint64_t left = size; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
        crc = unzip::decoders::UpdateCRC(crc, {zeros.data(), n});
        left -= n;
    }
    return ~crc;
}

void Append(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(LargeMembers, AStoredMemberOf2GbAndMoreAndTheMemberBeyondItReadBack) {
    constexpr std::uint32_t kLarge = 0x90000000u; // 2.25 GB
    ZipMember large{"big/zeros.bin", ""};
    large.crc = CrcOfZeros(kLarge);
    large.compressedSize = kLarge;
    large.uncompressedSize = kLarge;
    const ZipMember after{"after.txt", "the member after the hole"};

    ScratchDir dir;
    const std::string archive = dir / "large.zip";
    const std::filesystem::path file = NativePath(archive);
    const std::string head = LocalRecord(large); // the header and name; the data is the hole
    Append(file, head);
    const std::uint64_t afterOffset = head.size() + std::uint64_t{kLarge};
    std::filesystem::resize_file(file, afterOffset);
    const std::string tail = LocalRecord(after);
    const std::string central =
        CentralRecordOf(large, 0) + CentralRecordOf(after, static_cast<std::uint32_t>(afterOffset));
    Append(file, tail + central +
                     EndRecordOf({0, 0, 2, static_cast<std::uint32_t>(central.size()),
                                  static_cast<std::uint32_t>(afterOffset + tail.size()), ""}));

    ScriptedHost host;
    TZipExtractor zip(&host);
    EventLog log;
    log.Attach(zip);
    zip.SetZipName(archive);
    zip.DoAll = true;
    zip.TestOnly = true;
    EXPECT_EQ(zip.UnZip(), 2);

    // In the order of the archive: the member beyond 2 GB comes last.
    ASSERT_EQ(zip.Count(), 2);
    EXPECT_EQ(zip.FullName(0), "big\\zeros.bin");
    EXPECT_EQ(zip.Entry(0).UncompressedSize, kLarge);
    EXPECT_EQ(zip.FullName(1), "after.txt");
    EXPECT_EQ(zip.Entry(1).RelativeOffset, afterOffset);
    EXPECT_EQ(log.startInfoBytes, std::int64_t{kLarge} + 25);

    // Both decoded whole, their CRCs and sizes matching.
    EXPECT_EQ(log.endedIndex, (std::vector<int>{0, 1}));
    EXPECT_TRUE(log.badCrc.empty());
    EXPECT_TRUE(log.skipped.empty());
    EXPECT_TRUE(host.boxes.empty());
    // Progress counts up through the large member.
    ASSERT_FALSE(log.filePercents.empty());
    EXPECT_TRUE(std::is_sorted(log.filePercents.begin(), log.filePercents.end()));
    EXPECT_NE(std::find(log.filePercents.begin(), log.filePercents.end(), 50),
              log.filePercents.end());
    EXPECT_EQ(log.totalPercents.back(), 100);
}

} // namespace
