// CRC-32 by folding with carry-less multiplication (PCLMULQDQ), after Intel's
// white paper "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ
// Instruction". Compiled for that instruction function by function (target
// attributes), so the program as a whole still runs on processors without it;
// UpdateCRC calls it only after ClmulSupported() said yes.
//
// The message is a polynomial over GF(2); its CRC is (message * x^32) mod P.
// In the zip format's bit order the first bit of the message is its highest
// coefficient, so in a 128-bit block loaded little-endian, bit k stands for
// x^(127-k). A block A followed by n more bits contributes A * x^n; folding
// replaces A * x^F by a congruent value of at most 96 bits that is added into
// the block F bits further on. The final 128 bits and the tail of fewer than
// 16 bytes go through the table code, which costs a few nanoseconds per call.
#include "unzip/decoders/CpuFeatures.h"
#include "unzip/decoders/Crc32Kernels.h"

#include <cstddef>

namespace unzip::decoders::crc32_kernels {

bool ClmulSupported() {
    return Cpu().clmul;
}

bool WideClmulSupported() {
    return Cpu().wideClmul;
}

} // namespace unzip::decoders::crc32_kernels

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace unzip::decoders::crc32_kernels {

namespace {

// x^n mod P, P = x^32 + 0x04C11DB7 (the zip polynomial, highest power first).
constexpr std::uint64_t PowerModP(unsigned n) {
    std::uint64_t r = 1;
    for (unsigned i = 0; i < n; ++i) {
        r <<= 1;
        if ((r & (std::uint64_t{1} << 32)) != 0) {
            r ^= 0x104C11DB7u;
        }
    }
    return r;
}

// A polynomial of degree below 64 in the bit order of a 64-bit half of a
// block: bit j stands for x^(63-j).
constexpr std::uint64_t Reflect64(std::uint64_t v) {
    std::uint64_t r = 0;
    for (int i = 0; i < 64; ++i) {
        r |= ((v >> i) & 1) << (63 - i);
    }
    return r;
}

// The multipliers that fold a block forward by F bits. The low half H of a
// block stands for H * x^64, the high half L for L itself, so H * x^F becomes
// H * (x^(F+64) mod P) and L * x^F becomes L * (x^F mod P). The carry-less
// product of two halves in this bit order comes out multiplied by x (bit j of
// each factor is x^(63-j), bit j+k of the product is x^(126-j-k), while the
// register reads it as x^(127-j-k)), which one power of x less in each
// multiplier makes up for.
struct FoldConstants {
    std::uint64_t forLow;
    std::uint64_t forHigh;
};
constexpr FoldConstants Fold(unsigned bits) {
    return {Reflect64(PowerModP(bits + 64 - 1)), Reflect64(PowerModP(bits - 1))};
}
constexpr FoldConstants kFold1024 = Fold(1024); // eight blocks in flight
constexpr FoldConstants kFold512 = Fold(512);   // four blocks in flight
constexpr FoldConstants kFold128 = Fold(128);   // the next block

#define MIRVALE_CLMUL __attribute__((target("sse2,pclmul")))
#define MIRVALE_WIDE_CLMUL __attribute__((target("avx2,pclmul,vpclmulqdq")))

MIRVALE_CLMUL inline __m128i Constants(const FoldConstants& c) {
    return _mm_set_epi64x(static_cast<long long>(c.forHigh), static_cast<long long>(c.forLow));
}

// a * x^F mod P (congruent, 96 bits at most) plus b.
MIRVALE_CLMUL inline __m128i FoldInto(__m128i a, __m128i k, __m128i b) {
    const __m128i low = _mm_clmulepi64_si128(a, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(a, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), b);
}

MIRVALE_CLMUL inline __m128i Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

MIRVALE_WIDE_CLMUL inline __m256i WideLoad(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Each 128-bit lane folded as FoldInto does.
MIRVALE_WIDE_CLMUL inline __m256i WideFoldInto(__m256i a, __m256i k, __m256i b) {
    const __m256i low = _mm256_clmulepi64_epi128(a, k, 0x00);
    const __m256i high = _mm256_clmulepi64_epi128(a, k, 0x11);
    return _mm256_xor_si256(_mm256_xor_si256(low, high), b);
}

// The 16-byte blocks left after the wide or narrow folding, then the table
// for the last 16 bytes and the tail.
MIRVALE_CLMUL std::uint32_t FinishFolding(__m128i x, const std::uint8_t* p, std::size_t n) {
    const __m128i k128 = Constants(kFold128);
    while (n >= 16) {
        x = FoldInto(x, k128, Load(p));
        p += 16;
        n -= 16;
    }
    alignas(16) std::uint8_t last[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), x);
    return TableUpdate(TableUpdate(0, last), {p, n});
}

} // namespace

MIRVALE_WIDE_CLMUL __attribute__((force_align_arg_pointer)) std::uint32_t
WideClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data) {
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
    if (n < 256) {
        return ClmulUpdate(crc, data);
    }
    // Eight blocks in four registers, two per register, in address order.
    __m256i y0 = _mm256_xor_si256(WideLoad(p),
                                  _mm256_setr_epi32(static_cast<int>(crc), 0, 0, 0, 0, 0, 0, 0));
    __m256i y1 = WideLoad(p + 32);
    __m256i y2 = WideLoad(p + 64);
    __m256i y3 = WideLoad(p + 96);
    p += 128;
    n -= 128;
    const auto low = static_cast<long long>(kFold1024.forLow);
    const auto high = static_cast<long long>(kFold1024.forHigh);
    const __m256i k1024 = _mm256_set_epi64x(high, low, high, low);
    while (n >= 128) {
        y0 = WideFoldInto(y0, k1024, WideLoad(p));
        y1 = WideFoldInto(y1, k1024, WideLoad(p + 32));
        y2 = WideFoldInto(y2, k1024, WideLoad(p + 64));
        y3 = WideFoldInto(y3, k1024, WideLoad(p + 96));
        p += 128;
        n -= 128;
    }
    const __m128i k128 = Constants(kFold128);
    __m128i x = _mm256_castsi256_si128(y0);
    x = FoldInto(x, k128, _mm256_extracti128_si256(y0, 1));
    x = FoldInto(x, k128, _mm256_castsi256_si128(y1));
    x = FoldInto(x, k128, _mm256_extracti128_si256(y1, 1));
    x = FoldInto(x, k128, _mm256_castsi256_si128(y2));
    x = FoldInto(x, k128, _mm256_extracti128_si256(y2, 1));
    x = FoldInto(x, k128, _mm256_castsi256_si128(y3));
    x = FoldInto(x, k128, _mm256_extracti128_si256(y3, 1));
    return FinishFolding(x, p, n);
}

