// CRC-32 by carry-less multiplication (128 and, where offered, 256 bits per
// instruction) against the table code, over the same
// 64 MB in the component's 16000-byte blocks, in the same run. The blocks
// are 1 MB of data passed over 64 times: the component computes the CRC of a
// block it has just decoded, which is in the cache, not in main memory. Prints GB/s of
// both and their ratio (target: folding at least 5x the table), checking that
// they agree.
#include "unzip/decoders/Crc32Kernels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

namespace kernels = unzip::decoders::crc32_kernels;
using Kernel = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

constexpr std::size_t kSize = 1024 * 1024;
constexpr int kPasses = 64;
constexpr std::size_t kBlock = 16000;

struct Timing {
    double seconds;
    std::uint32_t crc;
};

// Best of the runs: the least disturbed by other work on the machine.
Timing Measure(Kernel kernel, const std::vector<std::uint8_t>& data, int runs) {
    Timing best{1e30, 0};
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        std::uint32_t crc = 0xFFFFFFFFu;
        for (int pass = 0; pass < kPasses; ++pass) {
            for (std::size_t at = 0; at < data.size(); at += kBlock) {
                crc = kernel(crc, {data.data() + at, std::min(kBlock, data.size() - at)});
            }
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = {std::min(best.seconds, took.count()), ~crc};
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::uint8_t> data(kSize);
    std::mt19937 rng(5);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(rng());
    }
    std::printf("== CRC-32 over %zu MB in %zu-byte blocks, best of %d (%zu-bit build)\n",
                (kSize >> 20) * kPasses, kBlock, runs, sizeof(void*) * 8);
    const Timing table = Measure(kernels::TableUpdate, data, runs);
    const double gb = static_cast<double>(kSize) * kPasses / 1e9;
    std::printf("  table (slicing by 8):         %6.2f GB/s\n", gb / table.seconds);
    if (!kernels::ClmulSupported()) {
        std::printf("  carry-less multiplication: not offered by this processor\n");
        return 0;
    }
    const Timing clmul = Measure(kernels::ClmulUpdate, data, runs);
    std::printf("  carry-less folding, 128 bits: %6.2f GB/s, %.2fx the table\n", gb / clmul.seconds,
                table.seconds / clmul.seconds);
    bool agree = clmul.crc == table.crc;
    Timing best = clmul;
    if (kernels::WideClmulSupported()) {
        const Timing wide = Measure(kernels::WideClmulUpdate, data, runs);
        std::printf("  carry-less folding, 256 bits: %6.2f GB/s, %.2fx the table\n",
                    gb / wide.seconds, table.seconds / wide.seconds);
        agree = agree && wide.crc == table.crc;
        best = wide;
    } else {
        std::printf("  carry-less folding, 256 bits: not offered by this processor\n");
    }
    std::printf("  what UpdateCRC uses here / table: %.2fx (target >= 5x)%s\n",
                table.seconds / best.seconds, agree ? "" : "  *** THE KERNELS DISAGREE ***");
    return agree ? 0 : 1;
}
