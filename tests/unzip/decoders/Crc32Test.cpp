#include "unzip/decoders/Crc32.h"

#include "unzip/decoders/Crc32Kernels.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string_view>
#include <vector>

namespace unzip::decoders {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The plain definition, one byte and one bit at a time.
std::uint32_t BitwiseCrc(std::span<const std::uint8_t> data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

TEST(Crc32, KnownValues) {
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

TEST(Crc32, RunningValueOverAnySplitMatchesTheDefinition) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> data(1000);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(rng());
    }
    // Every length up to a few words, at every alignment, exercises the
    // eight-byte steps and the byte tail.
    for (std::size_t offset = 0; offset < 9; ++offset) {
        for (std::size_t length = 0; length < 40; ++length) {
            const std::span<const std::uint8_t> part(data.data() + offset, length);
            ASSERT_EQ(Crc32(part), BitwiseCrc(part)) << offset << "+" << length;
        }
    }
    std::uint32_t running = 0xFFFFFFFFu;
    for (std::size_t pos = 0; pos < data.size();) {
        const std::size_t n = std::min<std::size_t>(1 + rng() % 37, data.size() - pos);
        running = UpdateCRC(running, {data.data() + pos, n});
        pos += n;
    }
    EXPECT_EQ(~running, BitwiseCrc(data));
}

TEST(Crc32, CarrylessFoldingAgreesWithTheTableOnRandomLengthsAndAlignments) {
    if (!crc32_kernels::ClmulSupported()) {
        GTEST_SKIP() << "the processor has no carry-less multiplication";
    }
    std::mt19937 rng(11);
    std::vector<std::uint8_t> data(70000);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(rng());
    }
    const bool wide = crc32_kernels::WideClmulSupported();
    // Lengths around the folding's steps (16, 64, 128 and 256 bytes) and long
    // runs, at every alignment of a vector, from running values that are not
    // the initial one.
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length < 600; ++length) {
        lengths.push_back(length);
    }
    for (int i = 0; i < 200; ++i) {
        lengths.push_back(rng() % (data.size() - 64));
    }
    lengths.push_back(data.size() - 64);
    for (const std::size_t length : lengths) {
        for (std::size_t offset = 0; offset < 64; offset += length < 600 ? 1 : 13) {
            const std::uint32_t running = static_cast<std::uint32_t>(rng());
            const std::span<const std::uint8_t> part(data.data() + offset, length);
            const std::uint32_t expected = crc32_kernels::TableUpdate(running, part);
            ASSERT_EQ(crc32_kernels::ClmulUpdate(running, part), expected)
                << offset << "+" << length;
            if (wide) {
                ASSERT_EQ(crc32_kernels::WideClmulUpdate(running, part), expected)
                    << "256 bits: " << offset << "+" << length;
            }
        }
    }
    EXPECT_EQ(~crc32_kernels::ClmulUpdate(0xFFFFFFFFu, data), BitwiseCrc(data));
    EXPECT_EQ(~UpdateCRC(0xFFFFFFFFu, data), BitwiseCrc(data)); // whichever the processor gets
}

} // namespace
} // namespace unzip::decoders