// 32-bit Windows keeps the stack aligned to 4 bytes only; the vector values
// spilled here need 16.
MIRVALE_CLMUL __attribute__((force_align_arg_pointer)) std::uint32_t
ClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data) {
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
    // Below a few blocks the table is as fast and the set-up is not worth it.
    if (n < 128) {
        return TableUpdate(crc, data);
    }
    // The running CRC is the same as that value added into the first four
    // bytes of the message, with the CRC started from zero.
    __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = Load(p + 16);
    __m128i x2 = Load(p + 32);
    __m128i x3 = Load(p + 48);
    p += 64;
    n -= 64;
    const __m128i k512 = Constants(kFold512);
    while (n >= 64) {
        // Four independent chains keep the multiplier busy.
        x0 = FoldInto(x0, k512, Load(p));
        x1 = FoldInto(x1, k512, Load(p + 16));
        x2 = FoldInto(x2, k512, Load(p + 32));
        x3 = FoldInto(x3, k512, Load(p + 48));
        p += 64;
        n -= 64;
    }
    const __m128i k128 = Constants(kFold128);
    __m128i x = FoldInto(x0, k128, x1);
    x = FoldInto(x, k128, x2);
    x = FoldInto(x, k128, x3);
    return FinishFolding(x, p, n);
}

} // namespace unzip::decoders::crc32_kernels

#else

namespace unzip::decoders::crc32_kernels {

std::uint32_t WideClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data) {
    return TableUpdate(crc, data);
}

std::uint32_t ClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data) {
    return TableUpdate(crc, data);
}

} // namespace unzip::decoders::crc32_kernels

#endif
